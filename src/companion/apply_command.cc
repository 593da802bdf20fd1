#include "companion/apply_command.h"

#include "companion/build_command.h"
#include "companion/input_error.h"
#include "companion/map_option.h"
#include "companion/sprite_file.h"
#include "core/file_names.h"
#include "core/table_pass_io.h"
#include "platform/files.h"

namespace table {
namespace {

// The table from memory, the file on the disk: every byte goes straight to
// the file as the pass hands it over, in record order, as in tintor2.
class FilePassIo : public TableInMemoryIo {
 public:
  FilePassIo(std::span<const uint8_t> table, platform::FileId file)
      : TableInMemoryIo(table), file_(file) {}

  core::Result<void> WriteWad(uint64_t offset, const uint8_t* bytes, size_t size) override {
    platform::TransferResult put = platform::WriteAt(file_, offset, bytes, size);
    if (put.errorNumber != 0) return support::Failure(put.errorNumber);
    return {};
  }

 private:
  platform::FileId file_;
};

void PatchFile(const std::string& wadPath, const RecolorChoice& choice,
               const PreparedRecolor& prepared) {
  // Held against every other writer for the whole pass: two writers at once
  // would mix their records.
  platform::OpenResult opened = platform::OpenExisting(wadPath, platform::Access::kPatch);
  if (opened.busy) {
    throw InputError("cannot open " + wadPath +
                     " for writing: another program is writing it; nothing written");
  }
  if (opened.errorNumber != 0) {
    throw InputError("cannot open " + wadPath + " for writing: " +
                     support::DescribeFailure(support::Failure(opened.errorNumber)) +
                     "; nothing written");
  }
  FilePassIo io(prepared.table, opened.file);
  auto failure = RunRecolorPass(choice, prepared.base.baseOffset, prepared.palette, io);
  platform::Close(opened.file);
  if (failure) {
    throw InputError("writing " + wadPath + " stopped with " + support::DescribeFailure(*failure) +
                     ": the records before it are applied, the rest are not (apply --as R "
                     "gives the original colors back)");
  }
}

}  // namespace

int RunApply(const Arguments& request, std::ostream& out) {
  RecolorChoice choice = ChooseRecolorFor(request);
  // The colours can come back only from a table written before the file
  // changes: with none beside the file (or an empty one), build writes it.
  const std::string besidePath = TablePathFor("", request.wadPath);
  const std::optional<std::vector<uint8_t>> beside = OrThrow(ReadFileBytesIfPresent(besidePath));
  if (request.tablePath.empty() && (!beside || beside->empty())) {
    out << "No table beside " << request.wadPath << ": writing " << besidePath
        << " first, which holds the original colours that apply --as R gives back.\n";
    Arguments build = request;
    build.outputPath.clear();
    RunBuild(build, out);
  }
  PreparedRecolor prepared = PrepareRecolor(
      request, choice, OrThrow(FileWadSource::Open(request.wadPath)), Misfits::kRefused);
  if (!ReportPrepared(prepared, out)) return kStatusBadResult;
  PatchFile(request.wadPath, choice, prepared);
  out << "Patched " << request.wadPath << " with " << choice.label << ": " << prepared.changedBytes
      << " bytes changed.\n";
  ReportSuitTranslation(prepared, out);
  return kStatusFits;
}

}  // namespace table
