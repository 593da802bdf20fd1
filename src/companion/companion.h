// The companion's three commands behind one command line. Output goes to the
// given streams so that tests can run a command and read what it printed.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "core/recolor_request.h"

namespace table {

inline constexpr int kStatusFits = 0;
inline constexpr int kStatusBadResult = 1;  // check: records outside sprite pixels
inline constexpr int kStatusBadInput = 2;   // usage, unreadable or malformed input

struct BuildRequest {
  std::string wadPath;
  std::string tablePath;  // empty: play.dat beside the WAD file
  std::optional<int32_t> base;
  bool force = false;  // replace an existing table
};

struct CheckRequest {
  std::string wadPath;
  std::string tablePath;
  std::optional<int32_t> base;
};

struct PreviewRequest : RecolorRequest {
  std::string pngPath;
  int scale = 3;
};

// Each returns the exit status; InputError escapes to the caller.
int RunBuild(const BuildRequest& request, std::ostream& out);
int RunCheck(const CheckRequest& request, std::ostream& out);
int RunPreview(const PreviewRequest& request, std::ostream& out);

// The whole command line: parsing, dispatch and the exit status.
int RunCompanion(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace table
