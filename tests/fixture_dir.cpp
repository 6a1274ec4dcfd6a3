#include "tests/fixture_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace fs = std::filesystem;

// Paths are UTF-8 strings on every system, as the program's own are.
FixtureDir::FixtureDir() {
  std::error_code error;
  const fs::path base = fs::temp_directory_path(error);
  if (error) ADD_FAILURE() << "no temporary directory: " << error.message();
  std::random_device seed;
  std::mt19937 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[32];
    std::snprintf(name, sizeof name, "pripomen-test-%08x", static_cast<unsigned>(random()));
    const fs::path candidate = base / name;
    // Made anew, never one that was there: creating fails when the name is taken.
    if (fs::create_directory(candidate, error)) {
      // Readable by others, so a test can also run the program as an unprivileged user.
      fs::permissions(candidate, fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec, error);
      path_ = candidate.u8string();
      return;
    }
  }
  ADD_FAILURE() << "cannot make a temporary directory in " << base.u8string();
}

FixtureDir::~FixtureDir() {
  std::error_code ignored;
  fs::permissions(fs::u8path(path_), fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(fs::u8path(path_), ignored);
}

void FixtureDir::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(fs::u8path(At(name)), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) ADD_FAILURE() << "cannot write " << At(name);
}

void FixtureDir::WriteLists(const std::string& anniversaries, const std::string& name_days) const {
  Write("vyroci.txt", anniversaries);
  Write("svatky.txt", name_days);
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(fs::u8path(path), std::ios::binary);
  if (!in) ADD_FAILURE() << "cannot read " << path;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
