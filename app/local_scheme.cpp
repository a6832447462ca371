#include "app/local_scheme.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QPointer>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <algorithm>
#include <climits>
#include <memory>

#include "scheme/file_scheme.h"

namespace velatrix {
namespace {

constexpr char kScheme[] = "local1";

// The engine is told to go on by the reply and pulls the data itself: there is nothing to tell.
struct NoCallback : ResourceCallback {
  void Continue() override {}
};

// The engine reads and seeks the response through this device, which reads it from the handler.
class HandlerDevice : public QIODevice {
 public:
  HandlerDevice(std::unique_ptr<TFileScheme> handler, qint64 length, QObject* parent)
      : QIODevice(parent), handler_(std::move(handler)), length_(length) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  }

  [[nodiscard]] bool isSequential() const override { return false; }
  [[nodiscard]] qint64 size() const override { return length_; }

  bool seek(qint64 position) override {
    return QIODevice::seek(position) && handler_->SeekResponse(position);
  }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    int bytesRead = 0;
    handler_->ReadResponse(data, static_cast<int>(std::min<qint64>(maxSize, INT_MAX)), bytesRead,
                           callback_);
    return bytesRead;
  }

  qint64 writeData(const char* /*data*/, qint64 /*maxSize*/) override { return -1; }

 private:
  std::unique_ptr<TFileScheme> handler_;
  qint64 length_;
  NoCallback callback_;
};

struct Prepared {
  std::unique_ptr<TFileScheme> handler;
  ResourceResponse response;
  std::int64_t length = 0;
};

Prepared Prepare(const DriveMap& drives, const QUrl& url) {
  NoCallback callback;
  Prepared prepared{std::make_unique<TFileScheme>(drives), {}, 0};
  prepared.handler->ProcessRequest(
      ResourceRequest{url.toString(QUrl::FullyEncoded).toStdU16String()}, callback);
  std::u16string redirect;
  prepared.handler->GetResponseHeaders(prepared.response, prepared.length, redirect);
  return prepared;
}

}  // namespace

void DeclareLocalScheme() {
  QWebEngineUrlScheme scheme(kScheme);
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
  QWebEngineUrlScheme::registerScheme(scheme);
}

LocalSchemeHandler::LocalSchemeHandler(DriveMap drives, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), drives_(std::move(drives)) {}

void LocalSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
  QPointer<QWebEngineUrlRequestJob> request(job);
  // A fragment belongs to the page, never to what is asked of the handler.
  const QUrl url = job->requestUrl().adjusted(QUrl::RemoveFragment);
  workers_.start([this, request, url] {
    auto prepared = std::make_shared<Prepared>(Prepare(drives_, url));
    // Replies go out from the job's own thread; a request the page dropped meanwhile is gone.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [request, prepared] {
          if (request.isNull()) {
            return;
          }
          auto* device =
              new HandlerDevice(std::move(prepared->handler), prepared->length, request.data());
          request->reply(QString::fromStdU16String(prepared->response.mimeType).toUtf8(), device);
        },
        Qt::QueuedConnection);
  });
}

void RegisterLocalScheme(QWebEngineProfile* profile) {
  profile->installUrlSchemeHandler(kScheme,
                                   new LocalSchemeHandler(DriveMap::FromEnvironment(), profile));
}

}  // namespace velatrix
