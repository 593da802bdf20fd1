#include <windows.h>

#include "platform/file_identity.h"
#include "platform/utf16-win32.h"

namespace platform {

std::optional<FileIdentity> IdentityOf(const std::string& name) {
  // Attributes only, every sharing mode allowed: another program's open is
  // neither refused nor refuses this one. Backup semantics open a directory
  // too.
  HANDLE handle = CreateFileW(win32::Utf16From(name).c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION information;
  const bool known = GetFileInformationByHandle(handle, &information) != 0;
  CloseHandle(handle);
  if (!known) return std::nullopt;
  return FileIdentity{
      information.dwVolumeSerialNumber,
      (static_cast<uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
}

}  // namespace platform
