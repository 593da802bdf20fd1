/*
 * Builds the temporary name of a target and recognises such names again among directory entries.
 * Both directions split the path with NameStart and share the ending, but the order of the parts
 * is written out in each, so a change of shape must be made in both.
 */
#include "platform/temporary_name.h"

namespace platform {
namespace {

constexpr std::string_view kEnding = ".tmp";

size_t NameStart(const std::string& path, std::string_view separators) {
  const size_t slash = path.find_last_of(separators);
  // For "games/doom2.wad" the slash is at 5 and the name starts at 6.
  return slash == std::string::npos ? 0 : slash + 1;
}

// Takes one or more decimal digits off the front of `text`.
bool TakeDigits(std::string_view& text) {
  size_t count = 0;
  while (count < text.size() && text[count] >= '0' && text[count] <= '9') ++count;
  text.remove_prefix(count);
  return count > 0;
}

bool TakePrefix(std::string_view& text, std::string_view prefix) {
  // A text shorter than the prefix simply compares unequal, and a mismatch leaves `text`
  // untouched.
  if (text.substr(0, prefix.size()) != prefix) return false;
  text.remove_prefix(prefix.size());
  return true;
}

}  // namespace

std::string TemporaryNameBeside(const std::string& path, std::string_view separators,
                                uint64_t processId, int attempt) {
  const size_t nameStart = NameStart(path, separators);
  return path.substr(0, nameStart) + "." + path.substr(nameStart) + "." +
         std::to_string(processId) + "-" + std::to_string(attempt) + std::string(kEnding);
}

std::string DirectoryPartOf(const std::string& path, std::string_view separators) {
  return path.substr(0, NameStart(path, separators));
}

bool IsTemporaryNameOf(std::string_view entry, const std::string& path,
                       std::string_view separators) {
  // Taken as a view because substr on the string would return a temporary and leave `name`
  // dangling.
  const std::string_view whole = path;
  const std::string_view name = whole.substr(NameStart(path, separators));
  // Each step eats the front of `entry`, so the order is the name's shape; comparing the remainder
  // with the whole ending rejects trailing text.
  return !name.empty() && TakePrefix(entry, ".") && TakePrefix(entry, name) &&
         TakePrefix(entry, ".") && TakeDigits(entry) && TakePrefix(entry, "-") &&
         TakeDigits(entry) && entry == kEnding;
}

}  // namespace platform
