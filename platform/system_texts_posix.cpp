/*
 * Builds the hints and commands for a POSIX system as plain strings; nothing here runs them. Each
 * path goes through PathWord before it joins a command, so that sh reads it as one word.
 */
#include "platform/system_texts.h"
#include "text/shell_words.h"
#include "text/translate.h"

namespace platform {

// A POSIX system's shell is sh.
std::string ShellWord(const std::string& word) { return text::ShWord(word); }

std::string PathWord(const std::string& path) { return text::ShPathWord(path); }

std::string EditUsage() {
  return text::Tr(
      "  edit [DIR|LIST]            edit DIR/vyroci.txt (or LIST) as UTF-8 text in $VISUAL or\n"
      "                             $EDITOR; checked, then replaced safely, the old list kept\n"
      "                             as LIST~; a text not saved, and what the editor kept of\n"
      "                             it, stay in the state folder and are named\n");
}

const char kPathSeparators[] = "/";

std::string Latin2Conversion(const std::string& file, const std::string& into, bool latin2) {
  // The values stand in the order of the numbers: {1} the character set, {2} the file read, {3}
  // the list written. The set's name needs no quoting, being one of two fixed words.
  return text::Fill(
      text::Tr("convert it with: iconv -f {1} -t UTF-8 {2} | pripomen-list import -o {3}"),
      {latin2 ? "ISO-8859-2" : "WINDOWS-1250", PathWord(file), PathWord(into)});
}

std::string LineEndConversion(const std::string& file) {
  return text::Fill(text::Tr("end every line in CR LF (unix2dos {1} does that)"), {PathWord(file)});
}

std::string MakeWritable(const std::string& file) { return "chmod u+w " + PathWord(file); }

}  // namespace platform
