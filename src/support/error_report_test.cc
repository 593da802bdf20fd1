/*
 * Checks how a run ends and what error numbers say. The fixture puts a memory device behind the
 * shared console, so the stops can be run and their output read back, while the RunEnded they
 * throw carries the status. The ErrorTable tests need no console and go through the message table
 * and the mapping from system errors.
 */
#include "support/error_report.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/files.h"
#include "support/console.h"

namespace support {
namespace {

class ErrorReportTest : public ::testing::Test {
 protected:
  // InstallConsole builds a new Console, so each test of this fixture starts at column 1 with no
  // person present, and the stops don't wait for a key.
  void SetUp() override { InstallConsole(device_); }
  void TearDown() override { InstallConsole(idle_); }

  MemoryConsoleDevice device_;
  MemoryConsoleDevice idle_;
};

TEST_F(ErrorReportTest, ReportLayoutAndStatus) {
  TheConsole().WriteInline("WORKING...");
  try {
    StopWithError({75, {0x0C2F, 0x0507}});
    FAIL() << "StopWithError returned";
  } catch (const RunEnded& ended) {
    EXPECT_EQ(ended.exitStatus, 75);
    EXPECT_EQ(ended.errorNumber, 75);
  }
  // The first line end finishes the WORKING... line. Two spaces follow TINTOR2 because the module
  // name ends in one and " at address " starts with another.
  EXPECT_EQ(device_.text,
            "WORKING...\r\nPath/File access error in module TINTOR2  at address 0C2F:0507\r\n");
}

TEST_F(ErrorReportTest, LocationIsUppercaseHexWithLeadingZeros) {
  EXPECT_THROW(StopWithError({5, {0x00AB, 0x000F}}), RunEnded);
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

TEST(ErrorTable, EveryNumberHasOneMessage) {
  std::set<int> numbers;
  for (const auto& entry : platform::errors::kErrorTable) {
    EXPECT_TRUE(entry.number >= 1 && entry.number <= 255) << entry.number;
    EXPECT_TRUE(numbers.insert(entry.number).second) << entry.number << " twice";
    EXPECT_EQ(ErrorMessage(entry.number), entry.message);
    EXPECT_NE(entry.message, "Unprintable error");
  }
}

TEST(ErrorTable, NumbersWithoutAMessageAreUnprintable) {
  for (int number : {0, 1, 8, 74, 77, 255, -5}) {
    EXPECT_EQ(ErrorMessage(number), "Unprintable error") << number;
  }
}

// Every error number that a refused file operation can become has a message.
TEST(ErrorTable, CoversEveryRefusalOfThePlatformsFiles) {
  const platform::FileOperation operations[] = {
      platform::FileOperation::kOpen, platform::FileOperation::kCreate,
      platform::FileOperation::kRead, platform::FileOperation::kWrite,
      platform::FileOperation::kSeek};
  // Runs 256 codes with five operations, 1280 pairs in all, so a code the mapping doesn't single
  // out must still come out as a number with a message.
  for (int systemError = 0; systemError < 256; ++systemError) {
    for (platform::FileOperation operation : operations) {
      int number = platform::ErrorNumberFor(systemError, operation);
      EXPECT_NE(ErrorMessage(number), "Unprintable error") << systemError;
    }
  }
}

}  // namespace
}  // namespace support
