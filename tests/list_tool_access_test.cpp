// The built pripomen-list among other users: a folder's default ACL, a link planted in a sticky
// folder anyone may write, a folder a group shares, and a list its owner made read-only. Users
// other than nobody need no account: setpriv takes any number.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/fixture_dir.h"
#include "tests/list_tool.h"
#include "tests/lists.h"

namespace {

const std::string kJan = Anniversary("Jan Nov\xA0k", "01.05.60", "24.06.00");
const std::string kJanText = Typed("Jan Nov\u00E1k", "01.05.60", "24.06.00") + "\n";
const std::string kEvaText = Born("Eva", "17.03.2005") + "\n";

struct User {
  unsigned uid;
  unsigned gid;
};
constexpr User kUser = {1002, 1002};    // who runs the tool
constexpr User kOther = {1003, 1003};   // someone who must not get in
constexpr User kMember = {1004, 1005};  // shares group 1005 with kGroupWriter
constexpr User kGroupWriter = {1006, 1005};

std::string As(User user) {
  return "setpriv --reuid=" + std::to_string(user.uid) + " --regid=" + std::to_string(user.gid) +
         " --clear-groups ";
}

int Sh(const std::string& command) { return std::system(command.c_str()); }

bool CanRead(User user, const std::string& path) {
  return Sh(As(user) + "cat '" + path + "' >/dev/null 2>&1") == 0;
}

bool CanWrite(User user, const std::string& path) {
  return Sh(As(user) + "sh -c 'exec 3>>\"$0\"' '" + path + "' 2>/dev/null") == 0;
}

// The file's access list as getfacl tells it, numbers for names; "" where none can be read.
std::string AclOf(const std::string& path) {
  std::string acl;
  if (FILE* pipe = popen(("getfacl -cnp '" + path + "' 2>/dev/null").c_str(), "r")) {
    char buffer[256];
    for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) acl.append(buffer, got);
    pclose(pipe);
  }
  return acl;
}

unsigned ModeOf(const std::string& path) {
  struct stat status;
  return lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

class Access : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "other users' files need root to make";
    if (Sh("command -v setpriv >/dev/null") != 0) GTEST_SKIP() << "no setpriv here";
    tool_ = CopyForAnyUser(PRIPOMEN_LIST_BINARY);
    dir_.Write("new.txt", kJanText + kEvaText);
    chmod(dir_.At("new.txt").c_str(), 0644);
  }

  // A folder of the user's own, only theirs.
  std::string OwnFolder(const std::string& name, User user, unsigned mode = 0700) {
    const std::string path = dir_.At(name);
    std::filesystem::create_directory(path);
    EXPECT_EQ(0, chown(path.c_str(), user.uid, user.gid));
    EXPECT_EQ(0, chmod(path.c_str(), mode));
    return path;
  }

  // pripomen-list as user, with a temporary and a state folder of theirs; an edit's editor
  // adds a line.
  ToolLaunch Launch(User user, std::vector<std::string> args, bool czech = false) {
    const std::string id = std::to_string(user.uid);
    const std::string wrapper = dir_.At("as-" + id + ".sh");
    dir_.Write("as-" + id + ".sh", "#!/bin/sh\nexec " + As(user) + tool_ + " \"$@\"\n");
    chmod(wrapper.c_str(), 0755);
    dir_.Write("editor.sh", "#!/bin/sh\nprintf '" + kEvaText.substr(0, kEvaText.size() - 1) +
                                "\\n' >> \"$1\"\n");
    chmod(dir_.At("editor.sh").c_str(), 0755);
    const std::string temporary = "tmp-" + id;
    const std::string state = "state-" + id;
    if (!std::filesystem::exists(dir_.At(temporary))) OwnFolder(temporary, user);
    if (!std::filesystem::exists(dir_.At(state))) OwnFolder(state, user);
    ToolLaunch launch;
    launch.binary = wrapper;
    launch.args = std::move(args);
    launch.env = {{"TMPDIR", dir_.At(temporary)},
                  {"XDG_STATE_HOME", dir_.At(state)},
                  {"HOME", dir_.At(state)},
                  {"EDITOR", dir_.At("editor.sh")},
                  {"LANGUAGE", ""},
                  {"LC_ALL", ""},
                  {"LANG", czech ? "cs_CZ.UTF-8" : "en_US.UTF-8"}};
    return launch;
  }

  FixtureDir dir_;
  std::string tool_;
};

