// A whole local1 request answered, on a small tree made once in a temporary folder.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fuzz_input.h"
#include "scheme/local_file_response.h"
#include "support/read_stream.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Fixture fixture;
  const velatrix::LocalFileResponse response =
      velatrix::ServeLocalUrl(u"local1://" + FuzzText(data, size), fixture.drives);
  if ((response.status != 200 && response.status != 404) || response.body == nullptr) {
    std::abort();
  }
  // The body is exactly as long as announced.
  const std::int64_t length = response.body->Size();
  if (length < 0 ||
      static_cast<std::int64_t>(velatrix::ReadToEnd(*response.body, 4096).size()) != length) {
    std::abort();
  }
  return 0;
}
