#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "lists/write/kept_texts.h"
#include "lists/write/output.h"
#include "lists/write/private_folder.h"
#include "lists/write/safe_write.h"
#include "platform/private_dir.h"
#include "text/translate.h"
#include "text/trouble.h"

namespace lists {

namespace {

int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

std::string RealPathOf(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path target = fs::u8path(FollowLinks(path));
  std::error_code error;
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  const fs::path real = fs::canonical(folder, error);
  if (error) return target.u8string();
  return (real / target.filename()).u8string();
}

std::vector<KeptText> KeptTextsOf(const std::string& real_path) {
  namespace fs = std::filesystem;
  std::error_code error;
  const std::optional<std::string> folder = StateFolder(false, error);
  std::vector<KeptText> kept;
  if (!folder) return kept;
  const NameLimit limit = NameLimitIn(*folder);
  for (fs::directory_iterator entry(fs::u8path(*folder), error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().u8string();
    if (const std::optional<int64_t> seconds = KeptTextTime(name, real_path, limit)) {
      kept.push_back({entry->path().u8string(), *seconds});
    }
  }
  std::sort(kept.begin(), kept.end(), [](const KeptText& a, const KeptText& b) {
    // In one second "-2" comes after none, "-10" after "-9".
    if (a.seconds != b.seconds) return a.seconds < b.seconds;
    return a.path.size() != b.path.size() ? a.path.size() < b.path.size() : a.path < b.path;
  });
  return kept;
}

std::string KeepText(const std::string& real_path, std::FILE* from) {
  std::error_code error;
  const std::optional<std::string> folder = StateFolder(true, error);
  if (!folder)
    throw text::Trouble(text::Tr("cannot keep your text in the state folder"), "", error);
  const NameLimit limit = NameLimitIn(*folder);
  const int64_t now = Now();
  for (unsigned count = 1; count < 1000; ++count) {
    const std::string path = JoinPath(*folder, KeptTextName(real_path, now, count, limit));
    std::FILE* kept = platform::CreatePrivateFile(path, error);
    if (kept == nullptr) {
      if (error == std::errc::file_exists) continue;
      throw text::Trouble(text::Tr("cannot keep your text as"), path, error);
    }
    bool failed = false;
    char buffer[64 * 1024];
    size_t got = 0;
    while (!failed && (got = std::fread(buffer, 1, sizeof buffer, from)) > 0) {
      failed = std::fwrite(buffer, 1, got, kept) != got;
    }
    failed |= std::ferror(from) != 0;
    failed |= std::fclose(kept) != 0;
    if (failed) {
      std::filesystem::remove(std::filesystem::u8path(path), error);
      throw text::Trouble(text::Tr("cannot keep your text as"), path,
                          std::make_error_code(std::errc::io_error));
    }
    return path;
  }
  throw text::Trouble(text::Tr("cannot keep your text: too many kept this second"));
}

std::vector<std::string> KeptTextNotes(const std::string& path) {
  std::vector<std::string> notes;
  for (const KeptText& kept : KeptTextsOf(RealPathOf(path))) {
    notes.push_back(text::Fill(text::Tr("an unsaved edit of {1} from {2} is kept in {3}"),
                               {path, UtcText(kept.seconds), kept.path}));
  }
  return notes;
}

}  // namespace lists
