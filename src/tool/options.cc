/*
 * Fills the run's settings either from the command tail or by asking questions on the console.
 * GatherRunOptions chooses the way, and both write into the caller's settings, whose earlier
 * values stand where the dialogue gets a no. Help, version and failed command lines end the run
 * here, so a return means the settings are filled.
 */
#include "tool/options.h"

#include "core/failure_sites.h"
#include "core/version.h"
#include "platform/ascii.h"
#include "support/answer_line.h"
#include "support/console.h"
#include "support/error_report.h"
#include "support/number_stops.h"
#include "tool/key_wait.h"
#include "tool/run.h"

namespace tool {
namespace {

using platform::WithoutTrailingSpaces;

void WriteHelpBlock(support::Console& console) {
  console.WriteLine("");
  console.WriteLine("Command line parameters");
  console.WriteLine("");
  console.WriteLine("R         = Reset to original colors");
  console.WriteLine("C [A|P]   = Camouflage [A]ll or [P]artial coverage");
  console.WriteLine("nnn [A|P] = set [A]ll or [P]artial to color nnn");
  console.WriteLine("");
}

// Any key but y or Y counts as no, Enter included, and the question is not repeated.
bool AskYesNo(std::string_view question) {
  support::TheConsole().WriteLine(question);
  platform::Key key = WaitKey();
  return key.character == 'y' || key.character == 'Y';
}

void AskColor(core::RunSettings& settings) {
  support::Console& console = support::TheConsole();
  // Asks until the rounded number lies in 0 to 255: 256 brings the question back, and
  // settings.color stays untouched until a number is accepted.
  for (;;) {
    console.WriteInline("What color do you want? (0-255) ");
    std::string answer = support::ReadAnswerLine();
    double number = core::RoundDown(support::TextToNumber(answer, core::sites::kDialogueNumber));
    int16_t color = support::ToInt16(number, core::sites::kDialogueToInt16);
    if (color >= 0 && color <= 255) {
      settings.color = color;
      return;
    }
  }
}

}  // namespace

void EndWithVersionLine() {
  support::TheConsole().WriteLine("TINTOR2 " + std::string(core::Version()));
  EndRun(support::kStatusSuccess);
}

void ParseCommandLine(std::string_view commandText, core::RunSettings& settings) {
  core::CommandChoice choice = core::InterpretCommandText(commandText, settings);
  switch (choice.kind) {
    case core::CommandChoice::Kind::kSettings:
      settings = choice.settings;
      return;
    case core::CommandChoice::Kind::kFailure:
      // The cases from here on have no break: they rely on these calls not returning, or one would
      // run on into the next.
      support::StopWithError(choice.failure);
    case core::CommandChoice::Kind::kHelp:
      WriteHelpBlock(support::TheConsole());
      EndRun(support::kStatusSuccess);
    case core::CommandChoice::Kind::kVersion:
      EndWithVersionLine();
  }
}

void RunDialogue(core::RunSettings& settings) {
  support::Console& console = support::TheConsole();
  console.WriteLine("");
  console.WriteLine("");
  if (AskYesNo("Do you want to reset colors? (Y/N) ")) {
    settings.restore = 1;
    settings.wholeBody = 1;
    // A reset covers the whole body and takes neither camouflage nor a colour, so the other
    // questions are left out.
    return;
  }
  if (AskYesNo("Do you want camouflage settings? (Y/N) ")) settings.camouflage = 1;
  if (settings.camouflage == 0) AskColor(settings);
  if (AskYesNo("Do you want entire body coverage? (Y/N) ")) settings.wholeBody = 1;
}

void GatherRunOptions(core::RunSettings& settings, std::string_view tail) {
  // Tested before trimming: a tail of spaces alone goes to ParseCommandLine and does not start the
  // dialogue.
  if (tail.empty()) {
    RunDialogue(settings);
  } else {
    ParseCommandLine(WithoutTrailingSpaces(tail), settings);
  }
}

}  // namespace tool
