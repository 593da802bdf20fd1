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

enum class TokenKind { kEnd, kName, kNumber, kString, kSymbol, kBad, kOpenComment };

struct Token {
  TokenKind kind = TokenKind::kEnd;
  std::string_view text;  // a string's without its quotes
  int line = 1;
};

constexpr bool IsNameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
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
    if (IsNameStart(c)) {
      while (next_ < text_.size() &&
             (IsNameStart(text_[next_]) || platform::IsAsciiDigit(text_[next_])))
        ++next_;
      token.kind = TokenKind::kName;
    } else if (platform::IsAsciiDigit(c)) {
      while (next_ < text_.size() && platform::IsAsciiDigit(text_[next_])) ++next_;
      token.kind = TokenKind::kNumber;
    } else if (c == '"') {
      return ReadString(token);
    } else {
      ++next_;
      token.kind = c == ':' || c == '=' || c == ',' ? TokenKind::kSymbol : TokenKind::kBad;
    }
    token.text = text_.substr(start, next_ - start);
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

  Parsed<TranslationLump> Read() {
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
    if (token_.kind != TokenKind::kName) {
      return Fail("line " + std::to_string(token_.line) + ":",
                  "needs the name of a translation where " + Describe(token_) + " is");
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
      Parsed<TranslationPart> part = ParseTranslationPart(token_.text);
      if (!part.ok()) {
        error_ = TranslationError{Where(named.name), number, std::string(token_.text),
                                  part.error().problem};
        return false;
      }
      named.own.parts.push_back(std::move(part.value()));
      Advance();
    } while (IsSymbol(','));
    lump_.lastOfName[NameKey(named.name)] = lump_.entries.size();
    lump_.entries.push_back(std::move(named));
    return true;
  }

  bool ReadBase(NamedTranslation& named) {
    if (token_.kind == TokenKind::kNumber) {
      const std::string_view digits = token_.text;
      if (digits.size() > 1 || digits[0] - '0' > kLastStandardTranslation) {
        return Fail(Where(named.name), "names the standard translation " + std::string(digits) +
                                           " as its base, and those run from 0 to " +
                                           std::to_string(kLastStandardTranslation));
      }
      const size_t standard = static_cast<size_t>(digits[0] - '0');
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
                    Describe(token_) + " is");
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

Parsed<TranslationLump> ParseTranslationLump(std::string_view text) {
  return LumpReader(text).Read();
}

Parsed<Translation> FindTranslation(const TranslationLump& lump, std::string_view name) {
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
