#pragma once

#include <QByteArray>
#include <QWebEngineUrlRequestInterceptor>

namespace velatrix {

// The request header that tells the local1 handler whether the engine loads a document into a
// frame or something for a page. Qt WebEngine 6.4 cannot give a custom scheme's status code to
// the page, so a missing file can only be told to a loader by failing its request; a frame
// still gets the not-found page.
inline constexpr char kLoadKindHeader[] = "X-Velatrix-Load";
inline constexpr char kDocumentLoad[] = "document";
inline constexpr char kWorkerLoad[] = "worker";
inline constexpr char kResourceLoad[] = "resource";

// Marks every local1 request with its kind, over whatever a page put in that header itself.
class LoadKindMarker : public QWebEngineUrlRequestInterceptor {
  Q_OBJECT

 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

  void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};

}  // namespace velatrix
