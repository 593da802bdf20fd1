// Which file a name reaches, as the system knows it rather than by its
// spelling: letter case, links, /proc paths, bind mounts and Windows' own
// rewriting of a name (trailing dots and spaces, the \\?\ prefix) all reach
// one identity.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct FileIdentity {
  uint64_t volume = 0;  // the device (POSIX) or volume serial number (Windows)
  uint64_t file = 0;    // the inode (POSIX) or file index (Windows)
  auto operator<=>(const FileIdentity&) const = default;
};

// The identity of the file `name` reaches now, links followed; none when it
// reaches no file (a name yet to be created). Never opens the file for
// reading or writing, so a FIFO or device is not disturbed.
std::optional<FileIdentity> IdentityOf(const std::string& name);

// True when both names reach one existing file.
bool NameOneFile(const std::string& first, const std::string& second);

}  // namespace platform
