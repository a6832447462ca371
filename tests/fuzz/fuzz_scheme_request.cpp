// A whole local1 request through the handler, on a small tree made once in a temporary folder.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fuzz_input.h"
#include "scheme/file_scheme.h"

namespace {

namespace fs = std::filesystem;

// Made on first use, removed when the fuzzer exits.
struct Fixture {
  Fixture() {
    fs::create_directories(root / "docs" / "sub");
    std::ofstream(root / "docs" / "a.txt") << "text";
    std::ofstream(root / "docs" / "b.html") << "<p>page</p>";
    std::ofstream(root / "docs" / ".hidden") << "no";
    fs::create_symlink(root / "docs" / "gone", root / "docs" / "dangling");
    mkfifo((root / "docs" / "pipe").c_str(), 0600);
  }
  ~Fixture() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  Fixture(const Fixture&) = delete;
  Fixture& operator=(const Fixture&) = delete;

  fs::path root = fs::temp_directory_path() / ("velatrix-fuzz-" + std::to_string(::getpid()));
  velatrix::DriveMap drives =
      velatrix::DriveMap::Parse("c=" + root.string() + ";d=" + (root / "missing").string());
};

struct Callback : velatrix::ResourceCallback {
  void Continue() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Fixture fixture;
  velatrix::TFileScheme handler(fixture.drives);
  Callback callback;
  handler.ProcessRequest(velatrix::ResourceRequest{u"local1://" + FuzzText(data, size)}, callback);
  velatrix::ResourceResponse response;
  std::int64_t length = -1;
  std::u16string redirect;
  handler.GetResponseHeaders(response, length, redirect);
  if ((response.status != 200 && response.status != 404) || length < 0) {
    std::abort();
  }
  // The body is exactly as long as announced.
  char buffer[4096];
  std::int64_t total = 0;
  int read = 0;
  do {
    handler.ReadResponse(buffer, sizeof buffer, read, callback);
    total += read;
  } while (read > 0);
  if (total != length) {
    std::abort();
  }
  return 0;
}
