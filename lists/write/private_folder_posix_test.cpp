#include "lists/write/private_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/fixture_dir.h"

namespace lists {
namespace {

// Sets an environment variable for one test, and puts back what it was.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

struct stat StatusOf(const std::string& path) {
  struct stat status {};
  lstat(path.c_str(), &status);
  return status;
}

void WriteCopy(PrivateFolder& folder, const std::string& text) {
  std::error_code error;
  std::FILE* file = folder.Create("vyroci.txt", error);
  ASSERT_NE(nullptr, file) << error.message();
  std::fputs(text.c_str(), file);
  ASSERT_EQ(0, std::fclose(file));
}

std::string ReadCopy(PrivateFolder& folder, CopyState& state) {
  std::FILE* file = nullptr;
  std::error_code error;
  state = folder.OpenOwn("vyroci.txt", file, error);
  std::string text;
  if (file == nullptr) return text;
  char buffer[256];
  size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, count);
  std::fclose(file);
  return text;
}

TEST(PrivateFolder, IsThisUsersAloneAndGoesWithAllItHolds) {
  FixtureDir dir;
  const ScopedVariable tmpdir("TMPDIR", dir.path().c_str());
  std::string path;
  {
    PrivateFolder folder;
    ASSERT_FALSE(folder.Make());
    path = folder.path();
    EXPECT_EQ(dir.path(), std::filesystem::path(path).parent_path().string());
    const struct stat status = StatusOf(path);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(0700u, status.st_mode & 07777);
    EXPECT_EQ(geteuid(), status.st_uid);
    WriteCopy(folder, "Jan\n");
    EXPECT_EQ(0600u, StatusOf(folder.PathOf("vyroci.txt")).st_mode & 07777);
    CopyState state = CopyState::kFailed;
    EXPECT_EQ("Jan\n", ReadCopy(folder, state));
    EXPECT_EQ(CopyState::kOwn, state);
    // What an editor leaves beside the file goes too.
    std::FILE* swap = std::fopen(folder.PathOf(".vyroci.txt.swp").c_str(), "w");
    ASSERT_NE(nullptr, swap);
    std::fclose(swap);
    std::error_code error;
    EXPECT_EQ(nullptr, folder.Create("vyroci.txt", error)) << "never a file that is there";
    EXPECT_EQ(std::errc::file_exists, error);
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(PrivateFolder, KeptStaysAndWithoutTmpdirIsInTmp) {
  const ScopedVariable tmpdir("TMPDIR", nullptr);
  std::string path;
  {
    PrivateFolder folder;
    ASSERT_FALSE(folder.Make());
    path = folder.path();
    EXPECT_EQ(0u, path.find("/tmp/pripomen-"));
    WriteCopy(folder, "Eva\n");
    folder.Keep();
  }
  EXPECT_EQ("Eva\n", ReadFileBytes(path + "/vyroci.txt"));
  std::filesystem::remove_all(path);
}

TEST(PrivateFolder, RefusesACopyThatIsNoLongerItsOwn) {
  struct Case {
    const char* why;
    void (*plant)(PrivateFolder& folder, const FixtureDir& dir);
    bool needs_root;
  };
  const Case kCases[] = {
      {"a symbolic link in the copy's place",
       [](PrivateFolder& folder, const FixtureDir& dir) {
         dir.Write("attacker.txt", "Mallory\n");
         unlink(folder.PathOf("vyroci.txt").c_str());
         symlink(dir.At("attacker.txt").c_str(), folder.PathOf("vyroci.txt").c_str());
       },
       false},
      {"a FIFO in the copy's place, which would hang a reader",
       [](PrivateFolder& folder, const FixtureDir&) {
         unlink(folder.PathOf("vyroci.txt").c_str());
         mkfifo(folder.PathOf("vyroci.txt").c_str(), 0600);
       },
       false},
      {"the folder renamed away and another put at its path",
       [](PrivateFolder& folder, const FixtureDir& dir) {
         rename(folder.path().c_str(), dir.At("moved").c_str());
         mkdir(folder.path().c_str(), 0777);
         dir.Write(std::filesystem::path(folder.path()).filename().string() + "/vyroci.txt",
                   "Mallory\n");
       },
       false},
      {"a link to the folder itself at its path",
       [](PrivateFolder& folder, const FixtureDir& dir) {
         rename(folder.path().c_str(), dir.At("moved").c_str());
         symlink(dir.At("moved").c_str(), folder.path().c_str());
       },
       false},
      {"a copy of another user's",
       [](PrivateFolder& folder, const FixtureDir&) {
         static_cast<void>(chown(folder.PathOf("vyroci.txt").c_str(), 65534, 65534));
       },
       true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    if (c.needs_root && geteuid() != 0) continue;  // only root can give a file away
    FixtureDir dir;
    const ScopedVariable tmpdir("TMPDIR", dir.path().c_str());
    PrivateFolder folder;
    ASSERT_FALSE(folder.Make());
    WriteCopy(folder, "Jan\n");
    c.plant(folder, dir);
    CopyState state = CopyState::kOwn;
    EXPECT_EQ("", ReadCopy(folder, state));
    EXPECT_EQ(CopyState::kReplaced, state);
  }
}

TEST(PrivateFolder, NeverEmptiesAFolderPutInItsPlace) {
  FixtureDir dir;
  const ScopedVariable tmpdir("TMPDIR", dir.path().c_str());
  std::string path;
  {
    PrivateFolder folder;
    ASSERT_FALSE(folder.Make());
    path = folder.path();
    rename(path.c_str(), dir.At("moved").c_str());
    ASSERT_EQ(0, mkdir(path.c_str(), 0700));
    dir.Write(std::filesystem::path(path).filename().string() + "/other.txt", "x");
  }
  EXPECT_EQ("x", ReadFileBytes(path + "/other.txt"));
}

TEST(StateFolder, FollowsTheBaseDirectoryRules) {
  FixtureDir dir;
  struct Case {
    const char* state_home;
    std::string want;
    const char* why;
  };
  const Case kCases[] = {
      {nullptr, dir.At("home/.local/state/pripomen"), "no XDG_STATE_HOME: under HOME"},
      {"", dir.At("home/.local/state/pripomen"), "an empty one is none"},
      {"relative/state", dir.At("home/.local/state/pripomen"), "a relative one is ignored"},
      {"", dir.At("home/.local/state/pripomen"), "made already: found again"},
  };
  const ScopedVariable home("HOME", dir.At("home").c_str());
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const ScopedVariable state("XDG_STATE_HOME", c.state_home);
    std::error_code error;
    EXPECT_EQ(c.want, StateFolder(false, error));
    EXPECT_EQ(c.want, StateFolder(true, error)) << error.message();
    EXPECT_EQ(0700u, StatusOf(c.want).st_mode & 07777);
  }
  const std::string own = dir.At("state");
  const ScopedVariable state("XDG_STATE_HOME", own.c_str());
  std::error_code error;
  EXPECT_EQ(own + "/pripomen", StateFolder(true, error));
  EXPECT_TRUE(S_ISDIR(StatusOf(own + "/pripomen").st_mode));
  const ScopedVariable no_home("HOME", nullptr);
  const ScopedVariable no_state("XDG_STATE_HOME", nullptr);
  EXPECT_EQ(std::nullopt, StateFolder(false, error));
}

TEST(CreatePrivateFile, MakesAFileOfThisUsersAloneAndNeverFollowsALink) {
  FixtureDir dir;
  std::error_code error;
  std::FILE* file = platform::CreatePrivateFile(dir.At("kept.txt"), error);
  ASSERT_NE(nullptr, file);
  std::fclose(file);
  EXPECT_EQ(0600u, StatusOf(dir.At("kept.txt")).st_mode & 07777);
  EXPECT_EQ(nullptr, platform::CreatePrivateFile(dir.At("kept.txt"), error));
  ASSERT_EQ(0, symlink(dir.At("target").c_str(), dir.At("link.txt").c_str()));
  EXPECT_EQ(nullptr, platform::CreatePrivateFile(dir.At("link.txt"), error));
  EXPECT_FALSE(std::filesystem::exists(dir.At("target")));
}

}  // namespace
}  // namespace lists
