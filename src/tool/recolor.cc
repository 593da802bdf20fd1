#include "tool/recolor.h"

#include "core/failure_sites.h"
#include "core/pixel_pass.h"
#include "platform/error_numbers.h"
#include "platform/files.h"
#include "support/console.h"
#include "support/error_report.h"

namespace tool {
namespace {

using platform::Access;

constexpr const char* kPixelTableName = "play.dat";

// The camouflage colour of the next applicable record. It lives as long as
// the program; the pass only moves it on.
int16_t camoPhase = 0;

platform::FileId OrStop(const platform::OpenResult& opened, core::FailureSite site) {
  if (opened.errorNumber != 0) support::StopWithError({opened.errorNumber, site});
  return opened.file;
}

// Deviation: a table that another process creates between the open and the
// create is not a failure; the run goes on with that file.
// True when the name turned out to be taken.
bool CreateEmptyPixelTable() {
  platform::OpenResult created = platform::CreateEmpty(kPixelTableName);
  if (created.taken) return true;
  platform::Close(OrStop(created, core::sites::kCreateTable));
  return false;
}

// Deviation: a table that is no regular file (a FIFO, a device, a link to
// nothing) or that is the game data file itself is refused at its open, as
// an open the system refuses, before anything is written: read as records
// while the pass writes it, the game data file feeds the pass its own bytes
// and grows without end, and /dev/zero never ends. The open never waits on a
// FIFO.
platform::FileId RequireOrdinaryTable(platform::FileId table, const std::string& wadFile,
                                      core::FailureSite site) {
  if (!platform::IsRegularDiskFile(table) || platform::NamesSameFile(table, wadFile)) {
    support::StopWithError({platform::errors::kPathFileAccess, site});
  }
  return table;
}

// A missing table becomes an empty one, which patches nothing.
platform::FileId OpenPixelTable(const std::string& wadFile) {
  std::string entry = platform::ResolveName(kPixelTableName);
  platform::OpenResult opened = platform::OpenExisting(entry, Access::kRead);
  if (!opened.missing) {
    return RequireOrdinaryTable(OrStop(opened, core::sites::kOpenTable), wadFile,
                                core::sites::kOpenTable);
  }
  const bool taken = CreateEmptyPixelTable();
  platform::OpenResult reopened = platform::OpenExisting(kPixelTableName, Access::kRead);
  // A name that is there for the create but leads to no file is a link to
  // nothing that the first open could not tell from a missing file: refused
  // as that open.
  if (taken && reopened.missing)
    support::StopWithError({opened.errorNumber, core::sites::kOpenTable});
  return RequireOrdinaryTable(OrStop(reopened, core::sites::kReopenTable), wadFile,
                              core::sites::kReopenTable);
}

// The pass over the table and the game data file as the run holds them open.
class OpenFilesPassIo : public core::PassIo {
 public:
  OpenFilesPassIo(platform::FileId table, platform::FileId wad) : table_(table), wad_(wad) {}

  core::Result<size_t> ReadTable(uint8_t* buffer, size_t size) override {
    platform::TransferResult read = platform::ReadNext(table_, buffer, size);
    if (read.errorNumber != 0) return core::Failure(read.errorNumber);
    return read.count;
  }
  core::Result<void> WriteWad(uint64_t offset, const uint8_t* bytes, size_t size) override {
    platform::TransferResult put = platform::WriteAt(wad_, offset, bytes, size);
    if (put.errorNumber != 0) return core::Failure(put.errorNumber);
    return {};
  }
  void ShowDot() override { support::TheConsole().WriteInline("."); }

 private:
  platform::FileId table_;
  platform::FileId wad_;
};

}  // namespace

void RecolorPixels(const core::RunSettings& settings, const DetectedWad& wad) {
  platform::FileId table = OpenPixelTable(wad.wadFile);
  // Deviation: the pass holds the file against every other writer (error 70
  // when one holds it already), so that two runs cannot mix their records.
  platform::FileId wadFile =
      OrStop(platform::OpenExisting(wad.wadFile, Access::kPatch), core::sites::kOpenWad);
  OpenFilesPassIo io(table, wadFile);
  if (core::Result<void> ran =
          core::RunPixelPass(settings, wad.keptBand, wad.baseOffset, camoPhase, io);
      !ran) {
    support::StopWithError(ran.failure());
  }
  platform::Close(wadFile);
  platform::Close(table);
}

}  // namespace tool