// A folder's default ACL names someone the list never let in: the new list has exactly the old
// one's access, so they still cannot read it; an ACL the old list had of its own is kept.
TEST_F(Access, AFoldersDefaultAclLetsNobodyIntoTheNewList) {
  struct Case {
    const char* why;
    bool edit;
    const char* own_acl;  // setfacl -m on the old list, or ""
  };
  const Case kCases[] = {
      {"import -o, a list without an ACL", false, ""},
      {"edit, a list without an ACL", true, ""},
      {"import -o, a list with an ACL of its own", false, "u:1004:r--"},
      {"edit, a list with an ACL of its own", true, "u:1004:r--"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    std::filesystem::remove_all(dir_.At("lists"));
    const std::string folder = OwnFolder("lists", kUser, 0755);
    if (Sh("setfacl -d -m u:1003:rw- '" + folder + "' 2>/dev/null") != 0) {
      GTEST_SKIP() << "the file system here has no ACLs";
    }
    const std::string list = folder + "/vyroci.txt";
    std::FILE* made = std::fopen(list.c_str(), "wb");
    ASSERT_NE(nullptr, made);
    std::fputs(DosText({kJan}).c_str(), made);
    std::fclose(made);
    // Made before the default ACL's entries could reach it: none of them.
    ASSERT_EQ(0, Sh("setfacl -b '" + list + "'"));
    ASSERT_EQ(0, chown(list.c_str(), kUser.uid, kUser.gid));
    ASSERT_EQ(0, chmod(list.c_str(), 0640));
    if (*c.own_acl != '\0') {
      ASSERT_EQ(0, Sh("setfacl -m " + std::string(c.own_acl) + " " + list));
    }
    const std::string acl = AclOf(list);
    ASSERT_EQ(std::string::npos, acl.find("user:1003:")) << acl;
    ASSERT_FALSE(CanRead(kOther, list));

    const ToolOutcome outcome = RunTool(
        Launch(kUser, c.edit ? std::vector<std::string>{"edit", list}
                             : std::vector<std::string>{"import", dir_.At("new.txt"), "-o", list}));
    EXPECT_EQ(0, outcome.status) << outcome.err;
    EXPECT_NE(std::string::npos, ReadFileBytes(list).find("Eva")) << "the list was written";
    EXPECT_EQ(acl, AclOf(list)) << "the old list's access, exactly";
    EXPECT_EQ(0640u, ModeOf(list));
    EXPECT_FALSE(CanRead(kOther, list));
    EXPECT_FALSE(CanRead(kOther, list + "~"));
    if (*c.own_acl != '\0') {
      EXPECT_TRUE(CanRead(kMember, list)) << "the old list's own entry is kept";
    }
  }
}

// A link another user planted in a sticky folder anyone may write is not followed, so the
// user's own file it points to stays as it was; elsewhere, and the user's own link, are.
TEST_F(Access, FollowsNoLinkAnotherUserPlantedInAStickyFolder) {
  struct Case {
    const char* why;
    unsigned folder_mode;
    User planter;
    bool czech;
    bool edit;
    bool refused;
  };
  const Case kCases[] = {
      {"another user's link in a sticky folder, import -o", 01777, kOther, false, false, true},
      {"another user's link in a sticky folder, edit", 01777, kOther, false, true, true},
      {"the same, in Czech", 01777, kOther, true, false, true},
      {"the user's own link there", 01777, kUser, false, false, false},
      {"another user's link in a folder anyone may write but not sticky", 0777, kOther, false,
       false, false},
  };
  const std::string own = OwnFolder("home", kUser, 0755);
  const std::string notes = own + "/notes.txt";
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    std::filesystem::remove_all(dir_.At("shared"));
    const std::string shared = OwnFolder("shared", {0, 0}, c.folder_mode);
    dir_.Write("home/notes.txt", DosText({kJan}));
    ASSERT_EQ(0, chown(notes.c_str(), kUser.uid, kUser.gid));
    const std::string link = shared + "/vyroci.txt";
    ASSERT_EQ(0, Sh(As(c.planter) + "ln -s '" + notes + "' '" + link + "'"));

    const ToolOutcome outcome =
        RunTool(Launch(kUser,
                       c.edit ? std::vector<std::string>{"edit", link}
                              : std::vector<std::string>{"import", dir_.At("new.txt"), "-o", link},
                       c.czech));
    if (c.refused) {
      EXPECT_EQ(2, outcome.status) << outcome.err;
      EXPECT_NE(std::string::npos,
                outcome.err.find(
                    link + (c.czech ? " je symbolický odkaz, který udělal jiný uživatel ve složce, "
                                      "kam smí zapisovat kdokoli"
                                    : " is a symbolic link another user made in a folder anyone "
                                      "may write")))
          << outcome.err;
      EXPECT_EQ(DosText({kJan}), ReadFileBytes(notes)) << "the user's own file is untouched";
      EXPECT_FALSE(std::filesystem::exists(notes + "~"));
    } else {
      EXPECT_EQ(0, outcome.status) << outcome.err;
      EXPECT_NE(std::string::npos, ReadFileBytes(notes).find("Eva")) << "written through the link";
    }
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << "a link stays one";
  }
}

