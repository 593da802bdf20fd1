#include "companion/companion.h"

#include <CLI/CLI.hpp>
#include <cstdint>
#include <functional>
#include <new>
#include <stdexcept>
#include <vector>

#include "companion/command.h"
#include "companion/command_error.h"
#include "companion/command_files.h"
#include "companion/decimal_option.h"
#include "companion/ink_image.h"
#include "core/base_offset.h"
#include "core/game_profile.h"
#include "core/version.h"

namespace companion {
namespace {

// Taken as text and read here: the parser's own conversion reads C-style
// numbers (010 as 8, 0x10 as 16, "" as 0), which would silently move a
// table's positions.
void AddDecimalOption(CLI::App& command, const std::string& name, const std::string& help,
                      int64_t low, int64_t high, const std::function<void(int64_t)>& set) {
  command
      .add_option_function<std::string>(
          name,
          [name, low, high, set](const std::string& text) {
            set(DecimalOptionValue(name, text, low, high));
          },
          help)
      ->type_name("N");
}

// --map-file and --name: a translation of a TRNSLATE lump.
void AddMapFileOptions(CLI::App& command, Arguments& arguments) {
  command
      .add_option_function<std::string>(
          "--map-file", [&arguments](const std::string& value) { arguments.mapFile = value; },
          "TRNSLATE lump text holding the translation")
      ->type_name("FILE");
  command.add_option("--name", arguments.mapName, "Translation of the --map-file to use")
      ->type_name("NAME");
}

// --as, --map or --map-file; which one must be given is for the command to
// say, and ChooseRecolorFor says it, so that the help keeps one line per
// option.
void AddRecolorOptions(CLI::App& command, Arguments& arguments) {
  CLI::Option* as = command.add_option_function<std::string>(
      "--as", [&arguments](const std::string& value) { arguments.argument = value; },
      "tintor2's argument, e.g. \"120 A\"");
  command
      .add_option_function<std::string>(
          "--map", [&arguments](const std::string& value) { arguments.map = value; },
          "Translation, e.g. red, 112:127=[255,0,0]:[64,0,0], 112:127=%[0,0,0]:[1,1,1], "
          "112:127=#[255,0,0], 112:127=@50[255,0,0]")
      ->type_name("MAP")
      ->excludes(as);
  AddMapFileOptions(command, arguments);
}

// "The game (DOOM or Heretic) …", each game the companion reads.
std::string GameHelp() {
  std::vector<std::string_view> games;
  for (const core::SpriteConventions* game : core::Games()) games.push_back(game->gameName);
  return "The game (" + core::JoinedByOr(games) +
         ") of a file whose lumps do not say, such as a sprite PWAD (default: --palette's "
         "file's, else " +
         std::string(core::UntoldGame().gameName) + ")";
}

void AddOption(CLI::App& command, const OptionUse& use, Arguments& arguments) {
  const std::string help(use.help);
  switch (use.option) {
    case Option::kWad:
      command.add_option("WAD", arguments.wadPath, use.optionalWad ? help : "Game data file")
          ->required(!use.optionalWad);
      return;
    case Option::kTable:
      command.add_option("TABLE", arguments.tablePath, "Table (default: play.dat beside WAD)");
      return;
    case Option::kOutput:
      command.add_option("-o,--output", arguments.outputPath, help)->required(use.required);
      return;
    case Option::kForce:
      command.add_flag("--force", arguments.force, help);
      return;
    case Option::kRecolor:
      AddRecolorOptions(command, arguments);
      return;
    case Option::kTranslation: {
      // Both in order: with --map-file, the one positional given is the WAD.
      auto positional = [&command, &arguments](const char* name, const char* meaning) {
        command.add_option_function<std::string>(
            name,
            [&arguments](const std::string& value) { arguments.positionals.push_back(value); },
            meaning);
      };
      positional("MAP", "Translation (unless --map-file gives it)");
      positional("WAD", "Game data file whose sprites and palette to use");
      AddMapFileOptions(command, arguments);
      return;
    }
    case Option::kScale:
      AddDecimalOption(
          command, "--scale",
          "Pixels per sprite pixel, 1 to 8 (default 3); the image may have at most " +
              std::to_string(kMaxImageSide) + " pixels a side and " +
              std::to_string(kMaxImagePixels) +
              " in all, so the more sprites a file has, the smaller the largest "
              "scale it takes",
          1, 8, [&scale = arguments.scale](int64_t value) { scale = static_cast<int>(value); });
      return;
    case Option::kBase:
      AddDecimalOption(command, "--base",
                       "Base offset to use instead of the one tintor2's detection gives the file",
                       INT32_MIN, INT32_MAX, [&base = arguments.base](int64_t value) {
                         base = static_cast<int32_t>(value);
                       });
      return;
    case Option::kPlayers:
      command.add_flag("--players", arguments.players,
                       "Show frame A of the result as each of the four players sees it, the "
                       "game's own player colours applied on top");
      return;
    case Option::kPalette:
      command.add_option("--palette", arguments.palettePath,
                         "Take the palette from this file, such as the IWAD a sprite PWAD is "
                         "played with (default: WAD's own)");
      return;
    case Option::kGame:
      command.add_option("--game", arguments.game, GameHelp());
      return;
  }
}

// Each command with the arguments its options fill.
struct Registered {
  const Command* command;
  CLI::App* parser;
  Arguments arguments;
};

int Refuse(const std::string& why, std::ostream& out, std::ostream& err) {
  out.flush();
  err << "tintor2-table: " << why << "\n";
  return kStatusBadInput;
}

// Help and version go to standard output with status 0; every refusal is one
// line on standard error that names the program, as the commands' own are.
int EndParse(const CLI::App& app, const CLI::ParseError& error, std::ostream& out,
             std::ostream& err) {
  if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
    app.exit(error, out, err);
    return kStatusSuccess;
  }
  std::vector<std::string> unknown = app.remaining();
  std::string what = error.get_name() == "RequiredError" && !unknown.empty()
                         ? "unknown command " + unknown.front()
                         : error.what();
  err << "tintor2-table: " << what << " (see tintor2-table --help)\n";
  return kStatusBadInput;
}

// The command the parser chose; only a command of the table can be chosen.
// Its output is checked against its inputs here, once for every command,
// before it reads or writes anything.
int Dispatch(const std::vector<Registered>& registered, std::ostream& out, std::ostream& err) {
  for (const Registered& entry : registered) {
    if (!entry.parser->parsed()) continue;
    RefuseOutputOverInputs(*entry.command, entry.arguments);
    return entry.command->run(entry.arguments, out);
  }
  return Refuse("no command given (see tintor2-table --help)", out, err);
}

}  // namespace

