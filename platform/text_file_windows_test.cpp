/*
 * Checks the Windows file layer from the bottom up: first the path that OpenablePath hands to
 * CreateFileW, then whole opens, reads and closes through FileOpen, FileRead and FileClose.
 * Folders and some lists are made with wide system calls, and the same paths in UTF-8 are then
 * given to the layer. IoResult() is asked after the calls it judges, because a return value of 0
 * or kNoFile does not say why. Tests that change the current folder put it back, since it belongs
 * to the whole process.
 */
#include "platform/text_file_windows.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/io_result.h"
#include "platform/text_file.h"
#include "tests/fixture_dir.h"
#include "text/utf16.h"

namespace platform {
namespace {

std::wstring Wide(const std::string& utf8) {
  // UTF-8 never has fewer bytes than UTF-16 has units, so the byte count is room enough; resize
  // then cuts the string to the units written. The two bytes C5 99, for instance, become one unit.
  std::u16string units(utf8.size(), u'\0');
  units.resize(text::Utf8ToUtf16(utf8.data(), utf8.size(), &units[0]));
  return std::wstring(units.begin(), units.end());
}

// A Windows form of the fixture's path: backslashes only.
std::string Backslashed(std::string path) {
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

// What the list at dir\name holds, read through the file layer; fails the test when it cannot.
std::string ReadThrough(const std::string& dir, const char* name) {
  const FileHandle file = FileOpen(dir.c_str(), name);
  EXPECT_NE(kNoFile, file) << dir << " " << name << ": " << IoResult();
  if (file == kNoFile) return "";
  std::string text;
  // Kept small so that longer lists take several reads: "middle" arrives as 4 bytes, then 2, then
  // the 0 that ends the loop.
  uint8_t bytes[4];
  for (size_t count; (count = FileRead(file, bytes, sizeof bytes)) > 0;) {
    text.append(reinterpret_cast<const char*>(bytes), count);
  }
  FileClose(file);
  // FileRead returns 0 for an error as well as for the end, so only this check tells a failed read
  // from a complete one.
  EXPECT_EQ(0, IoResult());
  return text;
}

TEST(OpenablePath, TakesTheLongFormPastMaxPath) {
  // MAX_PATH units by itself, so every path built with it is past the limit, even the relative
  // one.
  const std::wstring kLong(MAX_PATH, L'n');
  wchar_t current[MAX_PATH];
  ASSERT_NE(0u, GetCurrentDirectoryW(MAX_PATH, current));
  std::wstring here = current;
  // The root of a drive, such as C:\, already ends in a backslash; a second one would not match
  // the full path Windows makes.
  if (here.back() != L'\\') here += L'\\';
  // A full path of MAX_PATH - 1 units is the longest that needs no long form.
  const std::wstring longest_short = L"C:\\" + std::wstring(MAX_PATH - 1 - 3, L'n');
  struct Case { std::wstring path, want; const char* why; };
  const Case kCases[] = {
      {L"C:\\DATA\\vyroci.txt", L"C:\\DATA\\vyroci.txt", "short: as it is"},
      {L"C:/DATA/./x/../vyroci.txt", L"C:/DATA/./x/../vyroci.txt", "short: Windows cleans it up"},
      {longest_short, longest_short, "MAX_PATH - 1 units"},
      {longest_short + L"n", L"\\\\?\\" + longest_short + L"n", "MAX_PATH units"},
      {L"C:\\" + kLong, L"\\\\?\\C:\\" + kLong, "long"},
      {L"C:/a/./b/../" + kLong, L"\\\\?\\C:\\a\\" + kLong, "long, made full and clean first"},
      {L"\\\\server\\share\\" + kLong, L"\\\\?\\UNC\\server\\share\\" + kLong, "a server's"},
      {L"\\\\?\\C:\\" + kLong, L"\\\\?\\C:\\" + kLong, "in the long form already"},
      {L"\\\\.\\pipe\\x", L"\\\\.\\pipe\\x", "a device"},
      {kLong, L"\\\\?\\" + here + kLong, "relative: after the current folder"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const wchar_t* openable = OpenablePath(c.path.c_str());
    ASSERT_NE(nullptr, openable);
    // Compared before the next call, because a long result lies in a buffer that each call may
    // overwrite.
    EXPECT_EQ(c.want, std::wstring(openable));
  }
  // These 40003 units do not fit the buffer of 32767 and its ending zero, so the answer is nullptr
  // and not a path cut short.
  EXPECT_EQ(nullptr, OpenablePath((L"C:\\" + std::wstring(40000, L'n')).c_str()));
  EXPECT_EQ(3, IoResult()) << "longer than even the long form takes";
}

TEST(FileOpen, ReportsWhyAListCannotBeOpened) {
  FixtureDir dir;
  const std::string base = Backslashed(dir.path());
  dir.Write("list.txt", "x");
  ASSERT_TRUE(CreateDirectoryW(Wide(base + "\\folder").c_str(), nullptr));
  struct Case { std::string dir; const char* name; int want; const char* why; };
  // The 40000 d's never reach Windows, as FileOpen refuses a folder and name past 32767 bytes
  // together. The 300 d's do reach it in the long form, which lifts the limit on the path but not
  // the 255 units allowed for a single name.
  const Case kCases[] = {
      {base, "missing.txt", 2, "missing file"},
      {base + "\\nowhere", "list.txt", 3, "missing folder"},
      {base + "\\list.txt", "list.txt", 3, "a file where the folder should be"},
      {base, "folder", 5, "a folder where the list should be"},
      {base + "\\" + std::string(300, 'd'), "list.txt", 3, "a name longer than Windows takes"},
      {base + "\\" + std::string(40000, 'd'), "list.txt", 3, "a path longer than Windows takes"},
      {base + "\\a<b", "list.txt", 3, "a character no name may hold"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(kNoFile, FileOpen(c.dir.c_str(), c.name));
    EXPECT_EQ(c.want, IoResult());
  }
}

TEST(FileOpen, PutsABackslashUnlessTheFolderEndsInASeparator) {
  FixtureDir dir;
  dir.Write("list.txt", "abc");
  const std::string base = Backslashed(dir.path());
  std::string forward = base;
  for (char& c : forward) {
    if (c == '\\') c = '/';
  }
  struct Case { std::string dir; const char* why; };
  const Case kCases[] = {
      {base, "no separator: one is put in"},
      {base + "\\", "ends in a backslash"},
      {base + "/", "ends in a slash"},
      {forward, "slashes all through"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ("abc", ReadThrough(c.dir, "list.txt"));
  }
  // With no folder at all the name alone is opened, in the current folder.
  wchar_t before[MAX_PATH];
  ASSERT_NE(0u, GetCurrentDirectoryW(MAX_PATH, before));
  ASSERT_TRUE(SetCurrentDirectoryW(Wide(base).c_str()));
  // An empty folder must get no separator: "\list.txt" would name a file in the root of the drive.
  EXPECT_EQ("abc", ReadThrough("", "list.txt"));
  // Windows will not remove a folder that is some process's current one, so the fixture's folder
  // has to be left before the fixture goes.
  SetCurrentDirectoryW(before);
}

TEST(FileOpen, FindsFoldersNamedInAnyScript) {
  FixtureDir dir;
  const std::string base = Backslashed(dir.path());
  // "Dvořákovi", "Ελένη" and a character beyond the first 65536, which takes two UTF-16 units.
  for (const std::string name : {"Dvo\xC5\x99\xC3\xA1kovi", "\xCE\x95\xCE\xBB\xCE\xAD\xCE\xBD\xCE\xB7",
                                 "\xF0\x9F\x8E\x82"}) {
    SCOPED_TRACE(name);
    const std::string folder = base + "\\" + name;
    ASSERT_TRUE(CreateDirectoryW(Wide(folder).c_str(), nullptr));
    const HANDLE file = CreateFileW(Wide(folder + "\\list.txt").c_str(), GENERIC_WRITE, 0,
                                    nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    DWORD written = 0;
    WriteFile(file, "ok", 2, &written, nullptr);
    // The handle shares nothing, so FileOpen would meet a sharing violation if it were still open.
    CloseHandle(file);
    EXPECT_EQ("ok", ReadThrough(folder, "list.txt"));
  }
}

TEST(FileOpen, OpensPathsLongerThanMaxPath) {
  FixtureDir dir;
  // Folders of 50 characters, nested until the path passes MAX_PATH twice over.
  std::string folder = Backslashed(dir.path());
  std::vector<std::wstring> made;  // removed here: not every clean-up takes paths this long
  while (folder.size() < 2 * MAX_PATH) {
    folder += "\\" + std::string(50, 'n');
    // The prefix is needed here too, since CreateDirectoryW without it refuses long paths. Each
    // folder is made inside the one before, 51 characters deeper, until the path has at least 520.
    made.push_back(L"\\\\?\\" + Wide(folder));
    ASSERT_TRUE(CreateDirectoryW(made.back().c_str(), nullptr)) << GetLastError();
  }
  const HANDLE file = CreateFileW((L"\\\\?\\" + Wide(folder + "\\list.txt")).c_str(),
                                  GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, file);
  DWORD written = 0;
  WriteFile(file, "deep", 4, &written, nullptr);
  CloseHandle(file);
  EXPECT_EQ("deep", ReadThrough(folder, "list.txt"));
  EXPECT_EQ("deep", ReadThrough(folder + "\\", "list.txt"));
  EXPECT_EQ(kNoFile, FileOpen(folder.c_str(), "missing.txt"));
  EXPECT_EQ(2, IoResult());
  // The long form gets no cleaning up of its own: "." and ".." are still resolved.
  EXPECT_EQ("deep", ReadThrough(folder + "\\.\\x\\..", "list.txt"));
  // A relative path counts from the current folder, as Windows counts it: short as it is, it
  // names a path past MAX_PATH.
  const size_t base_length = Backslashed(dir.path()).size();
  // Keeps the current folder within 250 characters, as SetCurrentDirectoryW has to take it without
  // the long form. A base of 40 gives (260 - 10 - 40) / 51 = 4 folders, and 40 + 4 * 51 = 244.
  const size_t middle = (MAX_PATH - 10 - base_length) / 51;  // folders of 50 and a "\\"
  std::string current = Backslashed(dir.path());
  for (size_t i = 0; i < middle; ++i) current += "\\" + std::string(50, 'n');
  wchar_t before[MAX_PATH];
  ASSERT_NE(0u, GetCurrentDirectoryW(MAX_PATH, before));
  ASSERT_TRUE(SetCurrentDirectoryW(Wide(current).c_str())) << current.size();
  // Skips the backslash after current and takes three folders with the two backslashes between
  // them: 3 * 50 + 2 = 152 characters.
  const std::string relative = folder.substr(current.size() + 1, 3 * 51 - 1);
  // Spelled out from the drive on, because a path with the long prefix cannot be relative.
  const std::wstring middle_list = L"\\\\?\\" + Wide(current + "\\" + relative + "\\list.txt");
  const HANDLE middle_file = CreateFileW(middle_list.c_str(), GENERIC_WRITE, 0, nullptr,
                                         CREATE_NEW, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, middle_file);
  WriteFile(middle_file, "middle", 6, &written, nullptr);
  CloseHandle(middle_file);
  // Guards the test itself: were the full path shorter, the next read would pass without needing
  // the long form.
  EXPECT_GT(current.size() + 1 + relative.size(), static_cast<size_t>(MAX_PATH));
  EXPECT_EQ("middle", ReadThrough(relative, "list.txt"));
  SetCurrentDirectoryW(before);
  DeleteFileW(middle_list.c_str());

  EXPECT_TRUE(DeleteFileW((made.back() + L"\\list.txt").c_str()));
  // Deepest first, because RemoveDirectoryW takes only empty folders; the lists inside are deleted
  // before this for the same reason.
  for (auto at = made.rbegin(); at != made.rend(); ++at) RemoveDirectoryW(at->c_str());
}

TEST(FileOpen, LetsOthersWriteReplaceAndDeleteTheListMeanwhile) {
  FixtureDir dir;
  dir.Write("list.txt", "old");
  const std::string base = Backslashed(dir.path());
  const FileHandle file = FileOpen(base.c_str(), "list.txt");
  ASSERT_NE(kNoFile, file);
  // A writer that shares nothing but reading gets in only when the list is not open for writing.
  const HANDLE writer = CreateFileW(Wide(base + "\\list.txt").c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    0, nullptr);
  EXPECT_NE(INVALID_HANDLE_VALUE, writer) << GetLastError();
  if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
  // A list is replaced by keeping the old one under another name and renaming the new one into
  // its place, as a careful editor does.
  dir.Write("new.txt", "new");
  // Renaming a file that is open needs the FILE_SHARE_DELETE that FileOpen grants.
  EXPECT_TRUE(MoveFileExW(Wide(base + "\\list.txt").c_str(), Wide(base + "\\list.txt~").c_str(),
                          MOVEFILE_REPLACE_EXISTING))
      << GetLastError();
  EXPECT_TRUE(MoveFileExW(Wide(base + "\\new.txt").c_str(), Wide(base + "\\list.txt").c_str(),
                          MOVEFILE_REPLACE_EXISTING))
      << GetLastError();
  // The open handle followed the old file to its new name, so this deletes the very file that is
  // still being read.
  EXPECT_TRUE(DeleteFileW(Wide(base + "\\list.txt~").c_str())) << GetLastError();
  FileClose(file);
  EXPECT_EQ(0, IoResult());
  EXPECT_EQ("new", ReadFileBytes(dir.At("list.txt")));
}

TEST(FileOpen, KeepsAFewFilesOpenAndSaysWhenThereAreTooMany) {
  FixtureDir dir;
  dir.Write("list.txt", "x");
  const std::string base = Backslashed(dir.path());
  std::vector<FileHandle> files;
  for (;;) {
    const FileHandle file = FileOpen(base.c_str(), "list.txt");
    if (file == kNoFile) break;
    files.push_back(file);
    // Ends the test if no open is ever refused; otherwise the loop would not stop.
    ASSERT_LT(files.size(), 1000u) << "no limit";
  }
  // Each success fills one of the 16 places in the handle table. The open that finds none free
  // stores 4 without asking Windows.
  EXPECT_EQ(4, IoResult());
  EXPECT_GE(files.size(), 2u);
  FileClose(files.back());
  files.pop_back();
  // FileClose empties the place in the table, and FileOpen takes the first empty one it finds.
  const FileHandle again = FileOpen(base.c_str(), "list.txt");
  EXPECT_NE(kNoFile, again) << "a closed file's place is free again";
  files.push_back(again);
  for (FileHandle file : files) FileClose(file);
  EXPECT_EQ(0, IoResult());
}

TEST(FileRead, ReportsAHandleThatIsNotOpen) {
  uint8_t byte;
  // A return of 0 alone would look like the end of a file; the 6 sets a bad handle apart.
  // FileClose makes the same check before it touches the table.
  EXPECT_EQ(0u, FileRead(kNoFile, &byte, 1));
  EXPECT_EQ(6, IoResult());
  FileClose(kNoFile);
  EXPECT_EQ(6, IoResult());
}

}  // namespace
}  // namespace platform
