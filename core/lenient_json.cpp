#include "core/lenient_json.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "core/hex_digit.h"

namespace velatrix {
namespace {

// The outer object is level 1; a container at this level must be empty.
constexpr int kDeepestLevel = 32;

struct ReadFailure {
  JsonError error;
};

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

  JsonReadResult ReadTop() {
    JsonReadResult result;
    SkipBlanks();
    if (AtEnd()) {
      return result;
    }
    if (Peek() == u'{') {
      JsonMembers::List texts;
      for (auto& [name, value] : ReadObjectMembers(1)) {
        texts.emplace_back(std::move(name), std::move(value.text));
      }
      result.members = JsonMembers(std::move(texts));
    } else {
      ReadValue(1, /*inArray=*/false);
    }
    return result;
  }

 private:
  [[nodiscard]] bool AtEnd() const { return pos_ >= text_.size(); }
  [[nodiscard]] char16_t Peek(std::size_t ahead = 0) const {
    return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : u'\0';
  }

  [[noreturn]] void Fail(std::string what, std::size_t at) const {
    throw ReadFailure{JsonError{std::move(what), at}};
  }

  // Blanks and comments.
  void SkipBlanks() {
    for (;;) {
      while (!AtEnd() && IsBlank(Peek())) {
        ++pos_;
      }
      if (Peek() == u'/' && Peek(1) == u'*') {
        const std::size_t start = pos_;
        const std::size_t end = text_.find(u"*/", pos_ + 2);
        if (end == std::u16string_view::npos) {
          Fail("unterminated comment", start);
        }
        pos_ = end + 2;
      } else if (Peek() == u'/' && Peek(1) == u'/') {
        const std::size_t end = text_.find(u'\n', pos_ + 2);
        pos_ = end == std::u16string_view::npos ? text_.size() : end + 1;
      } else {
        return;
      }
    }
  }

  // Enters a container at `level`; returns false when the container is empty (and consumes it).
  bool EnterContainer(int level, char16_t close) {
    const std::size_t start = pos_;
    ++pos_;
    SkipBlanks();
    if (Peek() == close) {
      ++pos_;
      return false;
    }
    if (level >= kDeepestLevel) {
      Fail("nested deeper than 32 levels", start);
    }
    return true;
  }

  Members ReadObjectMembers(int level) {
    Members members;
    if (!EnterContainer(level, u'}')) {
      return members;
    }
    for (;;) {
      std::u16string name = ReadName();
      ++pos_;  // the colon
      SkipBlanks();
      Value value = ReadValue(level + 1, /*inArray=*/false);
      SetMember(members, std::move(name), std::move(value));
      if (ReadSeparator(u'}')) {
        return members;
      }
      SkipBlanks();
    }
  }

  // After a member or element: true at the closing character, false after a comma.
  bool ReadSeparator(char16_t close) {
    SkipBlanks();
    if (AtEnd()) {
      Fail(close == u'}' ? "object is never closed" : "array is never closed", pos_);
    }
    const char16_t c = Peek();
    ++pos_;
    if (c == close) {
      return true;
    }
    if (c != u',') {
      Fail(close == u'}' ? "expected , or } after a member" : "expected , or ] after an element",
           pos_ - 1);
    }
    return false;
  }

  // Leaves the position on the colon.
  std::u16string ReadName() {
    const std::size_t start = pos_;
    if (AtEnd()) {
      Fail("object is never closed", start);
    }
    const char16_t c = Peek();
    if (c == u'"' || c == u'\'') {
      std::u16string name = ReadQuoted();
      SkipBlanks();
      if (Peek() != u':') {
        Fail("member without a colon", start);
      }
      return name;
    }
    if (std::u16string_view(u".,:()[]{}").find(c) != std::u16string_view::npos) {
      Fail("a member name cannot begin with this character", start);
    }
    const std::size_t colon = text_.find(u':', pos_);
    if (colon == std::u16string_view::npos) {
      Fail("member without a colon", start);
    }
    pos_ = colon;
    return std::u16string(text_.substr(start, colon - start));
  }

  std::u16string ReadQuoted() {
    const std::size_t start = pos_;
    const char16_t quote = Peek();
    ++pos_;
    std::u16string out;
    for (;;) {
      if (AtEnd()) {
        Fail("unterminated string", start);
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
        Fail("unterminated string", start);
      }
      const char16_t e = text_[pos_++];
      if (e == u'u' || e == u'x') {
        out += ReadHexEscape(e == u'u' ? 4 : 2);
      } else {
        // Any other character stands for itself.
        out += EscapedByLetter(e).value_or(e);
      }
    }
  }

  char16_t ReadHexEscape(int digits) {
    const std::size_t start = pos_ - 2;
    unsigned value = 0;
    for (int i = 0; i < digits; ++i) {
      const int digit = HexDigit(Peek());
      if (AtEnd() || digit < 0) {
        Fail("bad escape in a string", start);
      }
      value = value * 16 + static_cast<unsigned>(digit);
      ++pos_;
    }
    return static_cast<char16_t>(value);
  }

  Value ReadValue(int level, bool inArray) {
    const std::size_t start = pos_;
    if (AtEnd()) {
      Fail("value expected", start);
    }
    const char16_t c = Peek();
    if (c == u'"' || c == u'\'') {
      return Value{Kind::kString, ReadQuoted()};
    }
    if (c == u'{') {
      return Value{Kind::kOther, ObjectText(ReadObjectMembers(level))};
    }
    if (c == u'[') {
      return Value{Kind::kOther, ReadArrayText(level)};
    }
    if (c == u'-' || IsDigit(c)) {
      return Value{Kind::kOther, ReadNumber()};
    }
    if (c == u'}' || c == u']') {
      Fail("value expected", start);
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
    bool alone = false;
    try {
      SkipBlanks();
      alone = AtEnd() || IsValueEnd(Peek(), inArray);
    } catch (const ReadFailure&) {
      alone = false;
    }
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

  std::u16string ReadNumber() {
    const std::size_t start = pos_;
    if (Peek() == u'-') {
      ++pos_;
    }
    auto digits = [this, start] {
      const std::size_t first = pos_;
      while (IsDigit(Peek())) {
        ++pos_;
      }
      if (pos_ == first) {
        Fail("bad number", start);
      }
    };
    digits();
    bool whole = true;
    if (Peek() == u'.') {
      ++pos_;
      digits();
      whole = false;
    }
    if (Peek() == u'e' || Peek() == u'E') {
      ++pos_;
      if (Peek() == u'+' || Peek() == u'-') {
        ++pos_;
      }
      digits();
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
    return {digitsText.begin(), digitsText.end()};
  }

  std::u16string ReadArrayText(int level) {
    std::u16string out = u"[";
    if (EnterContainer(level, u']')) {
      for (;;) {
        Value element = ReadValue(level + 1, /*inArray=*/true);
        AppendValue(out, element);
        if (ReadSeparator(u']')) {
          break;
        }
        out += u',';
        SkipBlanks();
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

JsonReadResult ReadLenientObject(std::u16string_view text) {
  try {
    return Reader(text).ReadTop();
  } catch (const ReadFailure& failure) {
    return JsonReadResult{{}, failure.error};
  }
}

}  // namespace velatrix
