// The tool's names (UTF-8 text) as the standard library's paths and back,
// so that a name outside the ANSI code page reaches a Windows file system as
// given. Elsewhere a name's bytes are the path's bytes.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

std::filesystem::path PathOfName(const std::string& name);
std::string NameOfPath(const std::filesystem::path& path);

}  // namespace platform
