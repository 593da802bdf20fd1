/*
 * Keeps handles in the order they were added, each under an id from a counter that only moves
 * forward, and finds them by a linear search.
 */
#include "platform/open_files.h"

#include <algorithm>

namespace platform {

FileId OpenFiles::Add(SystemHandle handle) {
  entries_.push_back(Entry{nextId_, handle});
  return nextId_++;
}

std::optional<SystemHandle> OpenFiles::HandleOf(FileId file) const {
  for (const Entry& entry : entries_) {
    if (entry.id == file) return entry.handle;
  }
  return std::nullopt;
}

std::optional<SystemHandle> OpenFiles::Remove(FileId file) {
  auto found = std::find_if(entries_.begin(), entries_.end(),
                            [file](const Entry& entry) { return entry.id == file; });
  if (found == entries_.end()) return std::nullopt;
  // Copied out before the erase, which invalidates `found`. Closing the handle is left to the
  // caller.
  SystemHandle handle = found->handle;
  entries_.erase(found);
  return handle;
}

// Returns a copy, so a caller can remove files while walking it.
std::vector<FileId> OpenFiles::Ids() const {
  std::vector<FileId> ids;
  for (const Entry& entry : entries_) ids.push_back(entry.id);
  return ids;
}

OpenFiles& TheOpenFiles() {
  static OpenFiles files;
  return files;
}

}  // namespace platform
