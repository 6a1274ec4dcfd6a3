// libFuzzer target: Windows' command line split into arguments, on arbitrary pairs of bytes taken
// as UTF-16 units. The buffer is exactly as long as the split promises, so that AddressSanitizer
// sees any write past it; no argument holds a quote; and the arguments, each quoted again the
// way the split reads them, split back into the same arguments.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "text/command_line.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

std::vector<std::u16string> Split(const std::u16string& line) {
  std::unique_ptr<char16_t[]> units(new char16_t[line.size() + 1]);
  const size_t count = text::SplitCommandLine(line.data(), line.size(), units.get());
  Check(count >= 1);
  std::vector<std::u16string> arguments;
  size_t at = 0;
  for (size_t i = 0; i < count; ++i) {
    size_t end = at;
    while (end <= line.size() && units[end] != 0) ++end;
    Check(end <= line.size());
    arguments.emplace_back(units.get() + at, end - at);
    at = end + 1;
  }
  return arguments;
}

// The argument in quotes, the backslashes before the closing one doubled.
std::u16string Quoted(const std::u16string& argument) {
  size_t trailing = 0;
  while (trailing < argument.size() && argument[argument.size() - 1 - trailing] == u'\\') {
    ++trailing;
  }
  return u"\"" + argument + std::u16string(trailing, u'\\') + u"\"";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string line(size / 2, u'\0');
  for (size_t i = 0; i < line.size(); ++i) {
    line[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  }
  const std::vector<std::u16string> arguments = Split(line);
  std::u16string again;
  for (size_t i = 0; i < arguments.size(); ++i) {
    Check(arguments[i].find(u'"') == std::u16string::npos);
    Check(arguments[i].find(u'\0') == std::u16string::npos);
    // The program's name keeps its backslashes: quotes around it are enough.
    again += (i == 0 ? u"\"" + arguments[i] + u"\"" : u" " + Quoted(arguments[i]));
  }
  Check(Split(again) == arguments);
  return 0;
}
