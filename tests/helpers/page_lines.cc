// Prints the command lines the recolor page offers for a game data file
// opened in the page for everyone, with a map: the page's own core reads the
// file slice by slice as the page's script would hand them over, so a test
// can run every line the page shows. One line each, named:
// "posix export: …", "cmd apply: …", "batch needs: …" (what apply needs
// where the page offers no apply line).
#include <iostream>
#include <string>
#include <variant>

#include "core/failure.h"
#include "core/file_names.h"
#include "core/wad_source.h"
#include "page/file_opening.h"
#include "page/page_error.h"
#include "page/page_session.h"

namespace {

int Refuse(const std::string& words) {
  std::cerr << "page_lines: " << words << "\n";
  return 1;
}

// The lines for `path` with `map`; the page's refusals are its own words.
int PrintLines(const std::string& path, const std::string& map) {
  auto file = core::FileWadSource::Open(path);
  if (!file) return Refuse(core::DescribeFailure(file.failure()));
  page::FileOpening opening(core::FileNameOf(path), file->size());
  for (;;) {
    auto next = opening.Next();
    if (auto* refused = std::get_if<page::FileOpening::Refused>(&next))
      return Refuse(refused->words);
    if (auto* data = std::get_if<page::PageData>(&next)) {
      try {
        page::PageSession session(std::move(*data));
        if (auto why = session.SetMap(map)) return Refuse(*why);
        const std::pair<const char*, page::Shell> shells[] = {{"posix", page::Shell::kPosix},
                                                              {"cmd", page::Shell::kCmd},
                                                              {"batch", page::Shell::kCmdBatch}};
        for (const auto& [name, shell] : shells) {
          const page::CommandLines lines = session.Commands(shell);
          std::cout << name << " export: " << lines.exportLine << "\n";
          if (!lines.applyLine.empty()) std::cout << name << " apply: " << lines.applyLine << "\n";
          if (!lines.applyNeeds.empty())
            std::cout << name << " needs: " << lines.applyNeeds << "\n";
        }
        return 0;
      } catch (const page::PageError& error) {
        return Refuse(error.what());
      }
    }
    for (const page::Slice& slice : std::get<page::FileOpening::Wanted>(next).slices) {
      auto bytes = file->Read(slice.offset, slice.size);
      if (!bytes) return Refuse(core::DescribeFailure(bytes.failure()));
      opening.Add(page::FileOpening::Of::kFile, slice.offset, std::move(bytes).value());
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: page_lines FILE MAP\n";
    return 2;
  }
  try {
    return PrintLines(argv[1], argv[2]);
  } catch (const std::exception& error) {
    return Refuse(error.what());
  }
}
