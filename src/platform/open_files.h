// The registry of the run's open files, shared by both platforms: small ids
// for the system's handles, so that every way out of a run can close them
// all. Each platform's files code is its one user.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/files.h"

namespace platform {

// A system handle as the registry stores it: a descriptor on POSIX, a HANDLE
// on Windows.
using SystemHandle = intptr_t;

class OpenFiles {
 public:
  FileId Add(SystemHandle handle);
  std::optional<SystemHandle> HandleOf(FileId file) const;
  // Takes the file out of the registry; nullopt when it was not in it.
  std::optional<SystemHandle> Remove(FileId file);
  std::vector<FileId> Ids() const;

 private:
  struct Entry {
    FileId id;
    SystemHandle handle;
  };
  std::vector<Entry> entries_;
  FileId nextId_ = 0;
};

// The process's one registry.
OpenFiles& TheOpenFiles();

}  // namespace platform
