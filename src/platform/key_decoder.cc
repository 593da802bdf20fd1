#include "platform/key_decoder.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/pc_keys.h"

namespace platform {
namespace {

constexpr char kEsc = '\x1B';

// A sequence longer than this is nobody's key; it is given up as unknown so
// that a stuck stream cannot grow the buffer without end.
constexpr size_t kLongestSequence = 64;

Key SpecialKey(uint8_t scanCode) {
  return Key{0, scanCode};
}
const Key kUnknownKey = SpecialKey(scan::kUnknown);

// Terminals send DEL for the Backspace key; NUL is Ctrl+@, which the PC
// reports as a special key.
Key CharacterKey(uint8_t byte) {
  if (byte == 0x7F) return Key{0x08, 0};
  if (byte == 0x00) return SpecialKey(scan::kCtrlAt);
  return Key{byte, 0};
}

// xterm's modifier parameter: 1 + (1 shift, 2 alt, 4 ctrl).
Modifiers FromXtermParameter(int parameter) {
  const int bits = parameter > 1 ? parameter - 1 : 0;
  return Modifiers{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
}

// The key letters shared by CSI and SS3: cursor keys, Home, End and F1 to F4.
std::optional<Named> LetterKey(char final) {
  switch (final) {
    case 'A':
      return Named::kUp;
    case 'B':
      return Named::kDown;
    case 'C':
      return Named::kRight;
    case 'D':
      return Named::kLeft;
    case 'H':
      return Named::kHome;
    case 'F':
      return Named::kEnd;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return FunctionKey(final - 'P' + 1);
    default:
      return std::nullopt;
  }
}

// rxvt's lower-case cursor letters: a b c d are Up Down Right Left.
std::optional<Named> RxvtCursorKey(char final) {
  static constexpr std::string_view kLetters = "abcd";
  static constexpr std::array<Named, 4> kKeys = {Named::kUp, Named::kDown, Named::kRight,
                                                 Named::kLeft};
  const size_t index = kLetters.find(final);
  if (index == std::string_view::npos) return std::nullopt;
  return kKeys[index];
}

// The VT220 numbers before "~" (and rxvt's "^", "$", "@").
struct NumberedKey {
  Named key;
  bool shifted = false;  // rxvt sends Shift+F3..F10 as numbers of their own
};

std::optional<NumberedKey> VtNumberKey(int number) {
  switch (number) {
    case 1:
    case 7:
      return NumberedKey{Named::kHome};
    case 2:
      return NumberedKey{Named::kInsert};
    case 3:
      return NumberedKey{Named::kDelete};
    case 4:
    case 8:
      return NumberedKey{Named::kEnd};
    case 5:
      return NumberedKey{Named::kPageUp};
    case 6:
      return NumberedKey{Named::kPageDown};
    case 23:
      return NumberedKey{Named::kF11};
    case 24:
      return NumberedKey{Named::kF12};
    case 25:
    case 26:
      return NumberedKey{FunctionKey(number - 22), true};
    case 28:
    case 29:
      return NumberedKey{FunctionKey(number - 23), true};
    default:
      break;
  }
  if (number >= 11 && number <= 15) return NumberedKey{FunctionKey(number - 10)};
  if (number >= 17 && number <= 21) return NumberedKey{FunctionKey(number - 11)};
  if (number >= 31 && number <= 34) return NumberedKey{FunctionKey(number - 24), true};
  return std::nullopt;
}

// The numeric parameters of a sequence; nullopt for forms no key uses
// (private markers, sub-parameters).
std::optional<std::vector<int>> Parameters(std::string_view text) {
  std::vector<int> parameters;
  if (text.empty()) return parameters;
  parameters.push_back(0);
  for (char c : text) {
    if (c == ';') {
      parameters.push_back(0);
    } else if (c >= '0' && c <= '9') {
      parameters.back() = std::min(parameters.back() * 10 + (c - '0'), 9999);
    } else {
      return std::nullopt;
    }
  }
  return parameters;
}

// The modifier of a letter form: the second parameter ("1;5D"), or a lone
// one as some older terminals send it ("5D").
Modifiers LetterModifiers(const std::vector<int>& parameters) {
  if (parameters.size() >= 2) return FromXtermParameter(parameters[1]);
  if (parameters.size() == 1) return FromXtermParameter(parameters[0]);
  return Modifiers{};
}

Key CsiKey(std::string_view parameterText, char final) {
  const std::optional<std::vector<int>> parameters = Parameters(parameterText);
  if (!parameters) return kUnknownKey;
  if (std::optional<Named> key = LetterKey(final)) {
    return NamedKey(*key, LetterModifiers(*parameters));
  }
  if (std::optional<Named> key = RxvtCursorKey(final)) {
    return NamedKey(*key, Modifiers{.shift = true});
  }
  if (final == 'Z') return SpecialKey(scan::kShiftTab);
  if (final != '~' && final != '^' && final != '$' && final != '@') return kUnknownKey;
  if (parameters->empty()) return kUnknownKey;
  const std::optional<NumberedKey> numbered = VtNumberKey(parameters->front());
  if (!numbered) return kUnknownKey;
  Modifiers modifiers =
      parameters->size() >= 2 ? FromXtermParameter((*parameters)[1]) : Modifiers{};
  modifiers.shift = modifiers.shift || numbered->shifted || final == '$' || final == '@';
  modifiers.ctrl = modifiers.ctrl || final == '^' || final == '@';
  return NamedKey(numbered->key, modifiers);
}

// The application keypad sends SS3 letters for its keys; they stand for the
// characters printed on them.
std::optional<char> KeypadCharacter(char final) {
  static constexpr std::string_view kFinals = "jklmnopqrstuvwxyXM";
  static constexpr std::string_view kCharacters = "*+,-./0123456789=\r";
  const size_t index = kFinals.find(final);
  if (index == std::string_view::npos) return std::nullopt;
  return kCharacters[index];
}

Key Ss3Key(std::string_view parameterText, char final) {
  const std::optional<std::vector<int>> parameters = Parameters(parameterText);
  if (!parameters) return kUnknownKey;
  if (std::optional<Named> key = LetterKey(final)) {
    return NamedKey(*key, LetterModifiers(*parameters));
  }
  if (std::optional<Named> key = RxvtCursorKey(final)) {
    return NamedKey(*key, Modifiers{.ctrl = true});
  }
  if (std::optional<char> c = KeypadCharacter(final)) {
    return Key{static_cast<uint8_t>(*c), 0};
  }
  return kUnknownKey;
}

// The Linux console's F1 to F5: ESC [ [ A to ESC [ [ E.
Key LinuxConsoleKey(char final) {
  if (final >= 'A' && final <= 'E') return NamedKey(FunctionKey(final - 'A' + 1), Modifiers{});
  return kUnknownKey;
}

struct Resolution {
  Key key;
  size_t consumed;
  bool overlong = false;  // the rest of the sequence is still to come
};

// What an escape sequence that ended early stands for: ESC alone is the Esc
// key, ESC [ and ESC O are Alt with that key, anything longer is unknown.
Resolution ResolveCutOff(std::string_view prefix) {
  if (prefix.size() == 1) return {Key{0x1B, 0}, 1};
  if (prefix.size() == 2) return {SpecialKey(AltScanCode(prefix[1]).value_or(scan::kUnknown)), 2};
  return {kUnknownKey, prefix.size()};
}

bool IsParameterByte(char c) {
  return c >= 0x30 && c <= 0x3F;
}
bool IsIntermediateByte(char c) {
  return c >= 0x20 && c <= 0x2F;
}
bool IsFinalByte(char c) {
  return c >= 0x40 && c <= 0x7E;
}

// For ESC [ and ESC O sequences: finds the final byte. nullopt while the
// sequence is unfinished; a cut-off resolution when a byte that cannot belong
// to it comes (that byte is then decoded on its own).
struct SequenceEnd {
  size_t final = 0;
  bool cutOff = false;
  bool overlong = false;
};

std::optional<SequenceEnd> FindSequenceEnd(std::string_view sequence, bool allowIntermediates) {
  for (size_t i = 2; i < sequence.size(); ++i) {
    const char c = sequence[i];
    // rxvt ends its shifted keys with "$", which is an intermediate byte.
    if (IsFinalByte(c) || c == '$') return SequenceEnd{i, false};
    if (IsParameterByte(c) || (allowIntermediates && IsIntermediateByte(c))) continue;
    return SequenceEnd{i, true};
  }
  if (sequence.size() >= kLongestSequence) return SequenceEnd{sequence.size(), true, true};
  return std::nullopt;
}

// The sequence starts with ESC. nullopt: wait for more bytes.
std::optional<Resolution> ResolveEscape(std::string_view sequence, bool expired) {
  if (sequence.size() < 2) {
    if (expired) return ResolveCutOff(sequence);
    return std::nullopt;
  }
  const char introducer = sequence[1];
  if (introducer != '[' && introducer != 'O') {
    if (introducer == 0x7F) return Resolution{SpecialKey(0x0E), 2};  // Alt+Backspace
    if (std::optional<uint8_t> alt = AltScanCode(introducer)) {
      return Resolution{SpecialKey(*alt), 2};
    }
    return ResolveCutOff(sequence.substr(0, 1));  // Esc, then the byte on its own
  }

  const bool linuxConsole = introducer == '[' && sequence.size() >= 3 && sequence[2] == '[';
  if (linuxConsole) {
    if (sequence.size() >= 4) {
      if (!IsFinalByte(sequence[3])) return ResolveCutOff(sequence.substr(0, 3));
      return Resolution{LinuxConsoleKey(sequence[3]), 4};
    }
    if (expired) return ResolveCutOff(sequence);
    return std::nullopt;
  }

  const std::optional<SequenceEnd> end = FindSequenceEnd(sequence, introducer == '[');
  if (!end) {
    if (expired) return ResolveCutOff(sequence);
    return std::nullopt;
  }
  if (end->overlong) return Resolution{kUnknownKey, sequence.size(), true};
  if (end->cutOff) return ResolveCutOff(sequence.substr(0, end->final));
  const std::string_view parameters = sequence.substr(2, end->final - 2);
  const char final = sequence[end->final];
  const Key key = introducer == '[' ? CsiKey(parameters, final) : Ss3Key(parameters, final);
  return Resolution{key, end->final + 1};
}

}  // namespace

void KeyDecoder::Feed(uint8_t byte) {
  pending_.push_back(static_cast<char>(byte));
  Decode(false);
}

void KeyDecoder::Feed(std::string_view bytes) {
  for (char byte : bytes) Feed(static_cast<uint8_t>(byte));
}

void KeyDecoder::Expire() {
  Decode(true);
  discardingSequence_ = false;
}

std::optional<Key> KeyDecoder::TakeKey() {
  if (ready_.empty()) return std::nullopt;
  const Key key = ready_.front();
  ready_.pop_front();
  return key;
}

void KeyDecoder::Clear() {
  pending_.clear();
  ready_.clear();
  discardingSequence_ = false;
}

// The bytes after a resolved sequence are decoded afresh, so a byte that cut
// a sequence short still counts as its own key.
void KeyDecoder::Decode(bool expired) {
  while (!pending_.empty()) {
    if (discardingSequence_) {
      DiscardSequenceByte();
      continue;
    }
    if (pending_.front() != kEsc) {
      ready_.push_back(CharacterKey(static_cast<uint8_t>(pending_.front())));
      pending_.erase(0, 1);
      continue;
    }
    const std::optional<Resolution> resolution = ResolveEscape(pending_, expired);
    if (!resolution) return;
    ready_.push_back(resolution->key);
    pending_.erase(0, resolution->consumed);
    discardingSequence_ = resolution->overlong;
  }
}

// The tail of an overlong sequence is dropped up to its final byte; a byte
// that cannot belong to it is decoded as usual.
void KeyDecoder::DiscardSequenceByte() {
  const char c = pending_.front();
  if (!IsParameterByte(c) && !IsIntermediateByte(c)) {
    discardingSequence_ = false;
    if (!IsFinalByte(c)) return;
  }
  pending_.erase(0, 1);
}

}  // namespace platform
