#include "app/load_kind_marker.h"

#include "scheme/local_access.h"

namespace velatrix {

void LoadKindMarker::interceptRequest(QWebEngineUrlRequestInfo& info) {
  if (info.requestUrl().scheme() != QLatin1String(kLocalScheme)) {
    return;
  }
  switch (info.resourceType()) {
    case QWebEngineUrlRequestInfo::ResourceTypeMainFrame:
    case QWebEngineUrlRequestInfo::ResourceTypeSubFrame:
    case QWebEngineUrlRequestInfo::ResourceTypeNavigationPreloadMainFrame:
    case QWebEngineUrlRequestInfo::ResourceTypeNavigationPreloadSubFrame:
      info.setHttpHeader(kLoadKindHeader, kDocumentLoad);
      break;
    case QWebEngineUrlRequestInfo::ResourceTypeWorker:
    case QWebEngineUrlRequestInfo::ResourceTypeSharedWorker:
      info.setHttpHeader(kLoadKindHeader, kWorkerLoad);
      break;
    default: info.setHttpHeader(kLoadKindHeader, kResourceLoad); break;
  }
}

}  // namespace velatrix
