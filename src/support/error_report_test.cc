#include "support/error_report.h"

#include <gtest/gtest.h>

#include "support/console.h"

namespace support {
namespace {

class ErrorReportTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallConsole(device_); }
  void TearDown() override { InstallConsole(idle_); }

  MemoryConsoleDevice device_;
  MemoryConsoleDevice idle_;
};

TEST_F(ErrorReportTest, ReportLayoutAndStatus) {
  TheConsole().WriteInline("WORKING...");
  try {
    StopWithError(75, FailureSite{0x0C2F, 0x0507});
    FAIL() << "StopWithError returned";
  } catch (const RunEnded& ended) {
    EXPECT_EQ(ended.exitStatus, 75);
    EXPECT_EQ(ended.errorNumber, 75);
  }
  EXPECT_EQ(device_.text,
            "WORKING...\r\nPath/File access error in module TINTOR2  at address 0C2F:0507\r\n");
}

TEST_F(ErrorReportTest, LocationIsUppercaseHexWithLeadingZeros) {
  EXPECT_THROW(StopWithError(5, FailureSite{0x00AB, 0x000F}), RunEnded);
  EXPECT_EQ(device_.text, "\r\nIllegal function call in module TINTOR2  at address 00AB:000F\r\n");
}

TEST_F(ErrorReportTest, BreakStopWritesOnlyTheMark) {
  TheConsole().WriteInline("12");
  try {
    BreakStop();
  } catch (const RunEnded& ended) {
    EXPECT_EQ(ended.exitStatus, kStatusBreak);
  }
  EXPECT_EQ(device_.text, "12*Break*");
}

TEST(ErrorMessages, EveryNumberTheToolMeets) {
  const std::pair<int, const char*> messages[] = {
      {5, "Illegal function call"},   {6, "Overflow"},
      {7, "Out of memory"},           {13, "Type mismatch"},
      {14, "Out of string space"},    {25, "Device fault"},
      {57, "Device I/O error"},       {61, "Disk full"},
      {62, "Input past end of file"}, {63, "Bad record number"},
      {67, "Too many files"},         {68, "Device unavailable"},
      {70, "Permission denied"},      {71, "Disk not ready"},
      {72, "Disk-media error"},       {73, "Advanced feature unavailable"},
      {75, "Path/File access error"}, {76, "Path not found"},
      {1, "Unprintable error"},       {255, "Unprintable error"},
  };
  for (auto [number, message] : messages) EXPECT_EQ(ErrorMessage(number), message) << number;
}

}  // namespace
}  // namespace support
