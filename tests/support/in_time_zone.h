#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

// Runs the rest of a test's scope in a time zone of its own, for the whole process.
class InTimeZone {
 public:
  explicit InTimeZone(const char* zone) {
    if (const char* previous = std::getenv("TZ")) {
      previous_ = previous;
    }
    setenv("TZ", zone, 1);
    tzset();
  }
  ~InTimeZone() {
    if (previous_) {
      setenv("TZ", previous_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  InTimeZone(const InTimeZone&) = delete;
  InTimeZone& operator=(const InTimeZone&) = delete;

 private:
  std::optional<std::string> previous_;
};
