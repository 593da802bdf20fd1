/*
 * Holds the rows that the command line registers and dispatches from. RunCompanion makes one
 * subcommand of each row, adding its options in order, and Dispatch calls the run function of the
 * one that was parsed. Before that call, RefuseOutputOverInputs uses the same row's options and
 * writes to compare the output with the inputs.
 */
#include "companion/apply_command.h"
#include "companion/build_command.h"
#include "companion/check_command.h"
#include "companion/command.h"
#include "companion/export_command.h"
#include "companion/info_command.h"
#include "companion/map_command.h"
#include "companion/page_command.h"
#include "companion/palette_command.h"
#include "companion/preview_command.h"

namespace companion {
namespace {

// WAD and TABLE are positional and the parser fills them in the order they are added, so kWad must
// come before kTable. An option that names a file has to stand in its row, or InputsOf will not
// compare that file with the output. The third value, true, makes -o required; build leaves it out
// because Writes::kTable falls back to the table beside the WAD.
const Command kCommands[] = {
    {"build",
     "Write a table for every player sprite pixel",
     {{Option::kWad},
      {Option::kOutput, "Table to write (default: play.dat beside WAD)"},
      {Option::kForce, "Replace an existing table (its original colours are lost)"},
      {Option::kBase}},
     Writes::kTable,
     RunBuild},
    {"check",
     "Tell whether a table fits a file",
     {{Option::kWad}, {Option::kTable}, {Option::kBase}},
     Writes::kNothing,
     RunCheck},
    {"preview",
     "Render the player sprites before and after a recolor",
     {{Option::kWad},
      {Option::kTable},
      {Option::kRecolor},
      {Option::kOutput, "PNG file to write", true},
      {Option::kScale},
      {Option::kBase},
      {Option::kPalette},
      {Option::kGame},
      {Option::kPlayers}},
     Writes::kOutput,
     RunPreview},
    {"apply",
     "Recolor the file in place, once the table is known to fit it",
     {{Option::kWad},
      {Option::kTable},
      {Option::kRecolor},
      {Option::kBase},
      {Option::kPalette},
      {Option::kGame}},
     Writes::kTableWhenUnnamed,
     RunApply},
    {"export",
     "Write the recolored player sprites as a PWAD",
     {{Option::kWad},
      {Option::kTable},
      {Option::kRecolor},
      {Option::kBase},
      {Option::kOutput, "PWAD file to write", true},
      {Option::kPalette},
      {Option::kGame}},
     Writes::kOutput,
     RunExport},
    {"map",
     "Show what a translation does, on a file's sprites if given",
     {{Option::kTranslation}},
     Writes::kNothing,
     RunMap},
    {"info",
     "Tell which game a file is taken for and audit its player sprites",
     {{Option::kWad}, {Option::kGame}},
     Writes::kNothing,
     RunInfo},
    {"palette",
     "Draw the palette as a numbered 16 x 16 chart, the player's colours marked",
     {{Option::kWad},
      {Option::kOutput, "PNG file to write", true},
      {Option::kScale},
      {Option::kPalette},
      {Option::kGame}},
     Writes::kOutput,
     RunPalette},
    {"page",
     "Write an HTML page that recolors the player sprites live in a browser",
     {{Option::kWad},
      {Option::kTable},
      {Option::kOutput, "HTML file to write", true},
      {Option::kPalette},
      {Option::kBase}},
     Writes::kOutput,
     RunPage},
};

}  // namespace

// The span views a static array, so it stays valid after the call. The rows hold vectors that are
// filled at start-up, so a static initializer in another source file must not rely on them.
std::span<const Command> Commands() {
  return kCommands;
}

}  // namespace companion
