// The error numbers a run can stop with, each with its one fixed message.
// The platform maps system refusals onto them; the error report shows the
// message of the number it stops with.
#pragma once

#include <string_view>

namespace platform::errors {

inline constexpr int kIllegalFunctionCall = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kTypeMismatch = 13;
inline constexpr int kOutOfStringSpace = 14;
inline constexpr int kDeviceFault = 25;
inline constexpr int kDeviceIoError = 57;
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEndOfFile = 62;
inline constexpr int kBadRecordNumber = 63;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kDeviceUnavailable = 68;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kDiskNotReady = 71;
inline constexpr int kDiskMediaError = 72;
inline constexpr int kAdvancedFeatureUnavailable = 73;
inline constexpr int kPathFileAccess = 75;
inline constexpr int kPathNotFound = 76;

struct ErrorText {
  int number;
  std::string_view message;
};

inline constexpr ErrorText kErrorTable[] = {
    {kIllegalFunctionCall, "Illegal function call"},
    {kOverflow, "Overflow"},
    {kOutOfMemory, "Out of memory"},
    {kTypeMismatch, "Type mismatch"},
    {kOutOfStringSpace, "Out of string space"},
    {kDeviceFault, "Device fault"},
    {kDeviceIoError, "Device I/O error"},
    {kDiskFull, "Disk full"},
    {kInputPastEndOfFile, "Input past end of file"},
    {kBadRecordNumber, "Bad record number"},
    {kTooManyFiles, "Too many files"},
    {kDeviceUnavailable, "Device unavailable"},
    {kPermissionDenied, "Permission denied"},
    {kDiskNotReady, "Disk not ready"},
    {kDiskMediaError, "Disk-media error"},
    {kAdvancedFeatureUnavailable, "Advanced feature unavailable"},
    {kPathFileAccess, "Path/File access error"},
    {kPathNotFound, "Path not found"},
};

// The message of an error number; "Unprintable error" for a number without one.
constexpr std::string_view ErrorMessage(int number) {
  for (const ErrorText& entry : kErrorTable) {
    if (entry.number == number) return entry.message;
  }
  return "Unprintable error";
}

}  // namespace platform::errors
