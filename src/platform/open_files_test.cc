#include "platform/open_files.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(OpenFiles, HandsOutFreshIdsAndForgetsRemovedFiles) {
  OpenFiles files;
  FileId first = files.Add(7);
  FileId second = files.Add(7);  // the same handle twice stays two files
  EXPECT_NE(first, second);
  EXPECT_EQ(files.HandleOf(second), 7);
  EXPECT_EQ(files.Remove(first), 7);
  EXPECT_EQ(files.Remove(first), std::nullopt);
  EXPECT_EQ(files.HandleOf(first), std::nullopt);
  EXPECT_EQ(files.Ids(), std::vector<FileId>{second});
  FileId third = files.Add(9);
  EXPECT_NE(third, first);  // an id is never reused, so a stale one finds nothing
  EXPECT_EQ(files.HandleOf(kNoFile), std::nullopt);
}

}  // namespace
}  // namespace platform
