#include "core/lenient_json.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <variant>

#include "core/hex_digit.h"

namespace velatrix {
namespace {

// The outer object is level 1; a container at this level must be empty.
constexpr int kDeepestLevel = 32;

// A step that gives nothing but may fail.
using Checked = Parsed<std::monostate>;

ParseError Failure(std::string reason, std::size_t at) {
  return ParseError{std::move(reason), at};
}

// Whether a container just entered holds anything; an empty one is read whole.
enum class Contents { kEmpty, kSome };
// What follows a member or element.
enum class Next { kClosed, kAnother };

enum class Kind { kString, kOther };

struct Value {
  Kind kind = Kind::kOther;
  std::u16string text;  // a string's value, or the JSON text of any other value
};

using Members = std::vector<std::pair<std::u16string, Value>>;

// A name given twice keeps its first place and takes its last value.
void SetMember(Members& members, std::u16string name, Value value) {
  const auto same = std::find_if(members.begin(), members.end(),
                                 [&name](const auto& member) { return member.first == name; });
  if (same != members.end()) {
    same->second = std::move(value);
  } else {
    members.emplace_back(std::move(name), std::move(value));
  }
}

bool IsBlank(char16_t c) {
  return c >= 1 && c <= 32;
}
bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

// The one-letter escapes, read and written alike.
constexpr std::pair<char16_t, char16_t> kLetterEscapes[] = {
    {u'b', u'\b'}, {u'f', u'\f'}, {u'n', u'\n'}, {u'r', u'\r'}, {u't', u'\t'}};

std::optional<char16_t> EscapedByLetter(char16_t letter) {
  for (const auto& [name, c] : kLetterEscapes) {
    if (name == letter) {
      return c;
    }
  }
  return std::nullopt;
}

void AppendJsonString(std::u16string& out, std::u16string_view s) {
  static constexpr char16_t kHex[] = u"0123456789abcdef";
  out += u'"';
  for (const char16_t c : s) {
    const auto* letter = std::find_if(std::begin(kLetterEscapes), std::end(kLetterEscapes),
                                      [c](const auto& escape) { return escape.second == c; });
    if (c == u'"' || c == u'\\') {
      out += u'\\';
      out += c;
    } else if (letter != std::end(kLetterEscapes)) {
      out += u'\\';
      out += letter->first;
    } else if (c < 0x20) {
      out += u"\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out += c;
    }
  }
  out += u'"';
}

class Reader {
 public:
  explicit Reader(std::u16string_view text) : text_(text) {}

  Parsed<JsonMembers> ReadTop() {
    if (const Checked skipped = SkipBlanks(); !skipped) {
      return skipped.Error();
    }
    if (AtEnd()) {
      return JsonMembers();
    }
    if (Peek() != u'{') {
      const Parsed<Value> value = ReadValue(1, /*inArray=*/false);
      if (!value) {
        return value.Error();
      }
      return JsonMembers();
    }
    Parsed<Members> members = ReadObjectMembers(1);
    if (!members) {
      return members.Error();
    }
    JsonMembers::List texts;
    for (auto& [name, value] : std::move(members).Value()) {
      texts.emplace_back(std::move(name), std::move(value.text));
    }
    return JsonMembers(std::move(texts));
  }

 private:
  [[nodiscard]] bool AtEnd() const { return pos_ >= text_.size(); }
  [[nodiscard]] char16_t Peek(std::size_t ahead = 0) const {
    return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : u'\0';
  }

  // Blanks and comments.
  Checked SkipBlanks() {
    for (;;) {
      while (!AtEnd() && IsBlank(Peek())) {
        ++pos_;
      }
      if (Peek() == u'/' && Peek(1) == u'*') {
        const std::size_t start = pos_;
        const std::size_t end = text_.find(u"*/", pos_ + 2);
        if (end == std::u16string_view::npos) {
          return Failure("unterminated comment", start);
        }
        pos_ = end + 2;
      } else if (Peek() == u'/' && Peek(1) == u'/') {
        const std::size_t end = text_.find(u'\n', pos_ + 2);
        pos_ = end == std::u16string_view::npos ? text_.size() : end + 1;
      } else {
        return std::monostate();
      }
    }
  }

  // Enters a container at `level`.
  Parsed<Contents> EnterContainer(int level, char16_t close) {
    const std::size_t start = pos_;
    ++pos_;
    if (const Checked skipped = SkipBlanks(); !skipped) {
      return skipped.Error();
    }
    if (Peek() == close) {
      ++pos_;
      return Contents::kEmpty;
    }
    if (level >= kDeepestLevel) {
      return Failure("nested deeper than 32 levels", start);
    }
    return Contents::kSome;
  }

