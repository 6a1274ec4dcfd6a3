#include "lists/read/list_text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/streams.h"
#include "reminder/list_format.h"
#include "text/translate.h"
#include "text/trouble.h"

namespace lists {

namespace {

// A failed open or read of path: a missing file as the run says it, where its folder is missing
// too; any other failure as the system gives it.
[[noreturn]] void Fail(const std::string& path, int error) {
  if (error == ENOENT) {
    std::error_code ignored;
    const std::filesystem::path folder = std::filesystem::u8path(path).parent_path();
    const bool folder_missing = !folder.empty() && !std::filesystem::is_directory(folder, ignored);
    throw text::Trouble("", path, text::MissingFile(folder_missing));
  }
  throw text::Trouble("", path, text::SystemError(error));
}

[[noreturn]] void TooLarge(const std::string& path) {
  throw text::Trouble(text::Fill(text::Tr("{1}: larger than {2} MiB; no list is that long"),
                                 {path, std::to_string(kMaxFileBytes >> 20)}));
}

// Refuses what is no regular file before it is opened: a FIFO or a device may never end and
// cannot be read twice. A list to be held whole is refused when it is too large to.
void CheckRegularFile(const std::string& path, bool held) {
  std::error_code error;
  const std::filesystem::path file = std::filesystem::u8path(path);
  const auto status = std::filesystem::status(file, error);
  if (error) return;  // the open says why
  if (std::filesystem::is_directory(status))
    throw text::Trouble(text::Fill(text::Tr("{1}: is a directory"), {path}));
  if (!std::filesystem::is_regular_file(status))
    throw text::Trouble(text::Fill(text::Tr("{1}: not a regular file"), {path}));
  const auto size = std::filesystem::file_size(file, error);
  if (held && !error && size > kMaxFileBytes) {
    TooLarge(path);
  }
}

// What the line reader reads from: the file, through the tool's own file layer, with the first
// failure (an errno value) and the size bound kept for after the reading.
struct FileSource {
  std::FILE* file = nullptr;
  bool held = true;  // the whole list is kept: its size is bounded
  size_t total = 0;
  int failure = 0;
  bool too_large = false;
};

size_t ReadFromFile(void* context, uint8_t* to, size_t capacity) {
  auto& source = *static_cast<FileSource*>(context);
  if (source.failure != 0 || source.too_large) return 0;
  errno = 0;
  const size_t count = std::fread(to, 1, capacity, source.file);
  if (std::ferror(source.file) != 0) {
    source.failure = errno != 0 ? errno : EIO;
    return 0;
  }
  source.total += count;
  if (source.held && source.total > kMaxFileBytes) {
    source.too_large = true;
    return 0;
  }
  return count;
}

// A line's bytes as they come, held up to kMaxLineBytes and counted beyond.
struct LineBytes {
  std::string* bytes;
  uint64_t length = 0;
};

void TakeBytes(void* context, const uint8_t* bytes, size_t count) {
  auto& line = *static_cast<LineBytes*>(context);
  line.length += count;
  const size_t room = kMaxLineBytes - line.bytes->size();
  line.bytes->append(reinterpret_cast<const char*>(bytes), count < room ? count : room);
}

LineBreak EndOf(reminder::LineEnd end) {
  switch (end) {
    case reminder::LineEnd::kCrLf:
      return LineBreak::kCrLf;
    case reminder::LineEnd::kLoneCr:
      return LineBreak::kCr;
    case reminder::LineEnd::kAtCtrlZ:
    case reminder::LineEnd::kEndOfFile:
      break;
  }
  return LineBreak::kNone;
}

}  // namespace

std::string SizeText(uint64_t bytes) {
  if (bytes >= 1000000000)
    return text::Fill(text::Tr("{1} GB"), {std::to_string(bytes / 1000000000)});
  if (bytes >= 1000000) return text::Fill(text::Tr("{1} MB"), {std::to_string(bytes / 1000000)});
  return text::Fill(text::Tr("{1} kB"), {std::to_string(bytes / 1000)});
}

std::string LineTooLong(uint64_t length) {
  return text::Fill(text::Tr("a line of {1}; no list has one that long"), {SizeText(length)});
}

std::string LineTooLong(const std::string& file, size_t line, uint64_t length) {
  return file + ":" + std::to_string(line) + ": " + LineTooLong(length);
}

reminder::LineView KeptBytes(const ListLine& line) {
  return {
      reinterpret_cast<const uint8_t*>(line.bytes.data()),
      line.bytes.size() < reminder::kMaxLineLength ? line.bytes.size() : reminder::kMaxLineLength};
}

namespace {

// Every line the source gives, and what follows a Ctrl-Z; stopped tells when the source has
// failed, which ends the reading there. Without keep_lines the lines only pass through visit;
// with rest, so do the bytes from the Ctrl-Z on.
ListText ReadLines(reminder::ByteSource read, void* context, bool (*stopped)(void* context),
                   const LineVisitor& visit, bool keep_lines, const RestVisitor& rest) {
  // Large, and the tool reads one list at a time.
  static reminder::LineReader reader;
  reminder::ReaderStart(reader, read, context);
  ListText text;
  size_t lines = 0;
  LineBreak last_end = LineBreak::kCrLf;
  ListLine line;
  for (;;) {
    const bool at_end = reminder::ReaderAtEnd(reader);
    if (stopped(context) || at_end) break;
    line.bytes.clear();
    LineBytes sink{&line.bytes};
    const reminder::ListLine taken = reminder::ReadLine(reader, TakeBytes, &sink);
    if (stopped(context)) break;
    line.end = EndOf(taken.end);
    line.cut_length = sink.length > kMaxLineBytes ? sink.length : 0;
    last_end = line.end;
    ++lines;
    if (line.cut_length != 0 && text.too_long_line == 0) text.too_long_line = lines;
    if (visit) visit(lines, line);
    if (keep_lines) text.lines.push_back(line);
  }
  if (!stopped(context) && reminder::ReaderUnread(reader).length > 0) {
    // Only a Ctrl-Z stops the reader before the end; what follows it is read as it lies.
    const reminder::LineView unread = reminder::ReaderUnread(reader);
    text.ctrl_z = true;
    const bool own_line = lines == 0 || last_end != LineBreak::kNone;
    text.ctrl_z_line = lines + (own_line ? 1 : 0);
    // Held only where the whole list is: a streamed one passes it to rest, or drops it.
    const auto take = [&](std::string_view piece) {
      if (rest) {
        rest(piece);
      } else if (keep_lines) {
        text.after_ctrl_z.append(piece);
      }
    };
    // The Ctrl-Z itself goes to rest, never into after_ctrl_z.
    const std::string_view first(reinterpret_cast<const char*>(unread.bytes), unread.length);
    take(rest ? first : first.substr(1));
    uint8_t buffer[16 * 1024];
    while (size_t count = read(context, buffer, sizeof buffer)) {
      take(std::string_view(reinterpret_cast<const char*>(buffer), count));
    }
  }
  return text;
}

bool FileStopped(void* context) {
  const auto& source = *static_cast<const FileSource*>(context);
  return source.failure != 0 || source.too_large;
}

struct MemorySource {
  std::string_view bytes;
};

size_t ReadFromMemory(void* context, uint8_t* to, size_t capacity) {
  auto& source = *static_cast<MemorySource*>(context);
  const size_t count = source.bytes.size() < capacity ? source.bytes.size() : capacity;
  std::copy_n(source.bytes.data(), count, reinterpret_cast<char*>(to));
  source.bytes.remove_prefix(count);
  return count;
}

bool NeverStopped(void*) { return false; }

}  // namespace

ListText ReadListText(const std::string& path, const LineVisitor& visit, bool keep_lines,
                      const RestVisitor& rest) {
  CheckRegularFile(path, keep_lines);
  errno = 0;
  FileSource source{platform::OpenForReading(path), keep_lines};
  if (source.file == nullptr) Fail(path, errno != 0 ? errno : EIO);
  ListText text = ReadLines(ReadFromFile, &source, FileStopped, visit, keep_lines, rest);
  errno = 0;
  const bool close_failed = std::fclose(source.file) != 0;
  const int close_failure = errno != 0 ? errno : EIO;
  if (source.failure != 0) Fail(path, source.failure);
  if (source.too_large) TooLarge(path);
  if (close_failed) Fail(path, close_failure);
  return text;
}

ListText ListTextOfBytes(std::string_view bytes, const LineVisitor& visit) {
  MemorySource source{bytes};
  return ReadLines(ReadFromMemory, &source, NeverStopped, visit, true, nullptr);
}

std::string ListBytes(const ListText& text) {
  std::string bytes;
  for (const ListLine& line : text.lines) {
    bytes += line.bytes;
    if (line.end == LineBreak::kCr) bytes += static_cast<char>(reminder::kCr);
    if (line.end == LineBreak::kCrLf) bytes += "\r\n";
  }
  if (text.ctrl_z) bytes += static_cast<char>(reminder::kCtrlZ) + text.after_ctrl_z;
  return bytes;
}

}  // namespace lists
