#include "companion/companion.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <vector>

#include "companion/apply.h"
#include "companion/export_pwad.h"
#include "companion/file_io.h"
#include "companion/page_command.h"
#include "companion/png_writer.h"
#include "companion/recolor_choice.h"
#include "companion/sheet.h"
#include "companion/sheet_font.h"
#include "core/base_offset.h"
#include "core/input_error.h"
#include "core/memory_pass.h"
#include "core/palette.h"
#include "core/picture.h"
#include "core/table_build.h"
#include "core/table_check.h"
#include "core/wad.h"
#include "support/error_report.h"
#include "support/version.h"

namespace table {
namespace {

// A game data file in memory with everything the commands read from it.
struct LoadedWad {
  std::vector<uint8_t> bytes;  // empty unless the whole file was asked for
  Wad directory;
  PlayerSprites sprites;
  BaseChoice base;
};

// The directory and the player sprites only, read in parts: what build and
// check need, in memory that does not grow with the file.
LoadedWad LoadSprites(const std::string& path, std::optional<int32_t> base) {
  FileReader reader(path);
  auto read = [&reader](uint64_t offset, uint64_t size) { return reader.Read(offset, size); };
  LoadedWad wad;
  wad.directory = ReadWadDirectory(reader.size(), read);
  wad.sprites = DecodePlayerSprites(
      wad.directory, [&read](const Lump& lump) { return read(lump.offset, lump.size); });
  wad.base = ChooseBaseOffset(FileNameOf(path), reader.size(), base);
  return wad;
}

// The whole file as well, for a pass over its copy.
LoadedWad LoadWad(const std::string& path, std::optional<int32_t> base) {
  LoadedWad wad;
  wad.bytes = ReadFileBytes(path);
  wad.directory = ReadWadDirectory(wad.bytes);
  wad.sprites = DecodePlayerSprites(wad.bytes);
  wad.base = ChooseBaseOffset(FileNameOf(path), wad.bytes.size(), base);
  return wad;
}

// An existing table holds the colours that `tintor2 R` gives back; one built
// again from a recoloured file would hold the new colours instead.
void RefuseToReplaceTable(const std::string& tablePath) {
  std::error_code error;
  if (std::filesystem::symlink_status(tablePath, error).type() ==
      std::filesystem::file_type::not_found) {
    return;
  }
  throw InputError(tablePath +
                   " exists: it holds the original colours that tintor2 R gives back, "
                   "which a table built from a recoloured file would lose (--force replaces it)");
}

void DescribeBase(const LoadedWad& wad, std::ostream& out) {
  out << "Base offset " << wad.base.baseOffset << " (" << wad.base.reason << ")\n";
}

void ListSprites(const PlayerSprites& sprites, std::ostream& out) {
  out << "Player sprites (" << sprites.frames.size() << "):";
  for (size_t i = 0; i < sprites.frames.size(); ++i) {
    out << (i % 10 == 0 ? "\n  " : " ") << sprites.frames[i].name;
  }
  out << "\n";
}

void ReportCounts(const CheckCounts& counts, std::ostream& out) {
  out << "records: " << counts.records << "\n"
      << "skipped: " << counts.skipped << "\n"
      << "inside sprite pixels: " << counts.inside << "\n"
      << "outside: " << counts.outside << "\n"
      << "equal to original: " << counts.equal << "\n"
      << "recolored: " << counts.recolored << "\n";
  if (counts.storedZero > 0) {
    out << "stored color 0 (tintor2 stops there with error 5): " << counts.storedZero << "\n";
  }
  if (counts.trailingBytes > 0) {
    out << "the table ends in a partial record of " << counts.trailingBytes << " bytes\n";
  }
}

void AddBaseOption(CLI::App& command, std::optional<int32_t>& base) {
  command
      .add_option_function<int32_t>(
          "--base", [&base](const int32_t& value) { base = value; },
          "Base offset to use instead of the one tintor2's detection gives the file")
      ->type_name("N");
}

// --as or --map; which one must be given is for the command to say.
void AddRecolorOptions(CLI::App& command, std::optional<std::string>& argument,
                       std::optional<std::string>& map) {
  CLI::Option* as = command.add_option_function<std::string>(
      "--as", [&argument](const std::string& value) { argument = value; },
      "tintor2's argument, e.g. \"120 A\"");
  command
      .add_option_function<std::string>(
          "--map", [&map](const std::string& value) { map = value; },
          "Recolor map, e.g. red or 112:127=[255,0,0]:[64,0,0]")
      ->type_name("MAP")
      ->excludes(as);
}

// The commands that take a WAD, an optional table, a recolor and a base.
CLI::App* AddRecolorCommand(CLI::App& app, const char* name, const char* description,
                            RecolorRequest& request) {
  CLI::App* command = app.add_subcommand(name, description);
  command->add_option("WAD", request.wadPath, "Game data file")->required();
  command->add_option("TABLE", request.tablePath, "Table (default: play.dat beside WAD)");
  AddRecolorOptions(*command, request.argument, request.map);
  AddBaseOption(*command, request.base);
  return command;
}

struct Requests {
  BuildRequest build;
  CheckRequest check;
  PreviewRequest preview;
  RecolorRequest apply;
  ExportRequest exportPwad;
  PageRequest page;
};

int DispatchCommand(CLI::App& app, const Requests& requests, std::ostream& out) {
  if (app.got_subcommand("build")) return RunBuild(requests.build, out);
  if (app.got_subcommand("check")) return RunCheck(requests.check, out);
  if (app.got_subcommand("apply")) return RunApply(requests.apply, out);
  if (app.got_subcommand("export")) return RunExport(requests.exportPwad, out);
  if (app.got_subcommand("page")) return RunPage(requests.page, out);
  return RunPreview(requests.preview, out);
}

int Refuse(const std::string& why, std::ostream& out, std::ostream& err) {
  out.flush();
  err << "tintor2-table: " << why << "\n";
  return kStatusBadInput;
}

// The sheet of one pass over the file's copy in memory, whatever rule the
// pass ran, as a PNG file; `passName` says what ran, `afterTitle` heads the
// after half.
int WritePreview(const PreviewRequest& request, const LoadedWad& wad, const PreviewPass& pass,
                 const std::string& passName, const std::string& afterTitle, std::ostream& out) {
  RequirePlayerSprites(wad.sprites, request.wadPath);
  RefuseToOverwrite(request.wadPath, request.pngPath);
  SheetLabels labels;
  labels.font = SheetFont::FromFile(wad.bytes, wad.directory);
  labels.after = "after " + afterTitle;
  RgbaImage sheet =
      RenderSheet(wad.sprites, pass.after, ReadPalette(wad.bytes), labels, request.scale);
  WriteFileAtomically(request.pngPath, EncodePng(sheet));
  out << "Wrote " << request.pngPath << ": " << wad.sprites.frames.size()
      << " frames, before (left) and after " << passName << " (right)\n";
  if (pass.bytesPastEnd > 0) {
    out << pass.bytesPastEnd << " bytes would be written past the end of the file\n";
  }
  if (pass.failure) {
    out << passName << " would stop with error " << pass.failure->errorNumber << " ("
        << support::ErrorMessage(pass.failure->errorNumber)
        << "); the after images show the bytes written until then\n";
    return kStatusBadResult;
  }
  return kStatusFits;
}

// Help and version go to standard output with status 0; every refusal is one
// line on standard error that names the program, as the commands' own are.
int EndParse(const CLI::App& app, const CLI::ParseError& error, std::ostream& out,
             std::ostream& err) {
  if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
    app.exit(error, out, err);
    return kStatusFits;
  }
  std::vector<std::string> unknown = app.remaining();
  std::string what = error.get_name() == "RequiredError" && !unknown.empty()
                         ? "unknown command " + unknown.front()
                         : error.what();
  err << "tintor2-table: " << what << " (see tintor2-table --help)\n";
  return kStatusBadInput;
}

}  // namespace

