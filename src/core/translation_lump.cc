#include "core/translation_lump.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ascii.h"

namespace core {
namespace {

// The engine's standard translations that a base may name by number; for
// DOOM the first three are the player colours, the rest change nothing.
constexpr int kLastStandardTranslation = 6;
constexpr std::string_view kStandardPresets[] = {"gray", "brown", "red"};

// kKeyword: a word the engine's scanner takes as a keyword, never as a name;
// kForeignName: a name holding a letter past ASCII, which that scanner stops
// at.
enum class TokenKind {
  kEnd,
  kName,
  kKeyword,
  kForeignName,
  kNumber,
  kString,
  kSymbol,
  kBad,
  kOpenComment
};

// The words GZDoom's scanner reads as keywords in a TRNSLATE lump, in any
// letter case; its start-up stops with a script error where one stands as a
// translation's name or base. The words it takes as keywords only in newer
// script versions or inside actor states are names there and absent here.
constexpr std::string_view kEngineKeywords[] = {
    "break",   "case",    "const",  "continue", "default",  "do",          "else",    "for",
    "goto",    "if",      "return", "switch",   "until",    "volatile",    "while",   "bool",
    "float",   "double",  "char",   "byte",     "sbyte",    "short",       "ushort",  "int8",
    "uint8",   "int16",   "uint16", "int",      "uint",     "long",        "ulong",   "void",
    "struct",  "class",   "mixin",  "enum",     "string",   "sound",       "state",   "color",
    "vector2", "vector3", "map",    "array",    "in",       "sizeof",      "alignof", "abstract",
    "true",    "false",   "none",   "auto",     "property", "native",      "var",     "static",
    "dot",     "cross",   "stop",   "null",     "states",   "mapiterator",
};

struct Token {
  TokenKind kind = TokenKind::kEnd;
  std::string_view text;  // a string's without its quotes
  int line = 1;
};

constexpr bool IsNameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
constexpr bool IsPastAscii(char c) {
  return static_cast<unsigned char>(c) >= 0x80;
}
constexpr bool IsHexDigit(char c) {
  return platform::IsAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsEngineKeyword(std::string_view word) {
  return std::any_of(
      std::begin(kEngineKeywords), std::end(kEngineKeywords),
      [word](std::string_view keyword) { return platform::EqualIgnoringAsciiCase(word, keyword); });
}

class LumpScanner {
 public:
  // The engine's scanner drops a UTF-8 byte-order mark at the start, as an
  // editor may write one.
  explicit LumpScanner(std::string_view text)
      : text_(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text) {}

  Token Next() {
    if (!SkipSpaceAndComments()) return {TokenKind::kOpenComment, "/*", commentLine_};
    Token token{TokenKind::kEnd, {}, line_};
    if (next_ >= text_.size()) return token;
    const size_t start = next_;
    const char c = text_[next_];
    if (IsNameStart(c) || IsPastAscii(c)) {
      ReadName(token);
    } else if (platform::IsAsciiDigit(c)) {
      ReadNumber();
      token.kind = TokenKind::kNumber;
    } else if (c == '"') {
      return ReadString(token);
    } else {
      ++next_;
      token.kind = c == ':' || c == '=' || c == ',' ? TokenKind::kSymbol : TokenKind::kBad;
    }
    token.text = text_.substr(start, next_ - start);
    if (token.kind == TokenKind::kName && IsEngineKeyword(token.text)) {
      token.kind = TokenKind::kKeyword;
    }
    return token;
  }

 private:
  // False at a comment that the text ends inside.
  bool SkipSpaceAndComments() {
    while (next_ < text_.size()) {
      const char c = text_[next_];
      if (c == '\n') ++line_;
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
        ++next_;
      } else if (text_.substr(next_, 2) == "//") {
        while (next_ < text_.size() && text_[next_] != '\n') ++next_;
      } else if (text_.substr(next_, 2) == "/*") {
        commentLine_ = line_;
        next_ += 2;
        while (next_ < text_.size() && text_.substr(next_, 2) != "*/") {
          if (text_[next_++] == '\n') ++line_;
        }
        if (next_ >= text_.size()) return false;
        next_ += 2;
      } else {
        return true;
      }
    }
    return true;
  }

  // A name runs on over any letters past ASCII, so that a message quotes
  // it whole rather than a part of a letter's bytes.
  void ReadName(Token& token) {
    bool foreign = false;
    while (next_ < text_.size()) {
      const char c = text_[next_];
      if (IsPastAscii(c)) {
        foreign = true;
      } else if (!IsNameStart(c) && !platform::IsAsciiDigit(c)) {
        break;
      }
      ++next_;
    }
    token.kind = foreign ? TokenKind::kForeignName : TokenKind::kName;
  }

  // Decimal, or hexadecimal after 0x, as the engine scans a whole number.
  void ReadNumber() {
    if (text_.substr(next_, 1) == "0" && next_ + 2 < text_.size() &&
        platform::ToAsciiUpper(text_[next_ + 1]) == 'X' && IsHexDigit(text_[next_ + 2])) {
      next_ += 2;
      while (next_ < text_.size() && IsHexDigit(text_[next_])) ++next_;
      return;
    }
    while (next_ < text_.size() && platform::IsAsciiDigit(text_[next_])) ++next_;
  }

  // A string runs to the next quote that no backslash escapes.
  Token ReadString(Token& token) {
    const size_t start = ++next_;
    while (next_ < text_.size() && text_[next_] != '"') {
      if (text_[next_] == '\\' && next_ + 1 < text_.size() && text_[next_ + 1] == '"') ++next_;
      if (text_[next_] == '\n') ++line_;
      ++next_;
    }
    if (next_ >= text_.size()) {
      token.kind = TokenKind::kBad;
      token.text = "\"";
      return token;
    }
    token.kind = TokenKind::kString;
    token.text = text_.substr(start, next_ - start);
    ++next_;
    return token;
  }

  static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

  std::string_view text_;
  size_t next_ = 0;
  int line_ = 1;
  int commentLine_ = 1;  // where the last comment opened
};

std::string Describe(const Token& token) {
  switch (token.kind) {
    case TokenKind::kEnd:
      return "the end of the text";
    case TokenKind::kOpenComment:
      return "a comment with no closing \"*/\"";
    case TokenKind::kBad:
      return token.text == "\"" ? "a string with no closing quote" : Quoted(token.text);
    default:
      return Quoted(token.text);
  }
}

std::string NameKey(std::string_view name) {
  std::string key(name);
  for (char& c : key) c = platform::ToAsciiUpper(c);
  return key;
}

class LumpReader {
 public:
  explicit LumpReader(std::string_view text) : scanner_(text) { Advance(); }

