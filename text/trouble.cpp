/*
 * Builds the one-line text of a failure and the error codes behind it. A Trouble joins its text
 * once, when it is constructed, and hands it to std::runtime_error, so what() and TroubleText give
 * the same words. The reason at the end comes from ErrorText, which takes it from the translated
 * list, the system or the category of the code itself. The language in force when a Trouble is
 * made is therefore the language it keeps.
 */
#include "text/trouble.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <utility>

#include "text/translate.h"

namespace text {

namespace {

// The blank between failed and path is put in just when both are there. With "cannot keep the old
// list as", "vyroci.txt~" and EACCES the text is "cannot keep the old list as vyroci.txt~:
// permission denied".
std::string Joined(const std::string& failed, const std::string& path, std::error_code error,
                   const std::string& left) {
  std::string text = failed.empty() ? path : path.empty() ? failed : failed + " " + path;
  if (!left.empty()) text += ": " + left;
  return text + ": " + ErrorText(error);
}

// The reasons met most, in the user's language; "" for the rest, which the system words.
std::string CommonReason(int error) {
  switch (error) {
    case ENOENT:
      return Tr("no such file or directory");
    case EACCES:
      return Tr("permission denied");
    case EPERM:
      return Tr("operation not permitted");
    case EEXIST:
      return Tr("file exists");
    case EISDIR:
      return Tr("is a directory");
    case ENOTDIR:
      return Tr("not a directory");
    case ENOSPC:
      return Tr("no space left on device");
    case EROFS:
      return Tr("read-only file system");
    case EFBIG:
      return Tr("file too large");
    case ELOOP:
      return Tr("too many levels of symbolic links");
    case ENAMETOOLONG:
      return Tr("file name too long");
    case EIO:
      return Tr("input/output error");
    case EBUSY:
      return Tr("device or resource busy");
    case EXDEV:
      return Tr("invalid cross-device link");
    case EMFILE:
      return Tr("too many open files");
    case ENOMEM:
      return Tr("cannot allocate memory");
    case EINVAL:
      return Tr("invalid argument");
    case ETXTBSY:
      return Tr("text file busy");
    case ENOTEMPTY:
      return Tr("directory not empty");
    default:
      // An empty reason tells ErrorText to fall back on the system's wording.
      return "";
  }
}

// The few failures said in words of the tool's own rather than the system's.
class ToolCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "pripomen-list"; }
  std::string message(int condition) const override {
    return condition == kMissingFolder ? Tr("no such directory") : Tr("no such file");
  }
  // Either is the system's "no such file or directory" to whoever asks.
  std::error_condition default_error_condition(int) const noexcept override {
    return std::errc::no_such_file_or_directory;
  }

  static constexpr int kMissingFile = 1;
  static constexpr int kMissingFolder = 2;
};

// Error codes compare their categories by address, so there must be one object for all of them; a
// static inside the function is made at first use.
const ToolCategory& ToolErrors() {
  static const ToolCategory category;
  return category;
}

}  // namespace

Trouble::Trouble(const std::string& message) : std::runtime_error(message) {}

// The base class is initialized before the members, so Joined reads the strings before they are
// moved from.
Trouble::Trouble(std::string failed, std::string path, std::error_code error, std::string left)
    : std::runtime_error(Joined(failed, path, error, left)),
      failed_(std::move(failed)),
      path_(std::move(path)),
      error_(error),
      left_(std::move(left)) {}

Trouble Trouble::Usage(const std::string& message) {
  Trouble trouble(message);
  trouble.kind_ = Kind::kUsage;
  return trouble;
}

Trouble Trouble::Output(std::error_code error) {
  // Standard output takes the place of the path, which gives "standard output: no space left on
  // device".
  Trouble trouble("", Tr("standard output"), error);
  trouble.kind_ = Kind::kOutput;
  return trouble;
}

std::string TroubleText(const Trouble& trouble) { return trouble.what(); }

std::string ErrorText(std::error_code error) {
  // In English the system's own words stay, as they always were.
  if (error.category() == std::generic_category() && CurrentLanguage() != Language::kEnglish) {
    // Only errno values may be looked up here: a ToolCategory code of 1 or 2 would be taken for an
    // unrelated errno value.
    std::string reason = CommonReason(error.value());
    if (!reason.empty()) return reason;
  }
  std::string reason = error.category() == std::generic_category()
                           ? std::string(std::strerror(error.value()))
                           : error.message();
  if (!reason.empty()) {
    // tolower is undefined for a negative char, hence the cast to unsigned char. An empty reason
    // has no first character to change, which the condition above rules out.
    reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
  }
  return reason;
}

std::error_code SystemError(int error) { return {error, std::generic_category()}; }

std::error_code MissingFile(bool folder_missing) {
  return {folder_missing ? ToolCategory::kMissingFolder : ToolCategory::kMissingFile, ToolErrors()};
}

}  // namespace text
