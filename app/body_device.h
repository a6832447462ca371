#pragma once

#include <QIODevice>
#include <memory>

#include "platform/byte_stream.h"

namespace velatrix {

// The engine reads and seeks a local1 response's body through this device. `skip` moves the
// engine's idea of the start, for ranges it reads from the start.
class BodyDevice : public QIODevice {
  Q_OBJECT

 public:
  BodyDevice(std::unique_ptr<ByteStream> body, qint64 skip, QObject* parent);

  [[nodiscard]] bool isSequential() const override { return false; }
  [[nodiscard]] qint64 size() const override { return body_->Size(); }
  bool seek(qint64 position) override;

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 maxSize) override;

 private:
  std::unique_ptr<ByteStream> body_;
  qint64 skip_;
};

}  // namespace velatrix
