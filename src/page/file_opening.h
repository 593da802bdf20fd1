// A game data file opened in the page from the player's disk: the core says
// which slices of it to read (the header, the directory, then the lumps it
// needs), the page's script reads them, and once all are held the file
// becomes the page's data through the same readers and checks as `page WAD`.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "core/prepared_recolor.h"
#include "page/page_data.h"
#include "page/page_limits.h"
#include "page/sparse_source.h"

namespace page {

// The page's data from what GatherRecolor gathered of `file`.
core::Result<PageData> PageDataFrom(CommandInputs inputs, const core::RecolorInputs& gathered,
                                    const core::WadSource& file, std::string originWords);

// Where the original colours come from, in the page's words. `besideLooked`:
// whether the gathering looked for a table beside the file (the page for
// everyone cannot: it has only the files opened in it).
std::string OriginWords(const core::TableOrigin& origin, bool besideLooked);

// Whether `start`, a file's first bytes, begins a game data file: anything
// else opened beside an open file is taken for its pixel table.
bool StartsLikeWad(std::span<const uint8_t> start);

// The data with the pixel table `bytes`, named `name` as the disk names it,
// gathered over the same file as `export FILE NAME` gathers it; else the
// core's words for why it is not taken.
std::variant<PageData, std::string> WithTable(const PageData& data, std::string name,
                                              std::vector<uint8_t> bytes);

// The player sprites as the page's limits measure them.
std::vector<SpriteSize> SpriteSizes(const core::PlayerSprites& sprites);

// What the page refuses of a file from its directory alone, before a lump
// is read: a PWAD that export would refuse, and a player sprite lump larger
// than any picture the page draws.
core::Result<void> RequirePageDirectory(const core::Wad& directory, const core::WadSource& file);

// The PWAD the page saves for a file named as typed: in the directory the
// command is run from.
std::string OutputNameFor(const std::string& wadPath);

class FileOpening {
 public:
  // `name` as the player's disk names the file, without its folder.
  FileOpening(std::string name, uint64_t size) : name_(std::move(name)), file_(size) {}

  // A file with no palette of its own (a sprite PWAD) takes it from
  // another, such as the IWAD it is played with.
  void TakePaletteFrom(std::string name, uint64_t size);

  // Which file a slice is of: the file itself, or the palette's.
  enum class Of { kFile, kPalette };
  void Add(Of of, uint64_t offset, std::vector<uint8_t> bytes);

  struct Wanted {
    Of of = Of::kFile;
    std::vector<Slice> slices;
  };
  struct Refused {
    std::string words;
    bool needsPalette = false;  // opening a palette's file would help
  };
  // The slices still to read, the page's data, or why the file cannot open.
  std::variant<Wanted, PageData, Refused> Next() const;

 private:
  std::string name_;
  SparseSource file_;
  std::string paletteName_;
  std::optional<SparseSource> paletteFile_;
};

}  // namespace page
