#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/parse_result.h"

namespace velatrix {

// The members of one JSON object, each as text: a string's value, or any other value written
// back as compact JSON. A name given twice keeps its first place and its last value.
class JsonMembers {
 public:
  using List = std::vector<std::pair<std::u16string, std::u16string>>;
  JsonMembers() = default;
  explicit JsonMembers(List members) : members_(std::move(members)) {}

  // The member's text; empty when the member is missing.
  [[nodiscard]] std::u16string Text(std::u16string_view name) const;
  [[nodiscard]] const List& All() const { return members_; }

 private:
  List members_;
};

// Reads an object in the lenient mode the launcher relies on: single or double quotes, bare names
// and values, \x and \u escapes, comments, and anything after the closing brace ignored. Empty
// text, or a readable value that is not an object, gives no members. An error's position is the
// offending character's index, in UTF-16 code units.
Parsed<JsonMembers> ReadLenientObject(std::u16string_view text);

}  // namespace velatrix
