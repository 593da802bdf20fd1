#include "companion/apply_command.h"

#include "companion/build_command.h"
#include "companion/command_error.h"
#include "companion/map_option.h"
#include "companion/recolor_report.h"
#include "companion/sprite_file.h"
#include "core/file_names.h"
#include "core/table_pass_io.h"
#include "platform/files.h"

namespace companion {
namespace {

// The game data file, open from the check to the last write: the file
// checked is the file written, whatever becomes of its name meanwhile.
class PatchedFile {
 public:
  explicit PatchedFile(const std::string& path) {
    // Held against every other writer from the check to the last write: two
    // writers at once would mix their records.
    platform::OpenResult opened = platform::OpenExisting(path, platform::Access::kReadAndPatch);
    if (opened.busy) {
      throw CommandError("cannot open " + path +
                         " for writing: another program is writing it; nothing written");
    }
    if (opened.errorNumber != 0) {
      throw CommandError("cannot open " + path + " for writing: " +
                         core::DescribeFailure(core::Failure(opened.errorNumber)) +
                         "; nothing written");
    }
    file_ = opened.file;
  }
  ~PatchedFile() { platform::Close(file_); }
  PatchedFile(const PatchedFile&) = delete;
  PatchedFile& operator=(const PatchedFile&) = delete;

  platform::FileId id() const { return file_; }

 private:
  platform::FileId file_ = platform::kNoFile;
};

constexpr char kNothingWritten[] = "nothing written";
constexpr char kPrefixWritten[] =
    "the records before it are applied, the rest are not (apply --as R gives the original "
    "colors back)";

// The table from memory, the file on the disk: every byte goes straight to
// the file as the pass hands it over, in record order, as in tintor2. Each
// write first finds the file as long as the check saw it, so none lands past
// its end when another program has cut it short meanwhile.
class GuardedPatchIo : public core::TableInMemoryIo {
 public:
  GuardedPatchIo(std::span<const uint8_t> table, const PatchedFile& file,
                 const core::OpenFileWadSource& wad)
      : core::TableInMemoryIo(table), file_(file), wad_(wad) {}

  core::Result<void> WriteWad(uint64_t offset, const uint8_t* bytes, size_t size) override {
    const char* written = anyWritten_ ? kPrefixWritten : kNothingWritten;
    if (core::Result<void> same = wad_.RequireUnchangedSize(written); !same) return same;
    // The check placed every write inside a sprite lump; this only guards it.
    if (offset > wad_.size() || size > wad_.size() - offset) {
      return core::Failure::Message(std::to_string(size) + " bytes at " + std::to_string(offset) +
                                    " would lie past the end of the file; " + written);
    }
    anyWritten_ = true;
    platform::TransferResult put = platform::WriteAt(file_.id(), offset, bytes, size);
    if (put.errorNumber != 0) return core::Failure(put.errorNumber);
    return {};
  }

 private:
  const PatchedFile& file_;
  const core::OpenFileWadSource& wad_;
  bool anyWritten_ = false;
};

void PatchFile(const std::string& wadPath, const PatchedFile& file,
               const core::OpenFileWadSource& wad, const core::RecolorChoice& choice,
               const core::RecolorInputs& inputs) {
  GuardedPatchIo io(inputs.pass.table, file, wad);
  core::Result<void> ran =
      core::RunRecolorPass(choice, inputs.origin.base.baseOffset, inputs.pass.palette, io);
  if (ran) return;
  // A write refused before it reached the file says so in its own words,
  // what was written included; the system's refusal is only a number.
  if (ran.failure().errorNumber == 0) throw CommandError(ran.failure());
  throw CommandError("writing " + wadPath + " stopped with " +
                     core::DescribeFailure(ran.failure()) + ": " + kPrefixWritten);
}

}  // namespace

int RunApply(const Arguments& request, std::ostream& out) {
  core::RecolorChoice choice = ChooseRecolorFor(request);
  // The colours can come back only from a table written before the file
  // changes: with none beside the file (or an empty one), build writes it.
  const std::string besidePath = core::TablePathFor("", request.wadPath);
  const std::optional<std::vector<uint8_t>> beside =
      OrThrow(core::ReadFileBytesIfPresent(besidePath));
  if (request.tablePath.empty() && (!beside || beside->empty())) {
    Arguments build = request;
    build.outputPath.clear();
    // Said only once the table is sure to be written: build refuses first.
    const PlannedTable table = PlanTable(build);
    out << "No table beside " << request.wadPath << ": writing " << besidePath
        << " first, which holds the original colours that apply --as R gives back.\n";
    WriteTable(table, out);
  }
  const PatchedFile file(request.wadPath);
  const core::OpenFileWadSource wad =
      OrThrow(core::OpenFileWadSource::Over(file.id(), request.wadPath));
  const std::optional<Recolored> recolor =
      PrepareRecolor(request, choice, wad, core::Misfits::kRefused, out);
  if (!recolor) return kStatusBadResult;
  const auto& [inputs, prepared] = *recolor;
  out << NotTintor2sFile(inputs, choice);
  PatchFile(request.wadPath, file, wad, choice, inputs);
  out << "Patched " << request.wadPath << " with " << RecolorLabel(request) << ": "
      << core::CountChangedBytes(inputs.pass, prepared) << " bytes changed.\n";
  ReportSuitTranslation(inputs, prepared, out);
  return kStatusSuccess;
}

}  // namespace companion
