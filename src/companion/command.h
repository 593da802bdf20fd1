// The commands of tintor2-table as one table: each names its options, which
// the command line builds its parser from, and the function that runs it,
// which the command line dispatches to. A new command is a new row.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace companion {

inline constexpr int kStatusSuccess = 0;
inline constexpr int kStatusBadResult = 1;  // check: records outside sprite pixels
inline constexpr int kStatusBadInput = 2;   // usage, unreadable or malformed input

// What the command line gives a command; each reads the fields of the
// options it names.
struct Arguments {
  std::string wadPath;
  std::string tablePath;   // empty: play.dat beside the WAD file
  std::string outputPath;  // build: the table to write (empty: as tablePath)
  std::optional<int32_t> base;
  std::optional<std::string> argument;   // --as: as tintor2 would get it, e.g. "120 A"
  std::optional<std::string> map;        // --map
  std::optional<std::string> mapFile;    // --map-file: a TRNSLATE lump's text
  std::string mapName;                   // --name: its translation (empty: the only one)
  std::vector<std::string> positionals;  // map: MAP [WAD], or [WAD] with --map-file
  bool force = false;                    // build: replace an existing table
  int scale = 3;                         // preview: pixels per sprite pixel
  std::string palettePath;               // --palette (empty: the WAD file's own)
  bool players = false;                  // preview: frame A as each player sees it
  std::string game;                      // --game: the game of a file that does not say
};

enum class Option {
  kWad,          // WAD, required
  kTable,        // [TABLE]
  kOutput,       // -o,--output FILE
  kForce,        // --force
  kRecolor,      // --as ARGUMENT, --map MAP or --map-file FILE [--name NAME]
  kTranslation,  // MAP [WAD], or --map-file FILE [--name NAME] [WAD]
  kScale,        // --scale 1-8
  kBase,         // --base N
  kPalette,      // --palette FILE
  kPlayers,      // --players
  kGame,         // --game NAME
};

struct OptionUse {
  Option option;
  std::string_view help = {};  // for -o and --force, whose meaning is the command's
  bool required = false;
  bool optionalWad = false;  // WAD may be left out (its help then says what that means)
};

// The file a command writes, besides the game data file that apply
// patches in place: the command line refuses it, before the command runs,
// when it is one of the files the command reads (command_files.h).
enum class Writes {
  kNothing,
  kOutput,            // the -o file
  kTable,             // build: the -o file, else the table beside the WAD
  kTableWhenUnnamed,  // apply: with no table named and none with records beside the
                      // WAD, the one it builds there
};

struct Command {
  std::string_view name;
  std::string_view description;
  std::vector<OptionUse> options;  // in the order the help lists them
  Writes writes;
  // Returns the exit status; CommandError escapes to the command line.
  int (*run)(const Arguments& arguments, std::ostream& out);
};

// In the order the help lists them.
std::span<const Command> Commands();

}  // namespace companion
