// The one kind of failure pripomen-list reports as trouble (exit status 2): a file that cannot be
// read or written, a command line that makes no sense. Its text is made in one place.
#pragma once

#include <stdexcept>
#include <string>
#include <system_error>

namespace text {

class Trouble : public std::runtime_error {
 public:
  // A failure the message says all of: "-o needs a value", "PATH: no such directory".
  explicit Trouble(const std::string& message);
  // What failed ("cannot keep the old list as"; "" when the path says it), the path it failed
  // on, and the system's error; then, when there is one, what it left ("the new list is in
  // place, but may not be on disk yet"). Its text is TroubleText's.
  Trouble(std::string failed, std::string path, std::error_code error, std::string left = "");

  // What a Trouble ends: the work on one file, which the command may tell and go on from; the
  // whole command, as standard output failed and nothing more would arrive; or the command
  // before it began, as its command line makes no sense (told with the pointer to the help).
  enum class Kind { kFile, kOutput, kUsage };
  // "check takes one directory or list".
  static Trouble Usage(const std::string& message);
  // "standard output: no space left on device".
  static Trouble Output(std::error_code error);
  Kind kind() const { return kind_; }

  const std::string& failed() const { return failed_; }
  const std::string& path() const { return path_; }
  std::error_code error() const { return error_; }
  const std::string& left() const { return left_; }

 private:
  std::string failed_;
  std::string path_;
  std::error_code error_;
  std::string left_;
  Kind kind_ = Kind::kFile;
};

// "FAILED PATH: LEFT: reason", each part there only when it is: "vyroci.txt: no such file or
// directory"; the reason as ErrorText gives it. A Trouble made of a message alone is that message.
std::string TroubleText(const Trouble& trouble);

// The system's reason for error, in the messages' lower case: "no such file or directory". Every
// system's codes come here as the errno values nearest to them (SystemError, WindowsError).
std::string ErrorText(std::error_code error);

// The errno value error as an error code.
std::error_code SystemError(int error);

// A file to read that is not there, said as shortly as pripomen's own reports say it: "no such
// file", or "no such directory" when its folder is missing too.
std::error_code MissingFile(bool folder_missing);

}  // namespace text
