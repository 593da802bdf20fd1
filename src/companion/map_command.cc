/*
 * Turns the command line's map into a translation, checks that it can be resolved, and prints what
 * it does to palette indices and, given a WAD, to that file's player sprite pixels. RunMap settles
 * the arguments, the translation and the optional file first, so bad input throws before it prints
 * anything. Index ranges need no palette and get a table either way; a translation with any other
 * form of part gets one only with a file. Palette, table and pixel counts are built once in RunMap
 * and handed to the printing functions, which hold no state of their own.
 */
#include "companion/map_command.h"

#include <algorithm>

#include "companion/command_error.h"
#include "companion/map_option.h"
#include "companion/sprite_file.h"
#include "core/engine_translation.h"
#include "core/part_effect.h"
#include "core/sprite_census.h"

namespace companion {
namespace {

// Built by appending, as core::Quoted is.
std::string ColorOf(const core::Palette& palette, int index) {
  // Three bytes to an index: index 4 starts at byte 12.
  const size_t at = static_cast<size_t>(index) * 3;
  std::string text(1, '(');
  for (size_t channel = 0; channel < 3; ++channel) {
    if (channel > 0) text.push_back(',');
    // to_string writes the channel as a number, where appending the byte itself would write a
    // character.
    text.append(std::to_string(palette[at + channel]));
  }
  text.push_back(')');
  return text;
}

bool NeedsColours(const core::Translation& translation) {
  return std::any_of(
      translation.parts.begin(), translation.parts.end(),
      [](const core::TranslationPart& part) { return part.form != core::PartForm::kIndexRange; });
}

// Palette indices 0 to 255 stand for themselves when there is no file.
core::EnginePalette PaletteOrIdentity(const std::optional<SpritesAndPalette>& file) {
  // RunMap has thrown by now if the file has no palette, so the dereference needs no check here.
  if (file) return core::PrepareEnginePalette(*file->palette, std::nullopt);
  // The other members stay zeroed, which is enough since RunMap gets here without a file only when
  // every part is an index range.
  core::EnginePalette identity{};
  for (size_t i = 0; i < 256; ++i) identity.standIn[i] = static_cast<uint8_t>(i);
  return identity;
}

// Whether a part decides index 0's stand-in (its entry is where index 0 is
// written) or maps an index onto it.
bool TouchesIndexZero(const core::EngineTable& table, const core::EnginePalette& palette) {
  const uint8_t standIn = palette.standIn[0];
  if (table.decidedBy[standIn] >= 0) return true;
  for (size_t i = 0; i < 256; ++i) {
    if (table.decidedBy[i] >= 0 && table.remap[i] == standIn) return true;
  }
  return false;
}

void PrintTable(const core::EngineTable& table, const std::optional<SpritesAndPalette>& file,
                const core::EnginePalette& palette, std::ostream& out) {
  // Without a palette, index 0 stands for its stand-in, which every palette
  // makes another index.
  auto name = [&file](int index) {
    return !file && index == 0 ? std::string("index 0's stand-in") : std::to_string(index);
  };
  out << "Index -> index" << (file ? ", with their colours:" : ":") << "\n";
  int changed = 0;
  for (int i = 0; i < 256; ++i) {
    const int target = table.remap[static_cast<size_t>(i)];
    // An index mapped onto itself gets no row, even where a part decides it, so "4=4" lists
    // nothing.
    if (target == i) continue;
    ++changed;
    out << "  " << name(i);
    if (file) out << " " << ColorOf(*file->palette, i);
    out << " -> " << name(target);
    if (file) out << " " << ColorOf(*file->palette, target);
    out << "\n";
  }
  if (changed == 0) out << "  (every index stays as it is)\n";
  if (!TouchesIndexZero(table, palette)) return;
  if (file) {
    // The braces widen the byte to an int; a bare uint8_t would be streamed as a character.
    out << "Pixels of index 0 are drawn as index " << int{palette.standIn[0]}
        << ": the engine keeps index 0 for what is transparent.\n";
  } else {
    out << "Index 0's stand-in depends on the palette: the engine keeps index 0 for what is "
           "transparent and draws its pixels as another index (name a WAD to see which).\n";
  }
}

// The indices each colourised or tinted part leaves as they are, as the
// engine's loop stops before a range's last index; with the file's pixel
// counts where it is given.
void PrintLeftOut(const core::Translation& translation,
                  const std::optional<core::PixelCounts>& counts, std::ostream& out) {
  for (size_t i = 0; i < translation.parts.size(); ++i) {
    const core::TranslationPart& part = translation.parts[i];
    if (part.form != core::PartForm::kColourise && part.form != core::PartForm::kTint) continue;
    // A range may be written downwards, so the bounds are sorted for printing and counting:
    // 120:113 gives 113 and 120.
    const int low = std::min(part.first, part.last);
    const int high = std::max(part.first, part.last);
    const bool all = part.first >= part.last;  // the loop runs for none of them
    out << "Part " << i + 1 << " \"" << core::CanonicalPart(part) << "\" leaves out ";
    // A rising range leaves out its last index: 100:109 names 109. A single index, 109:109, also
    // reads as one index; 120:113 names the whole span.
    if (!all || low == high) {
      out << "index " << part.last;
    } else {
      out << "indices " << low << "-" << high;
    }
    if (counts) {
      uint64_t pixels = 0;
      // Sums what the text above names: the top index of a rising range, or the whole span when
      // the loop runs for none of it.
      for (int index = all ? low : high; index <= high; ++index) {
        pixels += (*counts)[static_cast<size_t>(index)];
      }
      out << " (" << pixels << " player sprite pixels here)";
    }
    out << ": a colourised or tinted range leaves out its last index, as the engine's does"
        << (all ? ", so one of a single index or written downwards changes nothing" : "") << ".\n";
  }
}

void PrintPartCounts(const core::Translation& translation, const core::EngineTable& table,
                     const core::EnginePalette& palette, const core::PixelCounts& counts,
                     const std::string& path, std::ostream& out) {
  // Effects are matched to parts by position, effects[i] being that of translation.parts[i].
  const std::vector<core::PartEffect> effects =
      core::PartEffects(translation, table, palette, counts);
  uint64_t changed = 0;
  // The total is the sum of the parts' own counts, so the headline agrees with the lines under it.
  for (const core::PartEffect& effect : effects) changed += effect.pixels;
  out << "Player sprite pixels of " << path << " changed: " << changed << " of "
      << core::Total(counts) << "\n";
  for (size_t i = 0; i < translation.parts.size(); ++i) {
    const core::TranslationPart& part = translation.parts[i];
    out << "  part " << i + 1 << " \"" << core::CanonicalPart(part) << "\": ";
    if (effects[i].pixels > 0) {
      out << effects[i].pixels << "\n";
    } else {
      out << "changes nothing here: " << effects[i].nothing << "\n";
    }
  }
}

}  // namespace

int RunMap(const Arguments& arguments, std::ostream& out) {
  const std::vector<std::string>& positionals = arguments.positionals;
  // How many positionals the map itself takes: with --map-file none, so a WAD would be the first;
  // otherwise one, so a WAD would be the second. This check must precede front() below, which
  // needs a non-empty list.
  const size_t mapPositionals = arguments.mapFile ? 0 : 1;
  if (positionals.size() < mapPositionals || positionals.size() > mapPositionals + 1) {
    throw CommandError(arguments.mapFile ? "map with --map-file takes at most a WAD after it"
                                         : "map takes a MAP and at most a WAD after it");
  }
  // A copy with the positionals moved into the fields that --map and the WAD path use, so the
  // shared helpers can read them. With --map-file, `map` is left as it came, and MapSourceOf still
  // refuses the two together.
  Arguments recolor = arguments;
  if (!arguments.mapFile) recolor.map = positionals.front();
  std::optional<std::string> wadPath;
  if (positionals.size() > mapPositionals) wadPath = positionals.back();
  if (wadPath) recolor.wadPath = *wadPath;
  // One of map and mapFile is set by now, so MapSourceOf gives a source. No preset is passed,
  // hence the nullopt. GameFor reads the copy, so wadPath has to be filled in before this. The
  // translation is taken out of the temporary result within this statement, and nothing refers to
  // it afterwards.
  const core::Translation translation =
      *OrThrow(core::ChooseRecolor(std::nullopt, MapSourceOf(recolor),
                                   wadPath ? GameFor(recolor) : core::UntoldGame()))
           .map;
  std::optional<SpritesAndPalette> file;
  if (wadPath) {
    file = ReadSpritesAndPalette(*wadPath, recolor);
    // PaletteOrIdentity and PrintTable dereference the palette unchecked and rely on this test.
    if (!file->palette) {
      throw CommandError(*wadPath + " has no palette (" +
                         std::string(file->game.game->paletteLump) +
                         ") to resolve the map against; name the game data file it goes with");
    }
  }

  out << "Translation: " << core::CanonicalTranslation(translation) << "\n";
  // A colour can't be matched without a palette, so the table is withheld, but the indices left
  // out follow from the ranges alone and are still told. This counts as success, not as bad input.
  if (!file && NeedsColours(translation)) {
    out << "Its colours are matched in a palette: name a WAD to see its table.\n";
    PrintLeftOut(translation, std::nullopt, out);
    return kStatusSuccess;
  }
  std::optional<core::PixelCounts> counts;
  // Set exactly when file is, which the dereference of counts below relies on.
  if (file) counts = core::CountPixels(file->sprites);
  const core::EnginePalette palette = PaletteOrIdentity(file);
  const core::EngineTable table = core::BuildEngineTable(translation, palette);
  PrintTable(table, file, palette, out);
  PrintLeftOut(translation, counts, out);
  if (file) PrintPartCounts(translation, table, palette, *counts, *wadPath, out);
  return kStatusSuccess;
}

}  // namespace companion
