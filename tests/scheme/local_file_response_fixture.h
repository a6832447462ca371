#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/text.h"
#include "scheme/local_file_response.h"
#include "support/read_stream.h"
#include "support/temp_folder.h"

namespace velatrix {

struct Answer {
  LocalFileResponse response;
  std::int64_t length = -1;
  std::string body;
};

// A drive c mapped to a small tree in a temporary folder.
class LocalFileResponseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root_ / "docs" / "sub");
    Write("docs/page.html", "<h1>page</h1>");
    Write("docs/report.pdf", "%PDF-1.4");
    Write("docs/data.zzqx", "raw");
    Write("docs/empty.txt", "");
    Write("docs/.secret", "hidden");
    Write("docs/中 文.txt", "chinese");
    std::filesystem::create_directories(root_ / "docs" / ".git");
    Write("docs/.git/config", "[core]");
    std::filesystem::create_directories(root_ / ".hidden-dir");
    Write(".hidden-dir/inner.txt", "inner");
    std::filesystem::create_directories(root_ / "docs" / "sub" / ".deep");
    Write("docs/sub/.deep/x.txt", "deep");
    std::filesystem::create_directories(root_ / ".app" / "ui");
    Write(".app/ui/index.html", "app");
  }

  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(root_ / std::u8string(name.begin(), name.end()), std::ios::binary) << bytes;
  }

  [[nodiscard]] DriveMap Drives() const {
    return DriveMap::Parse("c=" + Utf8(root_) + ";e=" + Utf8(root_ / "not there") +
                           ";h=" + Utf8(root_ / ".app"));
  }

  // Paths are UTF-8 in the program on every system.
  static std::string Utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
  }

  Answer Request(const std::u16string& url) {
    Answer answer;
    answer.response = ServeLocalUrl(url, Drives());
    if (answer.response.body == nullptr) {
      ADD_FAILURE() << "no body for " << ToUtf8(url);
      return answer;
    }
    answer.length = answer.response.body->Size();
    // Small reads, to the end and once past it.
    answer.body = ReadToEnd(*answer.response.body, 5);
    EXPECT_EQ(static_cast<std::int64_t>(answer.body.size()), answer.length) << ToUtf8(url);
    return answer;
  }

  void ExpectFile(const std::u16string& url, const std::u16string& mimeType,
                  const std::string& body) {
    const Answer answer = Request(url);
    EXPECT_EQ(answer.response.status, 200) << ToUtf8(url);
    EXPECT_EQ(answer.response.statusText, u"OK");
    EXPECT_EQ(answer.response.mimeType, mimeType) << ToUtf8(url);
    EXPECT_EQ(answer.body, body) << ToUtf8(url);
  }

  void ExpectNotFound(const std::u16string& url, const std::string& heading) {
    const Answer answer = Request(url);
    EXPECT_EQ(answer.response.status, 404) << ToUtf8(url);
    EXPECT_EQ(answer.response.statusText, u"Not found");
    EXPECT_EQ(answer.response.mimeType, u"text/html");
    EXPECT_EQ(answer.body, NotFoundPage(FromUtf8(heading))) << ToUtf8(url);
  }

  Answer ExpectListing(const std::u16string& url) {
    Answer answer = Request(url);
    EXPECT_EQ(answer.response.status, 200) << ToUtf8(url);
    EXPECT_EQ(answer.response.mimeType, u"text/html");
    EXPECT_NE(answer.body.find("<script>start("), std::string::npos) << ToUtf8(url);
    return answer;
  }

  TempFolder folder_;
  std::filesystem::path root_ = folder_.path();
};

}  // namespace velatrix
