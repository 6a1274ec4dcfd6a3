// A temporary directory of list files for one test, removed with everything in it afterwards.
#pragma once

#include <string>

class FixtureDir {
 public:
  FixtureDir();
  ~FixtureDir();
  FixtureDir(const FixtureDir&) = delete;
  FixtureDir& operator=(const FixtureDir&) = delete;

  const std::string& path() const { return path_; }
  // The path of name in the directory.
  std::string At(const std::string& name) const { return path_ + "/" + name; }
  // Writes bytes as the file name in the directory.
  void Write(const std::string& name, const std::string& bytes) const;
  // Both lists at once.
  void WriteLists(const std::string& anniversaries, const std::string& name_days) const;

 private:
  std::string path_;
};

// The whole content of the file at path; fails the test when it cannot be read.
std::string ReadFileBytes(const std::string& path);