  Result<TranslationLump, TranslationError> Read() {
    while (token_.kind != TokenKind::kEnd) {
      if (!ReadOne()) return std::move(*error_);
    }
    return std::move(lump_);
  }

 private:
  void Advance() { token_ = scanner_.Next(); }

  bool Fail(std::string context, std::string problem) {
    error_ = TranslationError{std::move(context), 0, "", std::move(problem)};
    return false;
  }
  std::string Where(const std::string& name) const {
    return "line " + std::to_string(token_.line) + ": translation " + Quoted(name);
  }

  bool ReadOne() {
    if (token_.kind == TokenKind::kOpenComment) {
      return Fail("line " + std::to_string(token_.line) + ":",
                  "opens a comment with \"/*\" that has no closing \"*/\"");
    }
    if (!IsUsableName()) {
      return Fail(
          "line " + std::to_string(token_.line) + ":",
          "needs the name of a translation where " + Describe(token_) + " is" + WhyNoName());
    }
    NamedTranslation named{std::string(token_.text), std::nullopt, {}};
    Advance();
    if (IsSymbol(':')) {
      Advance();
      if (!ReadBase(named)) return false;
    }
    if (!IsSymbol('=')) {
      return Fail(Where(named.name),
                  "needs \"=\" after its name (or its base) where " + Describe(token_) + " is");
    }
    Advance();
    int number = 0;
    do {
      if (number > 0) Advance();
      ++number;
      if (token_.kind != TokenKind::kString) {
        return Fail(Where(named.name), "needs a quoted range as its part " +
                                           std::to_string(number) + " where " + Describe(token_) +
                                           " is");
      }
      Result<TranslationPart, TranslationError> part = ParseTranslationPart(token_.text);
      if (!part.ok()) {
        error_ = TranslationError{Where(named.name), number, std::string(token_.text),
                                  part.failure().problem};
        return false;
      }
      named.own.parts.push_back(std::move(part.value()));
      Advance();
      if (token_.kind == TokenKind::kString) {
        return Fail(Where(named.name), "needs \",\" between its part " + std::to_string(number) +
                                           " and its part " + std::to_string(number + 1) + " " +
                                           Describe(token_));
      }
    } while (IsSymbol(','));
    lump_.lastOfName[NameKey(named.name)] = lump_.entries.size();
    lump_.entries.push_back(std::move(named));
    return true;
  }