  Parsed<Members> ReadObjectMembers(int level) {
    const Parsed<Contents> contents = EnterContainer(level, u'}');
    if (!contents) {
      return contents.Error();
    }
    Members members;
    if (*contents == Contents::kEmpty) {
      return members;
    }
    for (;;) {
      Parsed<std::u16string> name = ReadName();
      if (!name) {
        return name.Error();
      }
      ++pos_;  // the colon
      if (const Checked skipped = SkipBlanks(); !skipped) {
        return skipped.Error();
      }
      Parsed<Value> value = ReadValue(level + 1, /*inArray=*/false);
      if (!value) {
        return value.Error();
      }
      SetMember(members, std::move(name).Value(), std::move(value).Value());
      const Parsed<Next> next = ReadSeparator(u'}');
      if (!next) {
        return next.Error();
      }
      if (*next == Next::kClosed) {
        return members;
      }
      if (const Checked skipped = SkipBlanks(); !skipped) {
        return skipped.Error();
      }
    }
  }

  Parsed<Next> ReadSeparator(char16_t close) {
    if (const Checked skipped = SkipBlanks(); !skipped) {
      return skipped.Error();
    }
    if (AtEnd()) {
      return Failure(close == u'}' ? "object is never closed" : "array is never closed", pos_);
    }
    const char16_t c = Peek();
    ++pos_;
    if (c == close) {
      return Next::kClosed;
    }
    if (c != u',') {
      return Failure(
          close == u'}' ? "expected , or } after a member" : "expected , or ] after an element",
          pos_ - 1);
    }
    return Next::kAnother;
  }

  // Leaves the position on the colon.
  Parsed<std::u16string> ReadName() {
    const std::size_t start = pos_;
    if (AtEnd()) {
      return Failure("object is never closed", start);
    }
    const char16_t c = Peek();
    if (c == u'"' || c == u'\'') {
      Parsed<std::u16string> name = ReadQuoted();
      if (!name) {
        return name;
      }
      if (const Checked skipped = SkipBlanks(); !skipped) {
        return skipped.Error();
      }
      if (Peek() != u':') {
        return Failure("member without a colon", start);
      }
      return name;
    }
    if (std::u16string_view(u".,:()[]{}").find(c) != std::u16string_view::npos) {
      return Failure("a member name cannot begin with this character", start);
    }
    const std::size_t colon = text_.find(u':', pos_);
    if (colon == std::u16string_view::npos) {
      return Failure("member without a colon", start);
    }
    pos_ = colon;
    return std::u16string(text_.substr(start, colon - start));
  }

  Parsed<std::u16string> ReadQuoted() {
    const std::size_t start = pos_;
    const char16_t quote = Peek();
    ++pos_;
    std::u16string out;
    for (;;) {
      if (AtEnd()) {
        return Failure("unterminated string", start);
      }
      const char16_t c = text_[pos_++];
      if (c == quote) {
        return out;
      }
      if (c != u'\\') {
        out += c;
        continue;
      }
      if (AtEnd()) {
        return Failure("unterminated string", start);
      }
      const char16_t e = text_[pos_++];
      if (e == u'u' || e == u'x') {
        const Parsed<char16_t> unit = ReadHexEscape(e == u'u' ? 4 : 2);
        if (!unit) {
          return unit.Error();
        }
        out += *unit;
      } else {
        // Any other character stands for itself.
        out += EscapedByLetter(e).value_or(e);
      }
    }
  }

  Parsed<char16_t> ReadHexEscape(int digits) {
    const std::size_t start = pos_ - 2;
    unsigned value = 0;
    for (int i = 0; i < digits; ++i) {
      const int digit = HexDigit(Peek());
      if (AtEnd() || digit < 0) {
        return Failure("bad escape in a string", start);
      }
      value = value * 16 + static_cast<unsigned>(digit);
      ++pos_;
    }
    return static_cast<char16_t>(value);
  }

  static Parsed<Value> Of(Kind kind, Parsed<std::u16string> text) {
    if (!text) {
      return text.Error();
    }
    return Value{kind, std::move(text).Value()};
  }

  Parsed<Value> ReadValue(int level, bool inArray) {
    const std::size_t start = pos_;
    if (AtEnd()) {
      return Failure("value expected", start);
    }
    const char16_t c = Peek();
    if (c == u'"' || c == u'\'') {
      return Of(Kind::kString, ReadQuoted());
    }
    if (c == u'{') {
      const Parsed<Members> members = ReadObjectMembers(level);
      if (!members) {
        return members.Error();
      }
      return Value{Kind::kOther, ObjectText(*members)};
    }
    if (c == u'[') {
      return Of(Kind::kOther, ReadArrayText(level));
    }
    if (c == u'-' || IsDigit(c)) {
      return Of(Kind::kOther, ReadNumber());
    }
    if (c == u'}' || c == u']') {
      return Failure("value expected", start);
    }
    for (const std::u16string_view word : {u"true", u"false", u"null"}) {
      if (text_.substr(pos_).starts_with(word) && StandsAlone(pos_ + word.size(), inArray)) {
        pos_ += word.size();
        return Value{Kind::kOther, std::u16string(word)};
      }
    }
    return Value{Kind::kString, ReadBareText(inArray)};
  }

