/*
 * Ends a run by throwing RunEnded, after writing a report or the break mark where one is due. The
 * three stops close the open files before they throw, and the two that write also wait for a key
 * when a person is at the console. WriteRaw keeps their text past the fit rule, so no extra line
 * ends break it up.
 */
#include "support/error_report.h"

#include <cstdio>
#include <string>

#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/terminal.h"
#include "support/console.h"

namespace support {
namespace {

constexpr std::string_view kModuleName = "TINTOR2 ";

std::string FormatLocation(core::FailureSite site) {
  // Four hex digits, a colon, four more and the closing zero: 0C2F:0507 fills all ten bytes.
  char text[10];
  std::snprintf(text, sizeof text, "%04X:%04X", site.segment, site.offset);
  return text;
}

// The wait that lets a person read the report before the run ends. Only a key
// pressed after the prompt counts.
void WaitForKeyWhenPersonPresent(Console& console) {
  if (!console.personPresent()) return;
  console.WriteRaw("\r\n");
  console.WriteRaw("Hit any key to return to system");
  platform::PauseBriefly();
  platform::DiscardTypedAheadKeys();
  platform::ReadTerminalKey();
  console.WriteRaw("\r\n");
}

}  // namespace

void StopWithError(const core::Failure& failure) {
  Console& console = TheConsole();
  console.WriteRaw("\r\n");
  console.WriteRaw(ErrorMessage(failure.errorNumber));
  console.WriteRaw(" in ");
  console.WriteRaw("module ");
  console.WriteRaw(kModuleName);
  console.WriteRaw(" at address ");
  console.WriteRaw(FormatLocation(failure.site));
  console.WriteRaw("\r\n");
  // Files are closed before the key wait, so they don't stay open for as long as the person takes.
  platform::CloseAllFiles();
  WaitForKeyWhenPersonPresent(console);
  throw RunEnded{failure.errorNumber, failure.errorNumber};
}

void BreakStop() {
  Console& console = TheConsole();
  platform::DiscardTypedAheadKeys();
  console.WriteRaw("*Break*");
  platform::CloseAllFiles();
  WaitForKeyWhenPersonPresent(console);
  throw RunEnded{kStatusBreak, 0};
}

void EndProcess(int exitStatus) {
  platform::CloseAllFiles();
  throw RunEnded{exitStatus, 0};
}

}  // namespace support
