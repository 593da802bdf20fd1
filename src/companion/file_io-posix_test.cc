#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "companion/command_error.h"
#include "companion/file_io.h"

namespace companion {
namespace {

class FileIoTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tintor2-file-io.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(directory); }

  std::string Path(const std::string& name) const { return (directory / name).string(); }

  // Every entry of the scratch directory, to see that no temporary is left.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path directory;
};

TEST_F(FileIoTest, ReplacesAFileAndKeepsItsPermissions) {
  const std::string path = Path("play.dat");
  WriteFileAtomically(path, std::vector<uint8_t>{1, 2, 3});
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  WriteFileAtomically(path, std::vector<uint8_t>{9});
  EXPECT_EQ(core::ReadFileBytes(path).value(), std::vector<uint8_t>{9});
  struct stat info;
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(Entries(), std::vector<std::string>{"play.dat"});
}

// A write that runs out of room (here the file size limit, as a full disk
// would) must leave the old table whole and no temporary file behind.
TEST_F(FileIoTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  const std::string path = Path("play.dat");
  const std::vector<uint8_t> old(100, 7);
  WriteFileAtomically(path, old);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
      WriteFileAtomically(path, std::vector<uint8_t>(5000, 1));
    } catch (const CommandError&) {
      _exit(2);
    }
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
  EXPECT_EQ(core::ReadFileBytes(path).value(), old);
  EXPECT_EQ(Entries(), std::vector<std::string>{"play.dat"});
}

// Streamed contents arrive whole; a writer that fails part way leaves the
// old file and no temporary file, and its exception goes on to the caller.
TEST_F(FileIoTest, StreamsContentsAndAWriterThatThrowsLeavesTheOldFile) {
  const std::string path = Path("out.wad");
  StreamFileAtomically(path, [](platform::ByteSink& sink) {
    sink.Write(std::vector<uint8_t>{1, 2});
    sink.Write(std::vector<uint8_t>{3});
  });
  EXPECT_EQ(core::ReadFileBytes(path), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_THROW(StreamFileAtomically(path,
                                    [](platform::ByteSink& sink) {
                                      sink.Write(std::vector<uint8_t>(4096, 9));
                                      throw CommandError("a lump could not be read");
                                    }),
               CommandError);
  EXPECT_EQ(core::ReadFileBytes(path), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(Entries(), std::vector<std::string>{"out.wad"});
}

TEST_F(FileIoTest, ReadsAFileInParts) {
  const std::string path = Path("game.wad");
  WriteFileAtomically(path, std::vector<uint8_t>{1, 2, 3, 4, 5});
  core::FileWadSource reader = core::FileWadSource::Open(path).value();
  EXPECT_EQ(reader.size(), 5u);
  EXPECT_EQ(reader.Read(3, 2), (std::vector<uint8_t>{4, 5}));
  EXPECT_EQ(reader.Read(0, 1), std::vector<uint8_t>{1});
  EXPECT_TRUE(reader.Read(5, 0).value().empty());
  EXPECT_FALSE(reader.Read(4, 2).ok());
  EXPECT_FALSE(reader.Read(6, 0).ok());
  EXPECT_FALSE(reader.Read(1, UINT64_MAX).ok());
}

// A FIFO or device is refused, not replaced by a file (as root, a rename
// would put a file where /dev/null was).
TEST_F(FileIoTest, RefusesTargetsItCannotReplace) {
  std::filesystem::create_directory(Path("folder"));
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
  for (const std::string& path : {Path("missing/play.dat"), Path("folder"), Path("fifo")}) {
    EXPECT_THROW(WriteFileAtomically(path, std::vector<uint8_t>{1}), CommandError) << path;
  }
  EXPECT_EQ(Entries(), (std::vector<std::string>{"fifo", "folder"}));
  EXPECT_EQ(std::filesystem::status(Path("fifo")).type(), std::filesystem::file_type::fifo);
  EXPECT_TRUE(std::filesystem::is_empty(Path("folder")));
}

}  // namespace
}  // namespace companion
