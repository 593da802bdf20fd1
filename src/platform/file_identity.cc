/*
 * Compares two names by identity, requiring the first, because two empty optionals compare equal.
 */
#include "platform/file_identity.h"

namespace platform {

bool NameOneFile(const std::string& first, const std::string& second) {
  const std::optional<FileIdentity> identity = IdentityOf(first);
  return identity && identity == IdentityOf(second);
}

}  // namespace platform