int RunBuild(const BuildRequest& request, std::ostream& out) {
  std::string tablePath = TablePathFor(request.tablePath, request.wadPath);
  RefuseToOverwrite(request.wadPath, tablePath);
  if (!request.force) RefuseToReplaceTable(tablePath);
  LoadedWad wad = LoadSprites(request.wadPath, request.base);
  RequirePlayerSprites(wad.sprites, request.wadPath);
  BuiltTable built = BuildTable(wad.sprites, wad.base.baseOffset);
  WriteFileAtomically(tablePath, built.bytes);
  DescribeBase(wad, out);
  ListSprites(wad.sprites, out);
  out << "Wrote " << tablePath << ": " << built.records << " records\n"
      << "Pixels of index 255 left out: " << built.leftOut << "\n";
  return kStatusFits;
}

int RunCheck(const CheckRequest& request, std::ostream& out) {
  LoadedWad wad = LoadSprites(request.wadPath, request.base);
  std::string tablePath = TablePathFor(request.tablePath, request.wadPath);
  std::vector<uint8_t> tableBytes = ReadFileBytes(tablePath);
  CheckCounts counts = CheckTable(wad.sprites, tableBytes, wad.base.baseOffset);
  DescribeBase(wad, out);
  ReportCounts(counts, out);
  if (!counts.Fits()) {
    out << "The table does not fit " << request.wadPath << ": do not patch it with this table.\n";
    return kStatusBadResult;
  }
  out << "The table fits " << request.wadPath << ".\n";
  return kStatusFits;
}

