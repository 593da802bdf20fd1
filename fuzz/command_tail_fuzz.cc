// The command tail on arbitrary bytes: what normalising leaves, and what the
// grammar makes of it, also through the form that stops the run.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "support/console.h"
#include "support/error_report.h"
#include "tool/options.h"

namespace {

using core::CommandChoice;

// The switches are int16_t, not bool, so a value other than 0 and 1 is possible and has to be
// ruled out.
bool IsFlag(int16_t value) {
  return value == 0 || value == 1;
}

// Compares the failure's number and site as well as the settings, so two choices with equal
// settings still differ when their failures do.
bool SameChoice(const CommandChoice& a, const CommandChoice& b) {
  return a.kind == b.kind && a.failure.errorNumber == b.failure.errorNumber &&
         a.failure.site.segment == b.failure.site.segment &&
         a.failure.site.offset == b.failure.site.offset && a.settings.color == b.settings.color &&
         a.settings.wholeBody == b.settings.wholeBody && a.settings.restore == b.settings.restore &&
         a.settings.camouflage == b.settings.camouflage;
}

void CheckNormalised(std::string_view tail, const std::string& text) {
  FUZZ_REQUIRE(text.size() <= tail.size());
  FUZZ_REQUIRE(text.empty() || text.front() != ' ');
  for (char c : text) {
    FUZZ_REQUIRE(!(c >= 'a' && c <= 'z'));
    FUZZ_REQUIRE(c != '\r' && c != '\0');
  }
  // Normalising must be idempotent: text that has been through it once comes out the same.
  FUZZ_REQUIRE(core::NormaliseCommandTail(text) == text);
}

void CheckChoice(const CommandChoice& choice) {
  switch (choice.kind) {
    case CommandChoice::Kind::kFailure:
      FUZZ_REQUIRE(choice.failure.errorNumber == 6 || choice.failure.errorNumber == 13);
      FUZZ_REQUIRE(choice.failure.site.segment != 0 || choice.failure.site.offset != 0);
      break;
    case CommandChoice::Kind::kSettings:
      FUZZ_REQUIRE(IsFlag(choice.settings.wholeBody) && IsFlag(choice.settings.restore) &&
                   IsFlag(choice.settings.camouflage));
      // Restoring and camouflage exclude each other.
      FUZZ_REQUIRE(!(choice.settings.restore == 1 && choice.settings.camouflage == 1));
      FUZZ_REQUIRE(choice.failure.errorNumber == 0);
      break;
    default:
      FUZZ_REQUIRE(choice.failure.errorNumber == 0);
  }
}

// The stopping form: settings taken, or the run ended as the choice says.
void CheckParseCommandLine(const std::string& text, const CommandChoice& choice) {
  // The device is static and so outlives this call and serves later inputs too. Its text must
  // therefore be cleared before each parse, or the output of an earlier input would fail the
  // checks below.
  static support::MemoryConsoleDevice device;
  support::InstallConsole(device);
  device.text.clear();
  core::RunSettings settings;
  try {
    tool::ParseCommandLine(text, settings);
    FUZZ_REQUIRE(choice.kind == CommandChoice::Kind::kSettings);
    // The rebuilt choice has a default failure, so this also requires that the interpreted choice
    // carries no failure number or site.
    FUZZ_REQUIRE(SameChoice(CommandChoice{choice.kind, settings, {}}, choice));
    FUZZ_REQUIRE(device.text.empty());
  } catch (const support::RunEnded& ended) {
    FUZZ_REQUIRE(choice.kind != CommandChoice::Kind::kSettings);
    // CheckChoice has already required number 0 for the kinds that are not failures, so those must
    // end the run with 0.
    FUZZ_REQUIRE(ended.errorNumber == choice.failure.errorNumber);
    FUZZ_REQUIRE(!device.text.empty());
  }
}

}  // namespace

// The text is normalised once, and the same text then goes through both forms of the grammar. The
// choice from InterpretCommandText is the reference that ParseCommandLine is held to.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view tail(reinterpret_cast<const char*>(data), size);
  const std::string text = core::NormaliseCommandTail(tail);
  CheckNormalised(tail, text);
  FUZZ_REQUIRE(core::ReadCommandTail({std::string(tail)}) == text);

  const CommandChoice choice = core::InterpretCommandText(text, core::RunSettings{});
  CheckChoice(choice);
  // Trailing spaces are no part of the choice.
  FUZZ_REQUIRE(SameChoice(core::InterpretCommandText(text + "   ", core::RunSettings{}), choice));
  if (!text.empty()) CheckParseCommandLine(text, choice);
  return 0;
}
