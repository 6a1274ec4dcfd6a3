#include "lists/list_text.h"

#include <filesystem>
#include <system_error>

#include "lists/trouble.h"
#include "platform/runtime.h"
#include "platform/text_file.h"
#include "reminder/list_file.h"
#include "reminder/run_state.h"

namespace lists {

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kCtrlZ = 0x1A;

// Where the run's line reader hands the bytes of the line it reads.
std::string* Taken = nullptr;

void TakeBytes(const uint8_t* bytes, size_t count) {
  Taken->append(reinterpret_cast<const char*>(bytes), count);
}

// The run's reader joins the directory and the name itself.
struct DirAndName {
  std::string dir;
  std::string name;
};

DirAndName Split(const std::string& path) {
  const std::filesystem::path whole = std::filesystem::u8path(path);
  return {whole.parent_path().u8string(), whole.filename().u8string()};
}

// The reason for a failed file operation of the run, as a DOS error number gives it.
std::string DosReason(uint16_t error) {
  switch (error) {
    case 2:
      return "no such file";
    case 3:
      return "no such directory";
    case 4:
      return "too many open files";
    case 5:
      return "permission denied";
    case 6:
      return "invalid handle";
    case 8:
      return "not enough memory";
    case 29:
      return "write fault";
    case 30:
      return "read fault";
    case 31:
      return "general failure";
    case 39:
      return "disk full";
    default:
      return "error " + std::to_string(error);
  }
}

[[noreturn]] void Fail(const std::string& path, uint16_t error) {
  throw Trouble(path + ": " + DosReason(error));
}

[[noreturn]] void TooLarge(const std::string& path) {
  throw Trouble(path + ": larger than " + std::to_string(kMaxFileBytes >> 20) +
                " MiB; no list is that long");
}

// Refuses what is no regular file before it is opened: a FIFO or a device may never end and
// cannot be read twice.
void CheckRegularFile(const std::string& path) {
  std::error_code error;
  const std::filesystem::path file = std::filesystem::u8path(path);
  const auto status = std::filesystem::status(file, error);
  if (error) return;  // the open says why
  if (std::filesystem::is_directory(status)) throw Trouble(path + ": is a directory");
  if (!std::filesystem::is_regular_file(status)) throw Trouble(path + ": not a regular file");
  const auto size = std::filesystem::file_size(file, error);
  if (!error && size > kMaxFileBytes) {
    TooLarge(path);
  }
}

// The file's bytes as they lie, through the run's own file routines.
std::string ReadRaw(const std::string& path, const DirAndName& where) {
  const platform::FileHandle file = platform::FileOpen(where.dir.c_str(), where.name.c_str());
  if (const uint16_t error = platform::IoResult()) Fail(path, error);
  std::string bytes;
  uint8_t buffer[64 * 1024];
  for (;;) {
    const size_t count = platform::FileRead(file, buffer, sizeof buffer);
    if (const uint16_t error = platform::IoResult()) {
      platform::FileClose(file);
      platform::IoResult();
      Fail(path, error);
    }
    if (count == 0) break;
    bytes.append(reinterpret_cast<const char*>(buffer), count);
    if (bytes.size() > kMaxFileBytes) {
      platform::FileClose(file);
      platform::IoResult();
      TooLarge(path);
    }
  }
  platform::FileClose(file);
  if (const uint16_t error = platform::IoResult()) Fail(path, error);
  return bytes;
}

[[noreturn]] void Changed(const std::string& path) {
  throw Trouble(path + ": the file changed while it was read; try again");
}

}  // namespace

ListText ReadListText(const std::string& path, const LineVisitor& visit) {
  CheckRegularFile(path);
  const DirAndName where = Split(path);
  // The bytes as they lie tell how each line ended and what follows a Ctrl-Z, which the run never
  // looks at; the lines themselves are the run's, and the two must agree.
  const std::string raw = ReadRaw(path, where);

  reminder::DataDir = where.dir.c_str();
  reminder::ListOpen(where.name.c_str());
  if (const uint16_t error = platform::IoResult()) Fail(path, error);
  ListText text;
  size_t at = 0;  // where the next line starts in raw
  uint16_t failure = 0;
  bool changed = false;
  for (;;) {
    const bool at_end = reminder::ListAtEnd();
    if ((failure = platform::IoResult()) != 0 || at_end) break;
    ListLine line;
    Taken = &line.bytes;
    reminder::ReadLine(TakeBytes);
    Taken = nullptr;
    if ((failure = platform::IoResult()) != 0) break;
    if (raw.compare(at, line.bytes.size(), line.bytes) != 0) {
      changed = true;
      break;
    }
    at += line.bytes.size();
    if (at < raw.size() && raw[at] == kCr) {
      ++at;
      line.end = LineEnd::kCr;
      if (at < raw.size() && raw[at] == kLf) {
        ++at;
        line.end = LineEnd::kCrLf;
      }
    } else {
      line.end = LineEnd::kNone;
    }
    text.lines.push_back(std::move(line));
    if (visit) visit(text.lines.size(), text.lines.back());
  }
  reminder::ListClose();
  const uint16_t close_failure = platform::IoResult();
  reminder::DataDir = "";
  if (failure != 0) Fail(path, failure);
  if (close_failure != 0) Fail(path, close_failure);
  if (changed) Changed(path);

  if (at < raw.size()) {
    // The run stopped before the file's end: only a Ctrl-Z does that.
    if (raw[at] != kCtrlZ) Changed(path);
    text.ctrl_z = true;
    const bool own_line = text.lines.empty() || text.lines.back().end != LineEnd::kNone;
    text.ctrl_z_line = text.lines.size() + (own_line ? 1 : 0);
    text.after_ctrl_z = raw.substr(at + 1);
  }
  return text;
}

std::string ListBytes(const ListText& text) {
  std::string bytes;
  for (const ListLine& line : text.lines) {
    bytes += line.bytes;
    if (line.end == LineEnd::kCr) bytes += kCr;
    if (line.end == LineEnd::kCrLf) bytes += "\r\n";
  }
  if (text.ctrl_z) bytes += kCtrlZ + text.after_ctrl_z;
  return bytes;
}

}  // namespace lists
