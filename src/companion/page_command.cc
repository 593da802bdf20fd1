#include "companion/page_command.h"

#include <zlib.h>

#include <string_view>

#include "companion/command_error.h"
#include "companion/file_io.h"
#include "companion/page_shell.h"
#include "companion/recolor_report.h"
#include "companion/sprite_file.h"
#include "core/file_names.h"
#include "core/palette.h"
#include "core/wad_source.h"
#include "page/file_opening.h"
#include "page/page_data.h"
#include "page/page_limits.h"

namespace companion {
namespace {

constexpr std::string_view kDataMarker = "<!--tintor2:data-->";

std::string Base64(std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t group = static_cast<uint32_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) group |= static_cast<uint32_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) group |= bytes[i + 2];
    for (size_t digit = 0; digit < 4; ++digit) {
      bool present = digit < 2 || i + digit - 1 < bytes.size();
      text += present ? kDigits[(group >> (18 - 6 * digit)) & 63] : '=';
    }
  }
  return text;
}

// zlib's stream, which the browser's DecompressionStream("deflate") reads:
// the wasm and the sprites come to about half their size.
std::vector<uint8_t> Compress(std::span<const uint8_t> bytes) {
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::vector<uint8_t> packed(size);
  if (compress2(packed.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    throw CommandError("out of memory");
  }
  packed.resize(size);
  return packed;
}

std::string DataScript(std::string_view id, std::span<const uint8_t> bytes) {
  return "<script type=\"application/octet-stream\" id=\"" + std::string(id) + "\">" +
         Base64(Compress(bytes)) + "</script>\n";
}

// The PWAD the page saves is export's, and the page reads no sprite lump
// larger than a picture it draws: both refused from the directory alone,
// before any lump is read.
void RequirePageDirectory(const core::WadSource& wad) {
  const core::Wad directory = OrThrow(core::ReadWadDirectory(wad));
  OrThrow(page::RequirePageDirectory(directory, wad));
}

}  // namespace

namespace {

// The page for everyone: no file inside, it opens one from the player's disk.
int WriteOpeningPage(const Arguments& request, const PageParts& embedded, std::ostream& out) {
  if (!request.tablePath.empty() || !request.palettePath.empty() || request.base)
    throw CommandError("a table, --palette and --base need the WAD they are for");
  std::string html(embedded.shell);
  html.replace(html.find(kDataMarker), kDataMarker.size(),
               DataScript("tintor2-wasm", embedded.wasm));
  WriteFileAtomically(request.outputPath,
                      {reinterpret_cast<const uint8_t*>(html.data()), html.size()});
  out << "Wrote " << request.outputPath
      << ": a page that opens a game data file from the disk; open it in a web browser.\n";
  return kStatusSuccess;
}

}  // namespace

std::optional<page::PageData> GatherPageData(const Arguments& request, std::ostream& out) {
  const core::FileWadSource wad = OrThrow(core::FileWadSource::Open(request.wadPath));
  RequirePageDirectory(wad);
  // A table that fits lands every record on a sprite pixel, so no map's
  // pass over it stops: what export would refuse is refused here.
  core::RecolorRequest recolor = RecolorRequestFor(request, nullptr, wad, core::Misfits::kRefused);
  recolor.requireSprites = [](const core::PlayerSprites& sprites) {
    return page::RequireDrawable(page::SpriteSizes(sprites));
  };
  // A gathering runs no pass, so nothing is labelled.
  const std::optional<core::RecolorInputs> inputs =
      Unrefused(core::GatherRecolor(wad, recolor), "", out);
  if (!inputs) return std::nullopt;
  ReportOriginals(inputs->origin, out);
  return OrThrow(page::PageDataFrom({SourcesOf(request), page::OutputNameFor(request.wadPath)},
                                    *inputs, wad, page::OriginWords(inputs->origin, true)));
}

int RunPage(const Arguments& request, std::ostream& out) {
  std::optional<PageParts> embedded = EmbeddedPage();
  if (!embedded) throw CommandError("built without the page (it needs emscripten at build time)");
  if (request.wadPath.empty()) return WriteOpeningPage(request, *embedded, out);
  const std::optional<page::PageData> data = GatherPageData(request, out);
  if (!data) return kStatusBadResult;
  std::string html(embedded->shell);
  html.replace(html.find(kDataMarker), kDataMarker.size(),
               DataScript("tintor2-wasm", embedded->wasm) +
                   DataScript("tintor2-data", page::EncodePageData(*data)));
  WriteFileAtomically(request.outputPath,
                      {reinterpret_cast<const uint8_t*>(html.data()), html.size()});
  out << "Wrote " << request.outputPath << ": " << data->lumps.size() << " player sprite lumps of "
      << request.wadPath << " to recolor live; open it in a web browser.\n";
  return kStatusSuccess;
}

}  // namespace companion
