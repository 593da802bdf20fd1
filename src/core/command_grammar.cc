/*
 * Turns the command line into a CommandChoice. ReadCommandTail joins the arguments and has
 * NormaliseCommandTail upper-case them; InterpretCommandText then asks in turn for empty text,
 * version, help, R and C, and gives what is left to ColorArgument as a number. The spellings are
 * compared in upper case, so text must be normalised first. Settings travel by value, and a field
 * the text does not speak of keeps the caller's value.
 */
#include "core/command_grammar.h"

#include "core/failure_sites.h"
#include "core/numbers.h"
#include "platform/ascii.h"

namespace core {
namespace {

using platform::WithoutTrailingSpaces;

std::string_view TrimSpaces(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return WithoutTrailingSpaces(text.substr(first));
}

int16_t CoverageFlag(std::string_view coveragePart) {
  // Only a lone A counts: "ALL" and "P" both give 0.
  return TrimSpaces(coveragePart) == "A" ? 1 : 0;
}

// Deviation: asking for help the DOS or the Unix way must never be read as
// a colour.
bool IsHelpSpelling(std::string_view text) {
  for (std::string_view spelling : {"/?", "-?", "-H", "/H", "--HELP"}) {
    if (text == spelling) return true;
  }
  return false;
}

CommandChoice Failure(int errorNumber, FailureSite site) {
  CommandChoice choice;
  choice.kind = CommandChoice::Kind::kFailure;
  choice.failure = {errorNumber, site};
  return choice;
}

CommandChoice Chosen(CommandChoice::Kind kind, const RunSettings& settings) {
  CommandChoice choice;
  choice.kind = kind;
  choice.settings = settings;
  return choice;
}

CommandChoice ColorArgument(std::string_view text, RunSettings settings) {
  const Result<double> number = ReadNumber(text);
  if (!number) return Failure(number.failure().errorNumber, sites::kCommandNumber);
  const Result<int16_t> color = ConvertToInt16(*number);
  if (!color) return Failure(color.failure().errorNumber, sites::kCommandToInt16);
  settings.camouflage = 0;
  settings.color = *color;
  // The number was read from the whole text, but coverage starts at the first space. In "12 3 A"
  // the colour is 123, while the coverage part is "3 A", which is not A, so wholeBody is 0.
  size_t space = text.find(' ');
  settings.wholeBody =
      space == std::string_view::npos ? int16_t{0} : CoverageFlag(text.substr(space + 1));
  return Chosen(CommandChoice::Kind::kSettings, settings);
}

}  // namespace

std::string NormaliseCommandTail(std::string_view tail) {
  // The explicit length 2 keeps the NUL in the set; without it the view would end there and only
  // the carriage return would be searched for.
  size_t end = tail.find_first_of(std::string_view("\r\0", 2));
  std::string_view kept = tail.substr(0, end);
  size_t first = kept.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::string text(kept.substr(first));
  for (char& c : text) c = platform::ToAsciiUpper(c);
  return text;
}

std::string ReadCommandTail(const std::vector<std::string>& arguments) {
  std::string joined;
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) joined += ' ';
    joined += arguments[i];
  }
  return NormaliseCommandTail(joined);
}

bool IsVersionRequest(std::string_view tail) {
  return WithoutTrailingSpaces(tail) == "--VERSION";
}

CommandChoice InterpretCommandText(std::string_view commandText, RunSettings settings) {
  std::string_view text = WithoutTrailingSpaces(commandText);
  if (text.empty()) return Chosen(CommandChoice::Kind::kSettings, settings);
  if (IsVersionRequest(text)) return Chosen(CommandChoice::Kind::kVersion, settings);
  // A leading ? is help whatever follows, while the other spellings must match in full: "/?X" goes
  // on to be read as a number.
  if (text[0] == '?' || IsHelpSpelling(text)) return Chosen(CommandChoice::Kind::kHelp, settings);
  switch (text[0]) {
    // The first letter alone decides, so "RED" restores and "COLOR 5" camouflages.
    case 'R':
      settings.restore = 1;
      settings.wholeBody = 1;
      break;
    case 'C':
      settings.camouflage = 1;
      settings.wholeBody = CoverageFlag(text.substr(1));
      break;
    default:
      return ColorArgument(text, settings);
  }
  return Chosen(CommandChoice::Kind::kSettings, settings);
}

}  // namespace core
