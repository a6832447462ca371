// Measures the local1 handler against the system's own tools, on files it makes itself:
//   serving a 1 GiB file through the handler, against `cat FILE > /dev/null` (throughput);
//   listing a folder of 100,000 entries, against `ls -l FOLDER > /dev/null` (time).
// Usage: scheme_bench [folder for the test files, default /tmp] [runs, default 3]
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/text.h"
#include "scheme/local_file_response.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::int64_t kFileSize = 1LL << 30;
constexpr int kEntries = 100000;
constexpr int kChunk = 64 * 1024;  // what the engine asks for at a time

double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The best of several runs, so that a busy moment of the machine does not count.
template <typename Work>
double Best(int runs, Work work) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    const Clock::time_point start = Clock::now();
    work();
    best = std::min(best, Seconds(start));
  }
  return best;
}

void Shell(const std::string& command) {
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "scheme_bench: '%s' failed\n", command.c_str());
    std::exit(1);
  }
}

std::int64_t Serve(const velatrix::DriveMap& drives, const std::u16string& url) {
  const velatrix::LocalFileResponse response = velatrix::ServeLocalUrl(url, drives);
  std::vector<char> buffer(kChunk);
  std::int64_t total = 0;
  std::size_t read = 0;
  do {
    read = response.body->Read(buffer.data(), buffer.size());
    total += static_cast<std::int64_t>(read);
  } while (read > 0);
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path base = fs::path(argc > 1 ? argv[1] : "/tmp") / "velatrix-scheme-bench";
  const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
  fs::remove_all(base);
  fs::create_directories(base / "many");
  const velatrix::DriveMap drives = velatrix::DriveMap::Parse("c=" + base.string());

  std::printf("making a 1 GiB file and a folder of %d entries in %s\n", kEntries, base.c_str());
  Shell("head -c " + std::to_string(kFileSize) + " /dev/urandom > '" + (base / "big.bin").string() +
        "'");
  for (int i = 0; i < kEntries; ++i) {
    const int descriptor = ::open((base / "many" / ("entry-" + std::to_string(i) + ".txt")).c_str(),
                                  O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    ::close(descriptor);
  }
  // Both sides read from the page cache: warm it once.
  Shell("cat '" + (base / "big.bin").string() + "' > /dev/null");

  const double cat =
      Best(runs, [&] { Shell("cat '" + (base / "big.bin").string() + "' > /dev/null"); });
  std::int64_t served = 0;
  const double handler = Best(runs, [&] { served = Serve(drives, u"local1://c/big.bin"); });
  if (served != kFileSize) {
    std::fprintf(stderr, "scheme_bench: served %lld bytes of %lld\n",
                 static_cast<long long>(served), static_cast<long long>(kFileSize));
    return 1;
  }
  const double gib = static_cast<double>(kFileSize) / (1 << 30);
  std::printf("1 GiB file: handler %.2f GiB/s, cat %.2f GiB/s, handler/cat throughput %.2f\n",
              gib / handler, gib / cat, cat / handler);

  const double ls =
      Best(runs, [&] { Shell("ls -l '" + (base / "many").string() + "' > /dev/null"); });
  const double listing = Best(runs, [&] { Serve(drives, u"local1://c/many/"); });
  std::printf("listing of %d entries: handler %.0f ms, ls -l %.0f ms, handler/ls time %.2f\n",
              kEntries, listing * 1000, ls * 1000, listing / ls);
  fs::remove_all(base);
  return 0;
}
