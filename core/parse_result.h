#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace velatrix {

// Why outside input could not be read, and where.
struct ParseError {
  std::string reason;
  std::size_t position = 0;  // where reading stopped, in the input's own units
};

// What a reader of outside input gives back: the value read, or why there is none. Readers never
// throw, so the edges that call them (Qt's slots, the engine's callbacks) need no catch.
template <typename T>
class [[nodiscard]] Parsed {
 public:
  // Implicit, so that a reader returns either a value or an error as it stands.
  Parsed(T value) : state_(std::move(value)) {}           // NOLINT(google-explicit-constructor)
  Parsed(ParseError error) : state_(std::move(error)) {}  // NOLINT(google-explicit-constructor)

  [[nodiscard]] bool HasValue() const { return std::holds_alternative<T>(state_); }
  explicit operator bool() const { return HasValue(); }

  // Only when HasValue().
  [[nodiscard]] const T& Value() const& { return std::get<T>(state_); }
  [[nodiscard]] T&& Value() && { return std::get<T>(std::move(state_)); }
  const T& operator*() const& { return Value(); }
  const T* operator->() const { return &Value(); }

  // Only when !HasValue().
  [[nodiscard]] const ParseError& Error() const { return std::get<ParseError>(state_); }

  // For a caller to whom the reason does not matter.
  [[nodiscard]] std::optional<T> AsOptional() const& {
    return HasValue() ? std::optional<T>(Value()) : std::nullopt;
  }

  template <typename U>
  [[nodiscard]] T ValueOr(U&& fallback) const& {
    return HasValue() ? Value() : static_cast<T>(std::forward<U>(fallback));
  }

  // Equal to a value when it holds one that is equal.
  friend bool operator==(const Parsed& parsed, const T& value) {
    return parsed.HasValue() && parsed.Value() == value;
  }

 private:
  std::variant<T, ParseError> state_;
};

}  // namespace velatrix
