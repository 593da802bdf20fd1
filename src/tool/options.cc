#include "tool/options.h"

#include "core/failure_sites.h"
#include "platform/ascii.h"
#include "support/answer_line.h"
#include "support/console.h"
#include "support/error_report.h"
#include "support/numbers.h"
#include "support/version.h"
#include "tool/key_wait.h"
#include "tool/run.h"

namespace tool {
namespace {

using platform::WithoutTrailingSpaces;

std::string_view TrimSpaces(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return WithoutTrailingSpaces(text.substr(first));
}

int16_t CoverageFlag(std::string_view coveragePart) {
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

CommandChoice Failure(int errorNumber, support::FailureSite site) {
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
  support::NumberReading number = support::ReadNumber(text);
  if (number.errorNumber != 0) return Failure(number.errorNumber, sites::kCommandNumber);
  support::Int16Conversion color = support::ConvertToInt16(number.value);
  if (color.errorNumber != 0) return Failure(color.errorNumber, sites::kCommandToInt16);
  settings.camouflage = 0;
  settings.color = color.value;
  size_t space = text.find(' ');
  settings.wholeBody = space == std::string_view::npos ? 0 : CoverageFlag(text.substr(space + 1));
  return Chosen(CommandChoice::Kind::kSettings, settings);
}

void WriteHelpBlock(support::Console& console) {
  console.WriteLine("");
  console.WriteLine("Command line parameters");
  console.WriteLine("");
  console.WriteLine("R         = Reset to original colors");
  console.WriteLine("C [A|P]   = Camouflage [A]ll or [P]artial coverage");
  console.WriteLine("nnn [A|P] = set [A]ll or [P]artial to color nnn");
  console.WriteLine("");
}

bool AskYesNo(std::string_view question) {
  support::TheConsole().WriteLine(question);
  platform::Key key = WaitKey();
  return key.character == 'y' || key.character == 'Y';
}

void AskColor(RunSettings& settings) {
  support::Console& console = support::TheConsole();
  for (;;) {
    console.WriteInline("What color do you want? (0-255) ");
    std::string answer = support::ReadAnswerLine();
    double number = support::RoundDown(support::TextToNumber(answer, sites::kDialogueNumber));
    int16_t color = support::ToInt16(number, sites::kDialogueToInt16);
    if (color >= 0 && color <= 255) {
      settings.color = color;
      return;
    }
  }
}

}  // namespace

std::string NormaliseCommandTail(std::string_view tail) {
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

void EndWithVersionLine() {
  support::TheConsole().WriteLine("TINTOR2 " + std::string(support::Version()));
  EndRun(support::kStatusSuccess);
}

CommandChoice InterpretCommandText(std::string_view commandText, RunSettings settings) {
  std::string_view text = WithoutTrailingSpaces(commandText);
  if (text.empty()) return Chosen(CommandChoice::Kind::kSettings, settings);
  if (IsVersionRequest(text)) return Chosen(CommandChoice::Kind::kVersion, settings);
  if (text[0] == '?' || IsHelpSpelling(text)) return Chosen(CommandChoice::Kind::kHelp, settings);
  switch (text[0]) {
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

void ParseCommandLine(std::string_view commandText, RunSettings& settings) {
  CommandChoice choice = InterpretCommandText(commandText, settings);
  switch (choice.kind) {
    case CommandChoice::Kind::kSettings:
      settings = choice.settings;
      return;
    case CommandChoice::Kind::kFailure:
      support::StopWithError(choice.failure);
    case CommandChoice::Kind::kHelp:
      WriteHelpBlock(support::TheConsole());
      EndRun(support::kStatusSuccess);
    case CommandChoice::Kind::kVersion:
      EndWithVersionLine();
  }
}

void RunDialogue(RunSettings& settings) {
  support::Console& console = support::TheConsole();
  console.WriteLine("");
  console.WriteLine("");
  if (AskYesNo("Do you want to reset colors? (Y/N) ")) {
    settings.restore = 1;
    settings.wholeBody = 1;
    return;
  }
  if (AskYesNo("Do you want camouflage settings? (Y/N) ")) settings.camouflage = 1;
  if (settings.camouflage == 0) AskColor(settings);
  if (AskYesNo("Do you want entire body coverage? (Y/N) ")) settings.wholeBody = 1;
}

void GatherRunOptions(RunSettings& settings, std::string_view tail) {
  if (tail.empty()) {
    RunDialogue(settings);
  } else {
    ParseCommandLine(WithoutTrailingSpaces(tail), settings);
  }
}

}  // namespace tool
