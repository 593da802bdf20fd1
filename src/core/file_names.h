// The names the programs derive from a path: the file name detection would
// see, and the table beside a game data file.
#pragma once

#include <string>

namespace core {

// The last component of a path, as detection would see the file's name.
std::string FileNameOf(const std::string& path);

// The file name without its extension, in the same UTF-8 as the path given.
std::string StemOf(const std::string& path);

// `tablePath`, or when it is empty the default: play.dat beside the game
// data file.
std::string TablePathFor(const std::string& tablePath, const std::string& wadPath);

}  // namespace core
