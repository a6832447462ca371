#include "app/body_device.h"

#include <algorithm>
#include <climits>

namespace velatrix {

BodyDevice::BodyDevice(std::unique_ptr<TFileScheme> handler, qint64 length, qint64 skip,
                       QObject* parent)
    : QIODevice(parent), handler_(std::move(handler)), length_(length), skip_(skip) {
  open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  handler_->SeekResponse(skip_);
}

bool BodyDevice::seek(qint64 position) {
  return QIODevice::seek(position) && handler_->SeekResponse(position + skip_);
}

qint64 BodyDevice::readData(char* data, qint64 maxSize) {
  NoCallback callback;
  int bytesRead = 0;
  handler_->ReadResponse(data, static_cast<int>(std::min<qint64>(maxSize, INT_MAX)), bytesRead,
                         callback);
  // A body that ends before its announced length (a file cut short meanwhile) fails the
  // request: the engine would otherwise wait for the rest for ever.
  if (bytesRead == 0 && maxSize > 0 && pos() + skip_ < length_) {
    return -1;
  }
  return bytesRead;
}

qint64 BodyDevice::writeData(const char* /*data*/, qint64 /*maxSize*/) {
  return -1;
}

}  // namespace velatrix
