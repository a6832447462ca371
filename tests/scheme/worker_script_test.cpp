#include "scheme/worker_script.h"

#include <gtest/gtest.h>

namespace velatrix {
namespace {

// Where the prologue ends is tested in directive_prologue_test.cpp.
TEST(WithPreamble, RunsFirstButKeepsTheScriptsDirectivesAndLines) {
  const struct {
    const char* row;
    std::string_view script;
    const char* result;
  } cases[] = {
      {"plain", "f();\ng();", ";P;f();\ng();"},
      {"use strict", "'use strict';\nf();", "'use strict';;P;\nf();"},
      {"double quotes, no semicolon", "\"use strict\"\nf();", "\"use strict\";P;\nf();"},
      {"hashbang", "#!/usr/bin/env node\nf();", "#!/usr/bin/env node\n;P;f();"},
      {"empty", "", ";P;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(WithPreamble(c.script, "P"), c.result);
  }
}

TEST(AddWorkerPreamble, RewritesOnlyScriptsThatWereFound) {
  const auto body = [](LocalFileResponse& response) {
    std::string text(static_cast<std::size_t>(response.body->Size()), '\0');
    text.resize(response.body->Read(text.data(), text.size()));
    return text;
  };
  const struct {
    const char* row;
    int status;
    std::u16string_view mimeType;
    const char* result;
  } cases[] = {
      {"script", kOkStatus, u"text/javascript", ";P;f();"},
      {"older script type", kOkStatus, u"application/javascript", ";P;f();"},
      {"not a script", kOkStatus, u"application/json", "f();"},
      {"not found", kNotFoundStatus, u"text/javascript", "f();"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    LocalFileResponse response{c.status, u"", std::u16string(c.mimeType),
                               std::make_unique<MemoryStream>("f();")};
    AddWorkerPreamble(response, "P");
    EXPECT_EQ(body(response), c.result);
  }
  LocalFileResponse unchanged{kOkStatus, u"OK", u"text/javascript",
                              std::make_unique<MemoryStream>("f();")};
  AddWorkerPreamble(unchanged, "");
  EXPECT_EQ(body(unchanged), "f();");
}

TEST(AddWorkerPreamble, LeavesAScriptLargerThanTheLimitAsItIs) {
  for (const std::int64_t size : {kLargestWorkerScript, kLargestWorkerScript + 1}) {
    SCOPED_TRACE(size);
    const std::string script(static_cast<std::size_t>(size), 'x');
    LocalFileResponse response{kOkStatus, u"OK", u"text/javascript",
                               std::make_unique<MemoryStream>(script)};
    AddWorkerPreamble(response, "P");
    const bool rewritten = size <= kLargestWorkerScript;
    EXPECT_EQ(response.body->Size(), size + (rewritten ? 3 : 0));
  }
}

TEST(OneLine, DropsCommentLinesAndJoinsTheRest) {
  EXPECT_EQ(OneLine("// head\n(() => {\n  // inner\n  f();\r\n})();\n"), "(() => { f(); })();");
  EXPECT_EQ(OneLine(""), "");
}

}  // namespace
}  // namespace velatrix