  bool ReadBase(NamedTranslation& named) {
    if (token_.kind == TokenKind::kNumber) {
      const std::string_view written = token_.text;
      const std::optional<int> value = StandardNumber(written);
      if (!value) {
        return Fail(Where(named.name),
                    "writes its base " + std::string(written) +
                        " with a leading 0, which the engine reads as an octal number, where 8 "
                        "and 9 are no digits");
      }
      if (*value > kLastStandardTranslation) {
        return Fail(Where(named.name), "names the standard translation " + std::string(written) +
                                           " as its base, and those run from 0 to " +
                                           std::to_string(kLastStandardTranslation));
      }
      const auto standard = static_cast<size_t>(*value);
      if (standard < std::size(kStandardPresets)) {
        named.own.parts.push_back(ParseTranslationPart(kStandardPresets[standard]).value());
      }
      Advance();
      return true;
    }
    if (token_.kind == TokenKind::kName) {
      const std::optional<size_t> base = lump_.Lookup(token_.text);
      if (!base) {
        return Fail(Where(named.name), "names " + Quoted(token_.text) +
                                           " as its base, which no translation before it is");
      }
      named.base = base;
      Advance();
      return true;
    }
    return Fail(Where(named.name),
                "needs a base after \":\", an earlier translation's name or "
                "a standard translation 0 to 6, where " +
                    Describe(token_) + " is" + WhyNoName());
  }

  // A name the engine's scanner reads as one: no keyword, ASCII alone.
  bool IsUsableName() const { return token_.kind == TokenKind::kName; }

  // Why the word at hand is no name, for a message that wanted one.
  std::string WhyNoName() const {
    if (token_.kind == TokenKind::kKeyword) {
      return ", a keyword to GZDoom's scanner, whose start-up stops there";
    }
    if (token_.kind == TokenKind::kForeignName) {
      return "; a name holds only ASCII letters, digits and \"_\", and GZDoom stops at any "
             "other letter";
    }
    return "";
  }

  // The number as the engine reads it: decimal, 0x hexadecimal, octal after
  // a leading 0 (none where 8 or 9 follows). Values stop growing past the
  // last standard translation, so any length reads safely.
  static std::optional<int> StandardNumber(std::string_view written) {
    int base = 10;
    if (written.size() > 2 && platform::ToAsciiUpper(written[1]) == 'X') {
      base = 16;
      written.remove_prefix(2);
    } else if (written.size() > 1 && written[0] == '0') {
      base = 8;
    }
    int value = 0;
    for (char c : written) {
      const int digit = platform::IsAsciiDigit(c) ? c - '0' : platform::ToAsciiUpper(c) - 'A' + 10;
      if (digit >= base) return std::nullopt;
      value = std::min(value * base + digit, kLastStandardTranslation + 1);
    }
    return value;
  }

  bool IsSymbol(char c) const {
    return token_.kind == TokenKind::kSymbol && token_.text.size() == 1 && token_.text[0] == c;
  }

  LumpScanner scanner_;
  Token token_;
  TranslationLump lump_;
  std::optional<TranslationError> error_;
};

// A message names a few translations and counts the rest.
constexpr size_t kNamesListed = 8;

// The names the lump holds now, each once, in the order of their last
// entries.
std::string NameList(const TranslationLump& lump) {
  std::string names;
  size_t listed = 0;
  for (size_t i = 0; i < lump.entries.size(); ++i) {
    if (lump.Lookup(lump.entries[i].name) != i) continue;  // replaced later
    if (listed++ >= kNamesListed) continue;
    if (!names.empty()) names += ", ";
    names += lump.entries[i].name;
  }
  if (listed > kNamesListed) {
    names += " and " + std::to_string(listed - kNamesListed) + " more";
  }
  return names;
}

}  // namespace

std::optional<size_t> TranslationLump::Lookup(std::string_view name) const {
  auto found = lastOfName.find(NameKey(name));
  if (found == lastOfName.end()) return std::nullopt;
  return found->second;
}

Translation TranslationLump::Resolve(size_t entry) const {
  // The chain from the entry to its first base, then walked back.
  std::vector<size_t> chain{entry};
  while (const std::optional<size_t> base = entries[chain.back()].base) chain.push_back(*base);
  std::reverse(chain.begin(), chain.end());
  Translation resolved;
  for (size_t link : chain) {
    const std::vector<TranslationPart>& own = entries[link].own.parts;
    resolved.parts.insert(resolved.parts.end(), own.begin(), own.end());
  }
  return resolved;
}

Result<TranslationLump, TranslationError> ParseTranslationLump(std::string_view text) {
  return LumpReader(text).Read();
}

Result<Translation, TranslationError> FindTranslation(const TranslationLump& lump,
                                                      std::string_view name) {
  if (lump.entries.empty()) return TranslationError{"", 0, "", "holds no translation"};
  if (name.empty()) {
    if (lump.lastOfName.size() == 1) return lump.Resolve(lump.entries.size() - 1);
    return TranslationError{
        "", 0, "", "holds several translations (" + NameList(lump) + "): name the one to use"};
  }
  if (const std::optional<size_t> found = lump.Lookup(name)) return lump.Resolve(*found);
  return TranslationError{
      "", 0, "", "has no translation named " + Quoted(name) + "; it has " + NameList(lump)};
}

}  // namespace core
