// Which directory entry a file name means, written once for both platforms.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The entry spelled exactly as `name`, else the first of `entries` in byte
// order that equals it ignoring ASCII case, else `name` itself (a file yet
// to be created).
std::string ChooseEntry(std::string_view name, const std::vector<std::string>& entries);

}  // namespace platform
