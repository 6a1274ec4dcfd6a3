/*
 * Builds the one-line message of a Trouble and keeps its parts beside it. The message is put
 * together once, in the constructor, and TroubleText only hands it back.
 */
#include "platform/trouble.h"

#include <cctype>
#include <cstring>
#include <utility>

namespace platform {

namespace {

std::string Joined(const std::string& failed, const std::string& path, std::error_code error,
                   const std::string& left) {
  // Empty parts leave no stray space or colon: "open", "a.txt" and no left give "open a.txt: " and
  // the reason.
  std::string text = failed.empty() ? path : path.empty() ? failed : failed + " " + path;
  if (!left.empty()) text += ": " + left;
  return text + ": " + ErrorText(error);
}

}  // namespace

Trouble::Trouble(const std::string& message) : std::runtime_error(message) {}

// The base is initialized before the members, so Joined reads the strings before they are moved
// from.
Trouble::Trouble(std::string failed, std::string path, std::error_code error, std::string left)
    : std::runtime_error(Joined(failed, path, error, left)),
      failed_(std::move(failed)),
      path_(std::move(path)),
      error_(error),
      left_(std::move(left)) {}

std::string TroubleText(const Trouble& trouble) { return trouble.what(); }

std::string ErrorText(std::error_code error) {
  std::string reason = error.category() == std::generic_category()
                           ? std::string(std::strerror(error.value()))
                           : error.message();
  if (!reason.empty()) {
    // tolower is undefined for negative values, which a plain char may hold.
    reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
  }
  return reason;
}

std::error_code SystemError(int error) { return {error, std::generic_category()}; }

}  // namespace platform
