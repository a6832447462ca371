#include "scheme/directive_prologue.h"

namespace velatrix {
namespace {

constexpr std::size_t kNowhere = std::string_view::npos;

struct CodePoint {
  char32_t value;
  std::size_t length;  // in bytes
};

// The character at `at`. Every space and line end the language knows takes three bytes or fewer;
// a byte that starts no such sequence stands for itself.
CodePoint CodePointAt(std::string_view script, std::size_t at) {
  const auto byte = [script](std::size_t i) {
    return i < script.size() ? static_cast<unsigned char>(script[i]) : 0U;
  };
  const auto continues = [&byte](std::size_t i, unsigned lowest) {
    return byte(i) >= lowest && byte(i) <= 0xBFU;
  };
  const unsigned lead = byte(at);
  if (lead >= 0xC2U && lead <= 0xDFU && continues(at + 1, 0x80U)) {
    return {((lead & 0x1FU) << 6U) | (byte(at + 1) & 0x3FU), 2};
  }
  // Above E0, a second byte below A0 would spell a character shorter than three bytes.
  if (lead >= 0xE0U && lead <= 0xEFU && continues(at + 1, lead == 0xE0U ? 0xA0U : 0x80U) &&
      continues(at + 2, 0x80U)) {
    return {((lead & 0x0FU) << 12U) | ((byte(at + 1) & 0x3FU) << 6U) | (byte(at + 2) & 0x3FU), 3};
  }
  return {lead, 1};
}

bool IsLineEnd(char32_t c) {
  return c == U'\n' || c == U'\r' || c == U'\u2028' || c == U'\u2029';
}

// The language's white space other than line ends: the ASCII ones, the no-break space, the byte
// order mark and Unicode's space separators.
bool IsSpace(char32_t c) {
  return c == U'\t' || c == U'\v' || c == U'\f' || c == U' ' || c == U'\u00A0' || c == U'\u1680' ||
         (c >= U'\u2000' && c <= U'\u200A') || c == U'\u202F' || c == U'\u205F' || c == U'\u3000' ||
         c == U'\uFEFF';
}

bool IsBlank(char32_t c) {
  return IsSpace(c) || IsLineEnd(c);
}

// The first line end from `at`, or the script's end.
std::size_t LineEndAt(std::string_view script, std::size_t at) {
  while (at < script.size()) {
    const CodePoint c = CodePointAt(script, at);
    if (IsLineEnd(c.value)) {
      return at;
    }
    at += c.length;
  }
  return script.size();
}

// Past the line end at `at`, taking CR LF as one.
std::size_t PastLineEnd(std::string_view script, std::size_t at) {
  return at + (script.substr(at, 2) == "\r\n" ? 2 : CodePointAt(script, at).length);
}

struct Gap {
  std::size_t next;  // where the next token starts, or the script's end
  bool endsLine;     // a line ends in the gap, also inside a comment
};

// The spaces, line ends and comments from `at`.
Gap GapAt(std::string_view script, std::size_t at) {
  Gap gap{at, false};
  while (gap.next < script.size()) {
    const CodePoint c = CodePointAt(script, gap.next);
    if (IsBlank(c.value)) {
      gap.endsLine = gap.endsLine || IsLineEnd(c.value);
      gap.next += c.length;
    } else if (script.substr(gap.next, 2) == "//") {
      gap.next = LineEndAt(script, gap.next);
    } else if (script.substr(gap.next, 2) == "/*") {
      const std::size_t close = script.find("*/", gap.next + 2);
      const std::size_t end = close == kNowhere ? script.size() : close + 2;
      const std::string_view comment = script.substr(gap.next, end - gap.next);
      gap.endsLine = gap.endsLine || LineEndAt(comment, 0) < comment.size();
      gap.next = end;
    } else {
      break;
    }
  }
  return gap;
}

// The end of the string literal that starts at `at`, or kNowhere when a line ends first. A
// backslash carries it over a line end.
std::size_t StringEnd(std::string_view script, std::size_t at) {
  const char quote = script[at];
  for (std::size_t i = at + 1; i < script.size(); ++i) {
    if (script[i] == '\\') {
      i += script.substr(i + 1, 2) == "\r\n" ? 2 : 1;
    } else if (script[i] == quote) {
      return i + 1;
    } else if (script[i] == '\n' || script[i] == '\r') {
      return kNowhere;
    }
  }
  return kNowhere;
}

bool IsWordPart(std::string_view script, std::size_t at) {
  if (at >= script.size()) {
    return false;
  }
  const char c = script[at];
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
      c == '$' || c == '\\') {
    return true;
  }
  return static_cast<unsigned char>(c) >= 0x80U && !IsBlank(CodePointAt(script, at).value);
}

bool IsWordAt(std::string_view script, std::size_t at, std::string_view word) {
  return script.substr(at).starts_with(word) && !IsWordPart(script, at + word.size());
}

// Whether the token at `at` carries the expression before it on over a line end, so that the
// parser puts no semicolon in there: an operator, a call, an index, a member or a template.
bool ContinuesExpression(std::string_view script, std::size_t at) {
  const char c = script[at];
  const char after = at + 1 < script.size() ? script[at + 1] : '\0';
  if (c == '+' || c == '-') {
    // ++ and -- may not follow a line end: they belong to the next statement.
    return after != c;
  }
  if (c == '.') {
    return after < '0' || after > '9';  // .5 is a number
  }
  if (c == '!') {
    return after == '=';
  }
  if (std::string_view("([`,?*/%<>=&|^").find(c) != kNowhere) {
    return true;
  }
  return IsWordAt(script, at, "in") || IsWordAt(script, at, "instanceof");
}

// Where statements may start: past a byte order mark and a "#!" line, a comment to its line's end
// that code put after it must not join.
std::size_t StatementsStart(std::string_view script) {
  const std::size_t at = script.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  if (script.substr(at, 2) != "#!") {
    return at;
  }
  const std::size_t lineEnd = LineEndAt(script, at);
  return lineEnd == script.size() ? lineEnd : PastLineEnd(script, lineEnd);
}

}  // namespace

std::size_t DirectivePrologueEnd(std::string_view script) {
  std::size_t prologueEnd = StatementsStart(script);
  for (;;) {
    const std::size_t at = GapAt(script, prologueEnd).next;
    if (at >= script.size() || (script[at] != '\'' && script[at] != '"')) {
      return prologueEnd;
    }
    const std::size_t stringEnd = StringEnd(script, at);
    if (stringEnd == kNowhere) {
      return prologueEnd;
    }
    // A directive is a string alone in its statement, which ends at a semicolon, or where the
    // parser puts one in: at the end, or at a line end that nothing after it carries on over.
    const Gap gap = GapAt(script, stringEnd);
    if (gap.next < script.size() && script[gap.next] == ';') {
      prologueEnd = gap.next + 1;
    } else if (gap.next >= script.size() ||
               (gap.endsLine && !ContinuesExpression(script, gap.next))) {
      prologueEnd = stringEnd;
    } else {
      return prologueEnd;
    }
  }
}

}  // namespace velatrix
