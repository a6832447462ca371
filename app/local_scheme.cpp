#include "app/local_scheme.h"

#include <QMap>
#include <QPointer>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <mutex>

#include "app/body_device.h"
#include "app/engine.h"
#include "app/load_kind_marker.h"
#include "app/local_fetch.h"
#include "scheme/byte_range.h"
#include "scheme/local_access.h"
#include "scheme/local_file_response.h"
#include "scheme/worker_script.h"

namespace velatrix {

struct LocalSchemeHandler::Shared {
  Shared(DriveMap map, std::string preamble)
      : drives(std::move(map)), workerPreamble(std::move(preamble)) {}

  const DriveMap drives;
  const std::string workerPreamble;
  std::mutex mutex;
  QObject* replies = nullptr;  // the handler, until it goes
};

namespace {

// How long closing the program waits for requests still being prepared.
constexpr int kShutdownGraceMs = 2000;

struct Prepared {
  LocalFileResponse response;
  RangePlan range;
};

// `refused`: the request may not learn whether anything is there, and gets what a missing file
// gets.
Prepared Prepare(const DriveMap& drives, const QUrl& url, bool refused, const QByteArray& range,
                 std::string_view workerPreamble) {
  const std::u16string address = url.toString(QUrl::FullyEncoded).toStdU16String();
  Prepared prepared{refused ? NotFoundAt(address) : ServeLocalUrl(address, drives), {}};
  AddWorkerPreamble(prepared.response, workerPreamble);
  prepared.range = PlanRange(range.toStdString(), prepared.response.body->Size());
  return prepared;
}

QByteArray Header(const QWebEngineUrlRequestJob& job, const char* name) {
  const QMap<QByteArray, QByteArray> headers = job.requestHeaders();
  for (auto it = headers.begin(); it != headers.end(); ++it) {
    if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
      return it.value();
    }
  }
  return {};
}

// Fails a load with no answer at all, as over file://. Failing the job itself makes Qt WebEngine
// answer with a made-up status line and no body, on which the engine's own fetch() (Qt 6.6 and
// later) waits for ever; every loader refuses to follow a redirect to about:blank. The fragment
// names the file in the console's report of the failure, as file:// does.
void FailLoad(QWebEngineUrlRequestJob* job) {
  QUrl blank(QStringLiteral("about:blank"));
  blank.setFragment(job->requestUrl().adjusted(QUrl::RemoveFragment).toString(QUrl::FullyEncoded),
                    QUrl::StrictMode);
  job->redirect(blank);
}

void Reply(QWebEngineUrlRequestJob* job, Prepared& prepared, bool documentLoad) {
  // A loader learns of a missing file as over file://; a frame shows the not-found page.
  if ((prepared.response.status == kNotFoundStatus && !documentLoad) ||
      !prepared.range.satisfiable) {
    FailLoad(job);
    return;
  }
  auto* device = new BodyDevice(std::move(prepared.response.body), prepared.range.skip, job);
  job->reply(QString::fromStdU16String(prepared.response.mimeType).toUtf8(), device);
}

}  // namespace

void DeclareLocalScheme() {
  QWebEngineUrlScheme scheme(kLocalScheme);
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  // Not CorsEnabled: the engine would then let every origin read local files.
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme | LocalFetchFlags(RunningEngineVersion()));
  QWebEngineUrlScheme::registerScheme(scheme);
}

LocalSchemeHandler::LocalSchemeHandler(DriveMap drives, std::string workerPreamble, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent),
      shared_(std::make_shared<Shared>(std::move(drives), std::move(workerPreamble))),
      workers_(new QThreadPool) {
  shared_->replies = this;
}

LocalSchemeHandler::~LocalSchemeHandler() {
  {
    const std::lock_guard lock(shared_->mutex);
    shared_->replies = nullptr;
  }
  // A pool whose thread is stuck in the file system (a hung mount) would wait for it for ever:
  // it is left to the end of the process instead.
  if (workers_->waitForDone(kShutdownGraceMs)) {
    delete workers_;
  }
}

void LocalSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
  // Unmarked requests are taken for documents: they keep the not-found page, and open only as
  // documents may.
  const QByteArray kind = Header(*job, kLoadKindHeader);
  const bool documentLoad = kind != kResourceLoad && kind != kWorkerLoad;
  const std::u16string initiator = job->initiator().toString().toStdU16String();
  const std::u16string drive = job->requestUrl().host().toStdU16String();
  const bool refused =
      !MayServeLocalRequest({initiator, drive, documentLoad}, shared_->drives.ChosenByLauncher());
  if (refused && !documentLoad) {
    job->fail(QWebEngineUrlRequestJob::RequestDenied);
    return;
  }
  QPointer<QWebEngineUrlRequestJob> request(job);
  // A fragment belongs to the page, never to what is asked of the handler.
  const QUrl url = job->requestUrl().adjusted(QUrl::RemoveFragment);
  // A shared worker's script reaches the handler unmarked: the engine shows it to no interceptor.
  // So do the requests of a shared worker itself, which alone carry the engine's user agent. The
  // preamble does nothing where fetch already serves local1.
  const bool workerLoad =
      kind == kWorkerLoad || (kind.isEmpty() && Header(*job, "user-agent").isEmpty());
  workers_->start([shared = shared_, request, url, refused, range = Header(*job, "range"),
                   documentLoad, workerLoad] {
    auto prepared = std::make_shared<Prepared>(
        Prepare(shared->drives, url, refused, range,
                workerLoad ? std::string_view(shared->workerPreamble) : std::string_view()));
    const std::lock_guard lock(shared->mutex);
    if (shared->replies == nullptr) {
      return;
    }
    // Replies go out from the job's own thread; a request the page dropped meanwhile is gone.
    QMetaObject::invokeMethod(
        shared->replies,
        [request, prepared, documentLoad] {
          if (!request.isNull()) {
            Reply(request.data(), *prepared, documentLoad);
          }
        },
        Qt::QueuedConnection);
  });
}

void RegisterLocalScheme(QWebEngineProfile* profile, const DriveMap& drives) {
  // One line, so that put in front of a worker's script it keeps the script's line numbers.
  const std::string localFetch = OneLine(LocalFetchScript(RunningEngineVersion()));
  profile->installUrlSchemeHandler(QByteArray(kLocalScheme),
                                   new LocalSchemeHandler(drives, localFetch, profile));
  profile->setUrlRequestInterceptor(new LoadKindMarker(profile));
  InstallLocalFetch(profile, localFetch);
}

}  // namespace velatrix