// In a folder a group shares (set-group-ID, a default ACL naming an outsider), one member's write
// leaves the list the group's to read and write, and still closed to the outsider.
TEST_F(Access, KeepsASharedGroupsListTheGroups) {
  const std::string folder = OwnFolder("group", {0, 1005}, 02770);
  if (Sh("setfacl -d -m u:1003:rw- '" + folder + "' 2>/dev/null") != 0) {
    GTEST_SKIP() << "the file system here has no ACLs";
  }
  const std::string list = folder + "/vyroci.txt";
  for (const bool edit : {false, true}) {
    SCOPED_TRACE(edit ? "edit" : "import -o");
    // The other member's list.
    dir_.Write("group/vyroci.txt", DosText({kJan}));
    ASSERT_EQ(0, Sh("setfacl -b '" + list + "'"));
    ASSERT_EQ(0, chown(list.c_str(), kMember.uid, kMember.gid));
    ASSERT_EQ(0, chmod(list.c_str(), 0660));
    const ToolOutcome outcome = RunTool(Launch(
        kGroupWriter, edit ? std::vector<std::string>{"edit", list}
                           : std::vector<std::string>{"import", dir_.At("new.txt"), "-o", list}));
    EXPECT_EQ(0, outcome.status) << outcome.err;
    EXPECT_NE(std::string::npos, outcome.err.find("the new list is yours")) << outcome.err;
    struct stat status;
    ASSERT_EQ(0, stat(list.c_str(), &status));
    EXPECT_EQ(kGroupWriter.uid, status.st_uid);
    EXPECT_EQ(1005u, status.st_gid);
    EXPECT_EQ(0660u, status.st_mode & 07777);
    EXPECT_EQ(std::string::npos, AclOf(list).find("user:1003:")) << AclOf(list);
    EXPECT_TRUE(CanRead(kMember, list));
    EXPECT_TRUE(CanWrite(kMember, list));
    EXPECT_FALSE(CanRead(kOther, list));
  }
}

// A list its owner took the write bit from is not written over, by import -o or edit, in
// either language; edit keeps the text that was typed.
TEST(ReadOnlyList, IsNotReplacedAndTheTextIsKept) {
  struct Case {
    const char* why;
    bool edit;
    bool czech;
    const char* says;
  };
  const Case kCases[] = {
      {"import -o", false, false,
       " is read-only, so it is not replaced; nothing written (chmod u+w "},
      {"import -o, in Czech", false, true,
       " je jen pro čtení, proto se nenahrazuje; nic nezapsáno (chmod u+w "},
      {"edit", true, false, " is read-only, so it is not replaced; nothing written (chmod u+w "},
      {"edit, in Czech", true, true,
       " je jen pro čtení, proto se nenahrazuje; nic nezapsáno (chmod u+w "},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    FixtureDir dir;
    FixtureDir state;
    dir.Write("vyroci.txt", DosText({kJan}));
    dir.Write("new.txt", kJanText + kEvaText);
    dir.Write("editor.sh",
              "#!/bin/sh\nprintf '" + kEvaText.substr(0, kEvaText.size() - 1) + "\\n' >> \"$1\"\n");
    chmod(dir.At("editor.sh").c_str(), 0755);
    const std::string list = dir.At("vyroci.txt");
    ASSERT_EQ(0, chmod(list.c_str(), 0444));
    ToolLaunch launch;
    launch.args = c.edit ? std::vector<std::string>{"edit", list}
                         : std::vector<std::string>{"import", dir.At("new.txt"), "-o", list};
    launch.env = {{"TMPDIR", dir.path()},
                  {"XDG_STATE_HOME", state.path()},
                  {"EDITOR", dir.At("editor.sh")},
                  {"LANGUAGE", ""},
                  {"LC_ALL", ""},
                  {"LANG", c.czech ? "cs_CZ.UTF-8" : "en_US.UTF-8"}};
    const ToolOutcome outcome = RunTool(launch);
    EXPECT_EQ(2, outcome.status) << outcome.err;
    EXPECT_NE(std::string::npos, outcome.err.find(list + c.says)) << outcome.err;
    EXPECT_EQ(DosText({kJan}), ReadFileBytes(list));
    EXPECT_EQ(0444u, ModeOf(list));
    EXPECT_FALSE(std::filesystem::exists(list + "~"));
    if (c.edit) {
      // The typed line is kept where the next edit and check name it.
      std::string kept;
      std::error_code error;
      for (const auto& entry : std::filesystem::recursive_directory_iterator(state.path(), error)) {
        if (entry.is_regular_file()) kept += ReadFileBytes(entry.path().string());
      }
      EXPECT_NE(std::string::npos, kept.find("Eva")) << "the typed text is kept";
      EXPECT_NE(std::string::npos, outcome.err.find(state.path())) << outcome.err;
    }
  }
}

}  // namespace
