#include "app/body_device.h"

namespace velatrix {

BodyDevice::BodyDevice(std::unique_ptr<ByteStream> body, qint64 skip, QObject* parent)
    : QIODevice(parent), body_(std::move(body)), skip_(skip) {
  open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  body_->Seek(skip_);
}

bool BodyDevice::seek(qint64 position) {
  return QIODevice::seek(position) && body_->Seek(position + skip_);
}

qint64 BodyDevice::readData(char* data, qint64 maxSize) {
  if (maxSize <= 0) {
    return 0;
  }
  const auto bytesRead = static_cast<qint64>(body_->Read(data, static_cast<std::size_t>(maxSize)));
  // A body that ends before its announced length (a file cut short meanwhile) fails the
  // request: the engine would otherwise wait for the rest for ever.
  if (bytesRead == 0 && pos() + skip_ < size()) {
    return -1;
  }
  return bytesRead;
}

qint64 BodyDevice::writeData(const char* /*data*/, qint64 /*maxSize*/) {
  return -1;
}

}  // namespace velatrix
