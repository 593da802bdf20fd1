/*
 * Carries a run from the command tail to its exit status. RunSequence never returns: a step that
 * finishes the run or gives up ends it on the spot, and RunTool turns the support::RunEnded it
 * catches into the status handed back.
 */
#include "tool/run.h"

#include <new>

#include "core/run_settings.h"
#include "platform/error_numbers.h"
#include "support/console.h"
#include "support/error_report.h"
#include "tool/detect.h"
#include "tool/options.h"
#include "tool/recolor.h"

namespace tool {
namespace {

void WriteBanner(support::Console& console) {
  console.WriteLine("");
  console.WriteLine("TINTOR2 - recolors the player sprites of DOOM and DOOM II");
  console.WriteLine("");
  console.WriteInline("WORKING...");
}

void WriteClosingBlock(support::Console& console) {
  console.WriteLine("");
  console.WriteLine("");
  console.WriteLine("Done!");
  console.WriteLine("");
  console.WriteLine("");
}

[[noreturn]] void RunSequence(const std::vector<std::string>& arguments) {
  support::Console& console = support::TheConsole();
  core::RunSettings settings;
  std::string tail = core::ReadCommandTail(arguments);
  // Before the screen is cleared or any file is probed.
  if (core::IsVersionRequest(tail)) EndWithVersionLine();
  console.ClearScreen();
  // Comes before the options, so without game data no question is asked and no help is shown.
  DetectedWad wad = DetectGameData();
  GatherRunOptions(settings, tail);
  WriteBanner(console);
  RecolorPixels(settings, wad);
  WriteClosingBlock(console);
  EndRun(support::kStatusSuccess);
}

}  // namespace

void EndRun(int exitStatus) {
  support::EndProcess(exitStatus);
}

int RunTool(const std::vector<std::string>& arguments) {
  try {
    // The inner try keeps StopWithError inside the outer one, so a RunEnded leaving that handler
    // is still caught; a handler beside it would miss it.
    try {
      RunSequence(arguments);
    } catch (const std::bad_alloc&) {
      support::StopWithError({platform::errors::kOutOfMemory, core::kOutOfMemorySite});
    }
  } catch (const support::RunEnded& ended) {
    return ended.exitStatus;
  }
}

}  // namespace tool
