// The companion's file writes and the paths it derives; reading is the
// core's (core/wad_source.h).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/file_names.h"
#include "core/wad_source.h"
#include "platform/file_replace.h"

namespace companion {

// Puts `bytes` at `path` through a temporary file beside it, renamed into
// place only once complete and on the disk: a failure leaves the old file
// as it was and no partial file anywhere. Throws CommandError.
void WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes);
// As WriteFileAtomically, the contents streamed into the file as `writeContents` makes
// them, never held whole.
void StreamFileAtomically(const std::string& path, const platform::WriteContents& writeContents);

}  // namespace companion