int RunCompanion(int argc, char** argv, std::ostream& out, std::ostream& err) {
  CLI::App app{
      "Builds, checks and previews pixel tables (play.dat) for tintor2, and recolors with them.",
      "tintor2-table"};
  app.require_subcommand(1);
  // The same command line on every platform: a name starting with "/" is a
  // path, not a Windows-style option.
  app.allow_windows_style_options(false);
  app.set_version_flag("--version", "tintor2-table " + std::string(core::Version()));

  // Reserved up front: the parser keeps references into the arguments.
  std::vector<Registered> registered;
  registered.reserve(Commands().size());
  for (const Command& command : Commands()) {
    Registered& entry = registered.emplace_back();
    entry.command = &command;
    entry.parser = app.add_subcommand(std::string(command.name), std::string(command.description));
    for (const OptionUse& use : command.options) AddOption(*entry.parser, use, entry.arguments);
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return EndParse(app, error, out, err);
  }
  try {
    return Dispatch(registered, out, err);
  } catch (const CommandError& error) {
    return Refuse(error.what(), out, err);
  } catch (const std::bad_alloc&) {
    return Refuse("out of memory", out, err);
  } catch (const std::length_error&) {
    return Refuse("out of memory", out, err);
  }
}

void WriteGuideForADoubleClick(std::ostream& out) {
  out << "tintor2-table runs commands typed at a prompt; started on its own it does\n"
         "nothing but show this.\n"
         "\n"
         "To recolor the marine without typing, double-click in this folder:\n"
         "  tintor2.html      the recolor page, in your browser: open your WAD there\n"
         "  export-red.cmd    writes red.wad, the player's sprites in red\n"
         "  export-blue.cmd   writes blue.wad, the same in blue\n"
         "  undo-apply.cmd    gives a recolored game file its own colours back\n"
         "\n"
         "To type commands, open cmd or Windows Terminal in this folder and type:\n"
         "  tintor2-table.exe export DOOM2.WAD --map red -o red.wad\n"
         "  tintor2-table.exe --help\n"
         "README.txt says more.\n"
         "\n";
}

}  // namespace companion
