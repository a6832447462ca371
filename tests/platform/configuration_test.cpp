#include "platform/configuration.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace velatrix {
namespace {

// Sets a variable for one test and puts back what was there.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      old_ = old;
    }
    Set(value);
  }
  ~ScopedVariable() { Set(old_ ? old_->c_str() : nullptr); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  void Set(const char* value) {
    if (value != nullptr) {
      ::setenv(name_, value, 1);
    } else {
      ::unsetenv(name_);
    }
  }
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Configuration, SwitchesAreOnOnlyForExactlyOne) {
  const struct {
    const char* value;
    bool on;
  } cases[] = {{nullptr, false}, {"1", true},   {"0", false}, {"true", false},
               {"", false},      {" 1", false}, {"1 ", false}};
  for (const auto& c : cases) {
    const ScopedVariable debugging("VELATRIX_REMOTE_DEBUGGING", c.value);
    const ScopedVariable headless("VELATRIX_ALLOW_HEADLESS", c.value);
    const ScopedVariable jitless("VELATRIX_JITLESS", c.value);
    const Configuration configuration = ReadConfiguration();
    EXPECT_EQ(configuration.remoteDebugging, c.on) << (c.value ? c.value : "(unset)");
    EXPECT_EQ(configuration.allowHeadless, c.on) << (c.value ? c.value : "(unset)");
    EXPECT_EQ(configuration.javascriptJit, !c.on) << (c.value ? c.value : "(unset)");
  }
}

TEST(Configuration, TheDrivesAreTheLaunchersOrTheWholeDisk) {
  {
    const ScopedVariable drives("VELATRIX_DRIVES", nullptr);
    const Configuration configuration = ReadConfiguration();
    EXPECT_FALSE(configuration.drivesSetting.has_value());
    EXPECT_FALSE(configuration.drives.ChosenByLauncher());
    EXPECT_EQ(configuration.drives.ToFileSystemPath(u"c:\\etc\\hosts"), "/etc/hosts");
  }
  const ScopedVariable drives("VELATRIX_DRIVES", "c=/srv/site;d=/mnt/data");
  const Configuration configuration = ReadConfiguration();
  EXPECT_EQ(configuration.drivesSetting, "c=/srv/site;d=/mnt/data");
  EXPECT_TRUE(configuration.drives.ChosenByLauncher());
  EXPECT_EQ(configuration.drives.ToFileSystemPath(u"d:\\a.txt"), "/mnt/data/a.txt");
  // Set but empty: the launcher chose no drive at all.
  const ScopedVariable none("VELATRIX_DRIVES", "");
  EXPECT_TRUE(ReadConfiguration().drives.ChosenByLauncher());
  EXPECT_EQ(ReadConfiguration().drives.ToFileSystemPath(u"c:\\etc\\hosts"), std::nullopt);
}

TEST(Configuration, TheSandboxSwitchCountsWhenSetAtAll) {
  {
    const ScopedVariable sandbox("QTWEBENGINE_DISABLE_SANDBOX", nullptr);
    EXPECT_FALSE(ReadConfiguration().sandboxDisabled);
  }
  const ScopedVariable sandbox("QTWEBENGINE_DISABLE_SANDBOX", "");
  EXPECT_TRUE(ReadConfiguration().sandboxDisabled);
}

}  // namespace
}  // namespace velatrix