int RunPreview(const PreviewRequest& request, std::ostream& out) {
  RecolorChoice choice = ChooseRecolor(request.argument, request.map);
  LoadedWad wad = LoadWad(request.wadPath, request.base);
  std::string tablePath = TablePathFor(request.tablePath, request.wadPath);
  std::vector<uint8_t> tableBytes = ReadFileBytes(tablePath);
  RefuseToOverwrite(tablePath, request.pngPath);
  Palette palette = choice.NeedsPalette() ? ReadPalette(wad.bytes) : Palette{};
  PreviewPass pass =
      RunRecolorInMemory(choice, wad.base.baseOffset, palette, tableBytes, wad.bytes);
  return WritePreview(request, wad, pass, choice.label, choice.title, out);
}

int RunCompanion(int argc, char** argv, std::ostream& out, std::ostream& err) {
  CLI::App app{
      "Builds, checks and previews pixel tables (play.dat) for tintor2, and recolors with them.",
      "tintor2-table"};
  app.require_subcommand(1);
  // The same command line on every platform: a name starting with "/" is a
  // path, not a Windows-style option.
  app.allow_windows_style_options(false);
  app.set_version_flag("--version", "tintor2-table " + std::string(support::Version()));

  Requests requests;
  BuildRequest& build = requests.build;
  CLI::App* buildCommand =
      app.add_subcommand("build", "Write a table for every player sprite pixel");
  buildCommand->add_option("WAD", build.wadPath, "Game data file")->required();
  buildCommand->add_option("-o,--output", build.tablePath,
                           "Table to write (default: play.dat "
                           "beside WAD)");
  buildCommand->add_flag("--force", build.force,
                         "Replace an existing table (its original colours are lost)");
  AddBaseOption(*buildCommand, build.base);

  CheckRequest& check = requests.check;
  CLI::App* checkCommand = app.add_subcommand("check", "Tell whether a table fits a file");
  checkCommand->add_option("WAD", check.wadPath, "Game data file")->required();
  checkCommand->add_option("TABLE", check.tablePath, "Table (default: play.dat beside WAD)");
  AddBaseOption(*checkCommand, check.base);

  PreviewRequest& preview = requests.preview;
  CLI::App* previewCommand =
      app.add_subcommand("preview", "Render the player sprites before and after a recolor");
  previewCommand->add_option("WAD", preview.wadPath, "Game data file")->required();
  previewCommand->add_option("TABLE", preview.tablePath, "Table (default: play.dat beside WAD)");
  AddRecolorOptions(*previewCommand, preview.argument, preview.map);
  previewCommand->add_option("-o,--output", preview.pngPath, "PNG file to write")->required();
  previewCommand->add_option("--scale", preview.scale, "Pixels per sprite pixel (default 3)")
      ->check(CLI::Range(1, 8));
  AddBaseOption(*previewCommand, preview.base);

  AddRecolorCommand(app, "apply", "Recolor the file in place, once the table is known to fit it",
                    requests.apply);
  AddRecolorCommand(app, "export", "Write the recolored player sprites as a PWAD",
                    requests.exportPwad)
      ->add_option("-o,--output", requests.exportPwad.outputPath, "PWAD file to write")
      ->required();

  PageRequest& page = requests.page;
  CLI::App* pageCommand = app.add_subcommand(
      "page", "Write an HTML page that recolors the player sprites live in a browser");
  pageCommand->add_option("WAD", page.wadPath, "Game data file")->required();
  pageCommand->add_option("TABLE", page.tablePath, "Table (default: play.dat beside WAD)");
  pageCommand->add_option("-o,--output", page.outputPath, "HTML file to write")->required();
  pageCommand->add_option("--palette", page.palettePath,
                          "File whose PLAYPAL the page draws with (default: WAD's own)");
  AddBaseOption(*pageCommand, page.base);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return EndParse(app, error, out, err);
  }
  try {
    return DispatchCommand(app, requests, out);
  } catch (const InputError& error) {
    return Refuse(error.what(), out, err);
  } catch (const std::bad_alloc&) {
    return Refuse("out of memory", out, err);
  } catch (const std::length_error&) {
    return Refuse("out of memory", out, err);
  }
}

}  // namespace table
