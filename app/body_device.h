#pragma once

#include <QIODevice>
#include <memory>

#include "scheme/file_scheme.h"

namespace velatrix {

// The engine reads and seeks a local1 response through this device, which reads it from the
// handler. `skip` moves the engine's idea of the start, for ranges it reads from the start.
class BodyDevice : public QIODevice {
  Q_OBJECT

 public:
  BodyDevice(std::unique_ptr<TFileScheme> handler, qint64 length, qint64 skip, QObject* parent);

  [[nodiscard]] bool isSequential() const override { return false; }
  [[nodiscard]] qint64 size() const override { return length_; }
  bool seek(qint64 position) override;

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 maxSize) override;

 private:
  std::unique_ptr<TFileScheme> handler_;
  qint64 length_;
  qint64 skip_;
};

}  // namespace velatrix
