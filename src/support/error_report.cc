#include "support/error_report.h"

#include <cstdio>
#include <string>

#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/terminal.h"
#include "support/console.h"

namespace support {
namespace {

struct ErrorText {
  int number;
  std::string_view message;
};

constexpr ErrorText kMessages[] = {
    {5, "Illegal function call"},   {6, "Overflow"},
    {7, "Out of memory"},           {13, "Type mismatch"},
    {14, "Out of string space"},    {25, "Device fault"},
    {57, "Device I/O error"},       {61, "Disk full"},
    {62, "Input past end of file"}, {63, "Bad record number"},
    {67, "Too many files"},         {68, "Device unavailable"},
    {70, "Permission denied"},      {71, "Disk not ready"},
    {72, "Disk-media error"},       {73, "Advanced feature unavailable"},
    {75, "Path/File access error"}, {76, "Path not found"},
};

constexpr std::string_view kModuleName = "TINTOR2 ";

std::string FormatLocation(FailureSite site) {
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

std::string_view ErrorMessage(int errorNumber) {
  for (const ErrorText& entry : kMessages) {
    if (entry.number == errorNumber) return entry.message;
  }
  return "Unprintable error";
}

void StopWithError(int errorNumber, FailureSite site) {
  Console& console = TheConsole();
  console.WriteRaw("\r\n");
  console.WriteRaw(ErrorMessage(errorNumber));
  console.WriteRaw(" in ");
  console.WriteRaw("module ");
  console.WriteRaw(kModuleName);
  console.WriteRaw(" at address ");
  console.WriteRaw(FormatLocation(site));
  console.WriteRaw("\r\n");
  platform::CloseAllFiles();
  WaitForKeyWhenPersonPresent(console);
  throw RunEnded{errorNumber, errorNumber};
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
