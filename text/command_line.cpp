#include "text/command_line.h"

namespace text {

namespace {

bool IsBlank(char16_t unit) { return unit == u' ' || unit == u'\t'; }

}  // namespace

size_t SplitCommandLine(const char16_t* line, size_t count, char16_t* to) {
  size_t end = 0;
  while (end < count && line[end] != 0) ++end;
  size_t at = 0;
  size_t written = 0;

  // The program's name: quotes only group, backslashes are its own.
  bool quoted = false;
  for (; at < end && (quoted || !IsBlank(line[at])); ++at) {
    if (line[at] == u'"') {
      quoted = !quoted;
    } else {
      to[written++] = line[at];
    }
  }
  to[written++] = 0;
  size_t arguments = 1;

  for (;;) {
    while (at < end && IsBlank(line[at])) ++at;
    if (at == end) break;
    quoted = false;
    while (at < end && (quoted || !IsBlank(line[at]))) {
      size_t backslashes = 0;
      while (at < end && line[at] == u'\\') {
        ++backslashes;
        ++at;
      }
      const bool quote_follows = at < end && line[at] == u'"';
      // Before a quote, each pair is one; an odd one left over is the "\" of a folder's end.
      const size_t kept = quote_follows ? (backslashes + 1) / 2 : backslashes;
      for (size_t i = 0; i < kept; ++i) to[written++] = u'\\';
      if (quote_follows) {
        quoted = !quoted;
        ++at;
      } else if (at < end && (quoted || !IsBlank(line[at]))) {
        to[written++] = line[at++];
      }
    }
    to[written++] = 0;
    ++arguments;
  }
  return arguments;
}

}  // namespace text
