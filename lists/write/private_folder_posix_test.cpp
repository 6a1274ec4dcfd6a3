/*
 * Checks the private edit folder, the state folder and the recovery of ended edits against the
 * real file system. A test points TMPDIR and XDG_STATE_HOME at a fixture directory, makes a
 * PrivateFolder in an inner block, plays the editor's part by writing through the folder's path,
 * and looks at the disk once the block's end has run the destructor. An edit that was killed is
 * played by a forked child that leaves through _exit, so its folder stays behind without a held
 * lock. The environment has to be set before Make or RecoverEndedEdits is called, since the
 * folders are looked up at that moment.
 */
#include "lists/write/private_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "lists/write/kept_texts.h"
#include "tests/fixture_dir.h"

namespace lists {
namespace {

// Sets an environment variable for one test, and puts back what it was.
class ScopedVariable {
 public:
  // A null value unsets the variable, while "" sets it to an empty string; the state folder test
  // needs both. The old value is copied because setenv may invalidate what getenv returned, and
  // old_ stays empty for a variable that was not set, so that the destructor can tell that from a
  // set but empty one.
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // Variables of one scope are put back in reverse order, so two objects for the same name nest:
  // the later one restores the earlier one's value, and the earlier one restores the original.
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
  // Only the pointer is held, so the name must outlive the object; a string literal does. The
  // value may be a temporary's c_str(), since setenv copies it within the constructor.
  const char* name_;
  std::optional<std::string> old_;
};

// lstat reports a link itself rather than what it points to, so a link put in a folder's place
// does not pass for a folder. The result starts zeroed and a failure is not reported apart.
struct stat StatusOf(const std::string& path) {
  struct stat status {};
  lstat(path.c_str(), &status);
  return status;
}

// ASSERT_ macros need a function returning void, and a failure here leaves only this helper, not
// the calling test. fclose is checked too, because the buffered text may be written only then.
void WriteCopy(PrivateFolder& folder, const std::string& text) {
  std::error_code error;
  std::FILE* file = folder.Create("vyroci.txt", error);
  ASSERT_NE(nullptr, file) << error.message();
  std::fputs(text.c_str(), file);
  ASSERT_EQ(0, std::fclose(file));
}

// Returns "" for an empty copy and for one that was refused alike, so state has to be looked at as
// well. OpenOwn hands over an open file only with kOwn, and the caller closes it.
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

// The first path is the name used in messages; the second is what the marker's digest is made of,
// so RecoverEndedEdits finds this folder only when given the same one. The destructor calls the
// lambda too, so notes must be declared before the folder in order to outlive it. A true result is
// an error.
std::error_code Make(PrivateFolder& folder, std::vector<std::string>* notes = nullptr) {
  return folder.Make("d/vyroci.txt", "/home/eva/d/vyroci.txt", "vyroci.txt",
                     [notes](const text::Notice& notice) {
                       if (notes != nullptr) notes->push_back(notice.what);
                     });
}

text::ContentDigest DigestOf(const std::string& bytes) {
  text::ContentDigest digest;
  digest.Add(bytes);
  return digest;
}

// EditorStarts is not called here, so at the end of the block Settle drops what the folder holds
// whatever its digest.
TEST(PrivateFolder, IsThisUsersAloneAndGoesWithAllItHolds) {
  FixtureDir dir;
  const ScopedVariable tmpdir("TMPDIR", dir.path().c_str());
  std::string path;
  {
    PrivateFolder folder;
    ASSERT_FALSE(Make(folder));
    path = folder.path();
    EXPECT_EQ(dir.path(), std::filesystem::path(path).parent_path().string());
    const struct stat status = StatusOf(path);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    // The mask 07777 drops the file type but keeps the setuid, setgid and sticky bits, so the mode
    // must be exactly 0700.
    EXPECT_EQ(0700u, status.st_mode & 07777);
    EXPECT_EQ(geteuid(), status.st_uid);
    WriteCopy(folder, "Jan\n");
    EXPECT_EQ(0600u, StatusOf(folder.PathOf("vyroci.txt")).st_mode & 07777);
    // Starts as a value other than the expected one, so that the check below passes only if
    // OpenOwn has set it.
    CopyState state = CopyState::kFailed;
    EXPECT_EQ("Jan\n", ReadCopy(folder, state));
    EXPECT_EQ(CopyState::kOwn, state);
    // The text as shown, and an empty file an editor leaves beside it, hold nothing typed.
    folder.NeedNotKeep(DigestOf("Jan\n"));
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
    ASSERT_FALSE(Make(folder));
    path = folder.path();
    // A find result of 0 means the path begins with this text. It also shows that /tmp itself was
    // accepted rather than passed over for the state folder.
    EXPECT_EQ(0u, path.find("/tmp/pripomen-"));
    WriteCopy(folder, "Eva\n");
    // After this the destructor only closes the marker: nothing is settled, removed or said.
    folder.Keep();
  }
  EXPECT_EQ("Eva\n", ReadFileBytes(path + "/vyroci.txt"));
  // The folder lies in the real /tmp, outside any fixture, and still holds the copy and the
  // marker, so the test has to remove it itself.
  std::filesystem::remove_all(path);
}

TEST(PrivateFolder, RefusesACopyThatIsNoLongerItsOwn) {
  struct Case {
    const char* why;
    // A plain function pointer, so the lambdas capture nothing and get the folder and the fixture
    // as arguments.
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
         // The object's descriptor follows the renamed folder, where the real copy still lies;
         // what changed is the path the editor writes through, and StillAtPath is what notices it.
         rename(folder.path().c_str(), dir.At("moved").c_str());
         mkdir(folder.path().c_str(), 0777);
         dir.Write(std::filesystem::path(folder.path()).filename().string() + "/vyroci.txt",
                   "Mallory\n");
       },
       false},
      {"a link to the folder itself at its path",
       [](PrivateFolder& folder, const FixtureDir& dir) {
         // Following the link would lead to the very same folder, so a check that follows links
         // could not tell the difference.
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
    // Fresh for each case, and declared before the folder, so that the folder is settled while the
    // fixture still exists.
    FixtureDir dir;
    const ScopedVariable tmpdir("TMPDIR", dir.path().c_str());
    PrivateFolder folder;
    ASSERT_FALSE(Make(folder));
    WriteCopy(folder, "Jan\n");
    c.plant(folder, dir);
    CopyState state = CopyState::kOwn;
    EXPECT_EQ("", ReadCopy(folder, state));
    EXPECT_EQ(CopyState::kReplaced, state);
  }
}

// The folder put at the path has the same name and mode as the one made, so only its identity
// tells them apart. As the editor never started, a cleanup going by path would delete other.txt;
// going by descriptor, it empties the folder now called moved.
TEST(PrivateFolder, NeverEmptiesAFolderPutInItsPlace) {
  FixtureDir dir;
  const ScopedVariable tmpdir("TMPDIR", dir.path().c_str());
  std::string path;
  {
    PrivateFolder folder;
    ASSERT_FALSE(Make(folder));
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
    // Without make the path is only worked out, so the answer is the same before the folder
    // exists, in the first round, and after it does.
    EXPECT_EQ(c.want, StateFolder(false, error));
    EXPECT_EQ(c.want, StateFolder(true, error)) << error.message();
    EXPECT_EQ(0700u, StatusOf(c.want).st_mode & 07777);
  }
  const std::string own = dir.At("state");
  // HOME is still set here, so this shows that an absolute XDG_STATE_HOME wins over it.
  const ScopedVariable state("XDG_STATE_HOME", own.c_str());
  std::error_code error;
  EXPECT_EQ(own + "/pripomen", StateFolder(true, error));
  EXPECT_TRUE(S_ISDIR(StatusOf(own + "/pripomen").st_mode));
  const ScopedVariable no_home("HOME", nullptr);
  const ScopedVariable no_state("XDG_STATE_HOME", nullptr);
  EXPECT_EQ(std::nullopt, StateFolder(false, error));
}

// With the error_code form a folder that cannot be opened gives an empty set instead of an
// exception, so an empty result does not prove that the folder exists.
std::set<std::string> NamesIn(const std::string& folder) {
  std::set<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// What the editor leaves that may hold typed bytes moves to the state folder, named by what it
// is; what holds only the text as shown, or nothing, goes; a link is removed, never followed.
TEST(PrivateFolder, MovesWhatMayHoldTypedBytesToTheStateFolder) {
  FixtureDir dir;
  const ScopedVariable tmpdir("TMPDIR", dir.At("tmp").c_str());
  const ScopedVariable state("XDG_STATE_HOME", dir.At("state").c_str());
  std::filesystem::create_directory(dir.At("tmp"));
  dir.Write("target.txt", "not the editor's");
  std::vector<std::string> notes;
  {
    PrivateFolder folder;
    ASSERT_FALSE(Make(folder, &notes));
    // These 8 bytes differ from the 4 bytes of "Jan\n" declared below as needing no keeping, so
    // the copy counts as changed and is moved.
    WriteCopy(folder, "Jan\nEva\n");
    folder.NeedNotKeep(DigestOf("Jan\n"));
    // Without this call Settle would treat everything as the tool's own and keep nothing.
    folder.EditorStarts();
    // Of these six, vyroci.txt~ matches the declared digest and 4913 is empty, so four are moved;
    // with the copy that makes five kept texts. The .save file has the same bytes as the copy and
    // is still kept, because Settle compares with the declared digests, not with files already
    // moved.
    const struct { const char* name; const char* bytes; } kLeft[] = {
        {"vyroci.txt.save", "Jan\nEva\n"},        // nano's, on a signal
        {".vyroci.txt.swp", "b0VIM 9.0 swap"},     // vim's
        {"#vyroci.txt#", "Jan\nEv"},               // an auto-save
        {"vyroci.txt~", "Jan\n"},                  // a backup of the text as shown: goes
        {"4913", ""},                               // vim's probe of the folder: empty, goes
        {"notes", "typed"},                         // anything else
    };
    for (const auto& left : kLeft) {
      dir.Write("tmp/" + std::filesystem::path(folder.path()).filename().string() + "/" +
                    left.name,
                left.bytes);
    }
    ASSERT_EQ(0, symlink(dir.At("target.txt").c_str(), folder.PathOf(".#vyroci.txt").c_str()));
  }
  EXPECT_EQ(std::set<std::string>{}, NamesIn(dir.At("tmp"))) << "the folder is gone";
  EXPECT_EQ("not the editor's", ReadFileBytes(dir.At("target.txt")));
  std::set<std::string> kept_ends;
  for (const std::string& name : NamesIn(dir.At("state/pripomen"))) {
    EXPECT_EQ(0u, name.find("vyroci.txt-")) << name;
    // Cuts off everything up to the first Z, which leaves ".txt" for the copy and "_" plus the
    // file's name for an editor's file, such as "_notes". A name without a Z would stay whole, as
    // npos + 1 is 0, and fail the comparison below.
    kept_ends.insert(name.substr(name.find('Z') + 1));
  }
  EXPECT_EQ((std::set<std::string>{".txt", "_vyroci.txt.save", "_.vyroci.txt.swp",
                                   "_#vyroci.txt#", "_notes"}),
            kept_ends);
  std::string said;
  // Joined into one text so that the order in which the files were settled does not matter; the
  // newline after each note lets a search tie its words to a note's end.
  for (const std::string& note : notes) said += note + "\n";
  EXPECT_NE(std::string::npos, said.find("vim's swap file is kept as " + dir.At("state/pripomen/")))
      << said;
  EXPECT_NE(std::string::npos, said.find("; `vim -r` reads it\n"));
  EXPECT_NE(std::string::npos, said.find("nano's emergency save of your text is kept as "));
  EXPECT_NE(std::string::npos, said.find("d/vyroci.txt is kept as it was; your text is kept in "));
  EXPECT_NE(std::string::npos, said.find("a file the editor left, notes, is kept as "));
}

// Before the editor runs, the folder holds only what the tool wrote (a copy cut short by a
// failure, say): it goes, kept nowhere, also where the tool was killed then.
TEST(PrivateFolder, KeepsNothingFromBeforeTheEditorRuns) {
  FixtureDir dir;
  const ScopedVariable tmpdir("TMPDIR", dir.At("tmp").c_str());
  const ScopedVariable state("XDG_STATE_HOME", dir.At("state").c_str());
  std::filesystem::create_directory(dir.At("tmp"));
  std::vector<std::string> notes;
  {
    PrivateFolder folder;
    ASSERT_FALSE(Make(folder, &notes));
    WriteCopy(folder, "Jan\nEv");
  }
  const pid_t child = fork();
  ASSERT_LE(0, child);
  if (child == 0) {
    auto* folder = new PrivateFolder;  // never destroyed: the process ends as if killed
    if (Make(*folder)) _exit(1);
    WriteCopy(*folder, "Jan\nEv");
    // _exit runs no destructors and flushes no stdio buffers, so the marker is readable afterwards
    // only because Make flushes it itself.
    _exit(0);
  }
  int status = 0;
  // The child must have ended before the recovery below, or its lock would still be held and its
  // folder left alone.
  ASSERT_EQ(child, waitpid(child, &status, 0));
  EXPECT_EQ(std::vector<std::string>{},
            RecoverEndedEdits("d/vyroci.txt", "/home/eva/d/vyroci.txt"));
  EXPECT_EQ(std::vector<std::string>{}, notes);
  EXPECT_EQ(std::set<std::string>{}, NamesIn(dir.At("tmp")));
  // Nothing was kept, and RecoverEndedEdits asks for the state folder without making it, so it
  // must not even exist.
  EXPECT_FALSE(std::filesystem::exists(dir.At("state/pripomen")));
}

// The folder of an edit whose process ended without its cleanup (killed) is settled by the next
// look at the same list; one whose edit still runs, or of another list, is left alone.
TEST(RecoverEndedEdits, MovesWhatAKilledEditLeftAndLeavesARunningOne) {
  FixtureDir dir;
  const ScopedVariable tmpdir("TMPDIR", dir.At("tmp").c_str());
  const ScopedVariable state("XDG_STATE_HOME", dir.At("state").c_str());
  std::filesystem::create_directory(dir.At("tmp"));
  const pid_t child = fork();
  ASSERT_LE(0, child);
  if (child == 0) {
    auto* folder = new PrivateFolder;  // never destroyed: the process ends as if killed
    if (Make(*folder)) _exit(1);
    // Written to the marker as a keep-not line, which is how the recovering process learns of it.
    // Neither the copy nor the swap file below matches it, so both are to be kept.
    folder->NeedNotKeep(DigestOf("Jan\n"));
    WriteCopy(*folder, "Jan\nEva\n");
    folder->EditorStarts();
    std::FILE* swap = std::fopen(folder->PathOf(".vyroci.txt.swp").c_str(), "w");
    std::fputs("swap", swap);
    std::fclose(swap);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  ASSERT_EQ(0, status);
  ASSERT_EQ(1u, NamesIn(dir.At("tmp")).size());
  // Made after the count above, which expects the killed edit's folder alone. Its marker names
  // this same process: if the system offers no locks, the comparison of process numbers is what
  // keeps it from being taken for ended.
  PrivateFolder running;
  ASSERT_FALSE(Make(running));
  WriteCopy(running, "Adam\n");
  // The killed edit's lock is free by now, so only the differing digest of the real path protects
  // its folder; the next call still finds it there.
  EXPECT_EQ(std::vector<std::string>{}, RecoverEndedEdits("e/vyroci.txt", "/home/eva/e/vyroci.txt"))
      << "another list's";
  const std::vector<std::string> notes =
      RecoverEndedEdits("d/vyroci.txt", "/home/eva/d/vyroci.txt");
  // One note for the folder, though two files are moved: recovery calls Settle with say_kept
  // false.
  ASSERT_EQ(1u, notes.size());
  EXPECT_NE(std::string::npos, notes[0].find("an edit of d/vyroci.txt was ended before it could "
                                             "keep your text; what it left in " +
                                             dir.At("tmp/pripomen-")))
      << notes[0];
  EXPECT_EQ(std::set<std::string>{std::filesystem::path(running.path()).filename().string()},
            NamesIn(dir.At("tmp")))
      << "the running edit's folder is left alone";
  EXPECT_EQ(2u, NamesIn(dir.At("state/pripomen")).size());
  const std::vector<KeptText> kept = KeptTextsOf("/home/eva/d/vyroci.txt");
  ASSERT_EQ(2u, kept.size());
  std::set<std::string> what;
  // editor_file is empty for the copy itself, hence the entry that begins with "=".
  for (const KeptText& text : kept) what.insert(text.editor_file + "=" + ReadFileBytes(text.path));
  EXPECT_EQ((std::set<std::string>{"=Jan\nEva\n", ".vyroci.txt.swp=swap"}), what);
  running.NeedNotKeep(DigestOf("Adam\n"));
}

// A temporary folder another user may write in is passed over for the state folder, said once.
TEST(PrivateFolder, IsMadeOnlyWhereNobodyElseWrites) {
  FixtureDir dir;
  struct Case { mode_t mode; bool used; const char* why; };
  const Case kCases[] = {
      {0700, true, "the user's own"},
      {0755, true, "the user's own, others may read"},
      {0777, false, "anyone may write, no sticky bit"},
      {0770, false, "the group may write"},
      {01777, geteuid() == 0, "sticky: only where the system owns it"},
  };
  const ScopedVariable state("XDG_STATE_HOME", dir.At("state").c_str());
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    // The mode is written in decimal, so 0700 gives tmp448 and 0777 gives tmp511; all that counts
    // is that each case has a folder of its own.
    const std::string tmp = dir.At("tmp" + std::to_string(c.mode));
    std::filesystem::create_directory(tmp);
    // Set apart from the creation because create_directory's mode is cut by the umask, which would
    // drop the very write bits under test.
    ASSERT_EQ(0, chmod(tmp.c_str(), c.mode));
    const ScopedVariable tmpdir("TMPDIR", tmp.c_str());
    std::vector<std::string> notes;
    PrivateFolder folder;
    ASSERT_FALSE(Make(folder, &notes));
    const std::string parent = std::filesystem::path(folder.path()).parent_path().string();
    EXPECT_EQ(c.used ? tmp : dir.At("state/pripomen/editing"), parent);
    EXPECT_EQ(c.used ? 0u : 1u, notes.size());
    if (!c.used) {
      EXPECT_EQ("other users may write in the temporary folder " + tmp +
                    "; the text to edit is made in " + dir.At("state/pripomen/editing") +
                    " instead",
                notes.at(0));
    }
  }
  // A folder that cannot be looked at counts as one others may write in, so Make would turn to the
  // state folder.
  EXPECT_FALSE(platform::NobodyElseWrites(dir.At("no such folder")));
}

TEST(CreatePrivateFile, MakesAFileOfThisUsersAloneAndNeverFollowsALink) {
  FixtureDir dir;
  std::error_code error;
  std::FILE* file = platform::CreatePrivateFile(dir.At("kept.txt"), error);
  ASSERT_NE(nullptr, file);
  std::fclose(file);
  EXPECT_EQ(0600u, StatusOf(dir.At("kept.txt")).st_mode & 07777);
  EXPECT_EQ(nullptr, platform::CreatePrivateFile(dir.At("kept.txt"), error));
  // The link's target does not exist: a creation that followed the link would make it, which the
  // last check would show.
  ASSERT_EQ(0, symlink(dir.At("target").c_str(), dir.At("link.txt").c_str()));
  EXPECT_EQ(nullptr, platform::CreatePrivateFile(dir.At("link.txt"), error));
  EXPECT_FALSE(std::filesystem::exists(dir.At("target")));
}

}  // namespace
}  // namespace lists
