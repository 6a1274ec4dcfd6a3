#include "lists/list_text.h"

#include <filesystem>
#include <system_error>

#include "lists/trouble.h"
#include "platform/runtime.h"
#include "platform/text_file.h"
#include "reminder/list_format.h"

namespace lists {

namespace {

// The run's file routine joins the directory and the name itself.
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
  // The run's numbers have none for a loop of links, which it would call a missing directory.
  std::error_code looked;
  static_cast<void>(std::filesystem::status(std::filesystem::u8path(path), looked));
  if (looked == std::errc::too_many_symbolic_link_levels) throw Trouble("", path, looked);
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

// What the line reader reads from: the file, through the run's own file routines, with the
// first failure and the size bound kept for after the reading.
struct FileSource {
  platform::FileHandle file;
  size_t total = 0;
  uint16_t failure = 0;
  bool too_large = false;
};

size_t ReadFromFile(void* context, uint8_t* to, size_t capacity) {
  auto& source = *static_cast<FileSource*>(context);
  if (source.failure != 0 || source.too_large) return 0;
  const size_t count = platform::FileRead(source.file, to, capacity);
  if ((source.failure = platform::IoResult()) != 0) return 0;
  source.total += count;
  if (source.total > kMaxFileBytes) {
    source.too_large = true;
    return 0;
  }
  return count;
}

void TakeBytes(void* context, const uint8_t* bytes, size_t count) {
  static_cast<std::string*>(context)->append(reinterpret_cast<const char*>(bytes), count);
}

LineEnd EndOf(reminder::LineEnd end) {
  switch (end) {
    case reminder::LineEnd::kCrLf:
      return LineEnd::kCrLf;
    case reminder::LineEnd::kLoneCr:
      return LineEnd::kCr;
    case reminder::LineEnd::kAtCtrlZ:
    case reminder::LineEnd::kEndOfFile:
      break;
  }
  return LineEnd::kNone;
}

}  // namespace

reminder::LineView KeptBytes(const ListLine& line) {
  return {reinterpret_cast<const uint8_t*>(line.bytes.data()),
          line.bytes.size() < reminder::kMaxLineLength ? line.bytes.size()
                                                       : reminder::kMaxLineLength};
}

ListText ReadListText(const std::string& path, const LineVisitor& visit, bool keep_lines) {
  CheckRegularFile(path);
  const DirAndName where = Split(path);
  FileSource source{platform::FileOpen(where.dir.c_str(), where.name.c_str())};
  if (const uint16_t error = platform::IoResult()) Fail(path, error);
  // Large, and the tool reads one list at a time.
  static reminder::LineReader reader;
  reminder::ReaderStart(reader, ReadFromFile, &source);
  ListText text;
  size_t lines = 0;
  LineEnd last_end = LineEnd::kCrLf;
  ListLine line;
  for (;;) {
    const bool at_end = reminder::ReaderAtEnd(reader);
    if (source.failure != 0 || source.too_large || at_end) break;
    line.bytes.clear();
    const reminder::ListLine read = reminder::ReadLine(reader, TakeBytes, &line.bytes);
    if (source.failure != 0 || source.too_large) break;
    line.end = EndOf(read.end);
    last_end = line.end;
    ++lines;
    if (visit) visit(lines, line);
    if (keep_lines) text.lines.push_back(line);
  }
  if (source.failure == 0 && !source.too_large && reminder::ReaderUnread(reader).length > 0) {
    // Only a Ctrl-Z stops the reader before the file's end; what follows it is read as it lies.
    const reminder::LineView rest = reminder::ReaderUnread(reader);
    text.ctrl_z = true;
    const bool own_line = lines == 0 || last_end != LineEnd::kNone;
    text.ctrl_z_line = lines + (own_line ? 1 : 0);
    text.after_ctrl_z.assign(reinterpret_cast<const char*>(rest.bytes) + 1, rest.length - 1);
    uint8_t buffer[16 * 1024];
    while (size_t count = ReadFromFile(&source, buffer, sizeof buffer)) {
      text.after_ctrl_z.append(reinterpret_cast<const char*>(buffer), count);
    }
  }
  platform::FileClose(source.file);
  const uint16_t close_failure = platform::IoResult();
  if (source.failure != 0) Fail(path, source.failure);
  if (source.too_large) TooLarge(path);
  if (close_failure != 0) Fail(path, close_failure);
  return text;
}

std::string ListBytes(const ListText& text) {
  std::string bytes;
  for (const ListLine& line : text.lines) {
    bytes += line.bytes;
    if (line.end == LineEnd::kCr) bytes += static_cast<char>(reminder::kCr);
    if (line.end == LineEnd::kCrLf) bytes += "\r\n";
  }
  if (text.ctrl_z) bytes += static_cast<char>(reminder::kCtrlZ) + text.after_ctrl_z;
  return bytes;
}

}  // namespace lists