  [[nodiscard]] bool IsValueEnd(char16_t c, bool inArray) const {
    return c == u',' || c == u'}' || (inArray && c == u']');
  }

  // A keyword stands alone when only blanks or comments lie between it and the value's end.
  bool StandsAlone(std::size_t after, bool inArray) {
    const std::size_t saved = pos_;
    pos_ = after;
    const bool alone = SkipBlanks() && (AtEnd() || IsValueEnd(Peek(), inArray));
    pos_ = saved;
    return alone;
  }

  std::u16string ReadBareText(bool inArray) {
    const std::size_t start = pos_;
    while (!AtEnd() && !IsValueEnd(Peek(), inArray)) {
      ++pos_;
    }
    std::size_t end = pos_;
    while (end > start && (text_[end - 1] == u' ' || text_[end - 1] == u'\t' ||
                           text_[end - 1] == u'\r' || text_[end - 1] == u'\n')) {
      --end;
    }
    return std::u16string(text_.substr(start, end - start));
  }

  Parsed<std::u16string> ReadNumber() {
    const std::size_t start = pos_;
    if (Peek() == u'-') {
      ++pos_;
    }
    auto digits = [this, start]() -> Checked {
      const std::size_t first = pos_;
      while (IsDigit(Peek())) {
        ++pos_;
      }
      if (pos_ == first) {
        return Failure("bad number", start);
      }
      return std::monostate();
    };
    if (const Checked read = digits(); !read) {
      return read.Error();
    }
    bool whole = true;
    if (Peek() == u'.') {
      ++pos_;
      if (const Checked read = digits(); !read) {
        return read.Error();
      }
      whole = false;
    }
    if (Peek() == u'e' || Peek() == u'E') {
      ++pos_;
      if (Peek() == u'+' || Peek() == u'-') {
        ++pos_;
      }
      if (const Checked read = digits(); !read) {
        return read.Error();
      }
      whole = false;
    }
    const std::u16string_view literal = text_.substr(start, pos_ - start);
    if (!whole) {
      return std::u16string(literal);
    }
    // A whole number is written back as its value, so -0 and 007 read as 0 and 7.
    std::string narrow(literal.begin(), literal.end());
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    if (ec != std::errc() || end != narrow.data() + narrow.size()) {
      return std::u16string(literal);
    }
    const std::string digitsText = std::to_string(value);
    return std::u16string(digitsText.begin(), digitsText.end());
  }

  Parsed<std::u16string> ReadArrayText(int level) {
    const Parsed<Contents> contents = EnterContainer(level, u']');
    if (!contents) {
      return contents.Error();
    }
    std::u16string out = u"[";
    if (*contents == Contents::kSome) {
      for (;;) {
        const Parsed<Value> element = ReadValue(level + 1, /*inArray=*/true);
        if (!element) {
          return element.Error();
        }
        AppendValue(out, *element);
        const Parsed<Next> next = ReadSeparator(u']');
        if (!next) {
          return next.Error();
        }
        if (*next == Next::kClosed) {
          break;
        }
        out += u',';
        if (const Checked skipped = SkipBlanks(); !skipped) {
          return skipped.Error();
        }
      }
    }
    out += u']';
    return out;
  }

  static void AppendValue(std::u16string& out, const Value& value) {
    if (value.kind == Kind::kString) {
      AppendJsonString(out, value.text);
    } else {
      out += value.text;
    }
  }

  static std::u16string ObjectText(const Members& members) {
    std::u16string out = u"{";
    for (const auto& [name, value] : members) {
      if (out.size() > 1) {
        out += u',';
      }
      AppendJsonString(out, name);
      out += u':';
      AppendValue(out, value);
    }
    out += u'}';
    return out;
  }

  std::u16string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::u16string JsonMembers::Text(std::u16string_view name) const {
  const auto found = std::find_if(members_.begin(), members_.end(),
                                  [name](const auto& member) { return member.first == name; });
  return found == members_.end() ? std::u16string() : found->second;
}

Parsed<JsonMembers> ReadLenientObject(std::u16string_view text) {
  return Reader(text).ReadTop();
}

}  // namespace velatrix
