#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace velatrix {

// Sets environment variables for one test, nothing unsetting one, and puts back what was there.
class ScopedEnvironment {
 public:
  using Values = std::map<std::string, std::optional<std::string>>;

  explicit ScopedEnvironment(const Values& values) {
    for (const auto& [name, value] : values) {
      const char* old = std::getenv(name.c_str());
      saved_[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
      Set(name, value);
    }
  }
  // One variable; a null value unsets it.
  ScopedEnvironment(const char* name, const char* value)
      : ScopedEnvironment(
            Values{{name, value != nullptr ? std::optional<std::string>(value) : std::nullopt}}) {}
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) {
      Set(name, value);
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  static void Set(const std::string& name, const std::optional<std::string>& value) {
#ifdef _WIN32
    // The C runtime passes it on to the process's own environment; an empty value unsets it there.
    _putenv_s(name.c_str(), value ? value->c_str() : "");
#else
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
#endif
  }

  Values saved_;
};

}  // namespace velatrix
