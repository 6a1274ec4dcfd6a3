/*
 * Supplies the POSIX wording of the usage and of the advice on mending a list, building each
 * command as text only; nothing is run here.
 */
#include "platform/system_texts.h"

#include "platform/shell_words.h"

namespace platform {

const char kEditUsage[] =
    "  edit [DIR|LIST]            edit DIR/vyroci.txt (or LIST) as UTF-8 text in $VISUAL or\n"
    "                             $EDITOR; checked, then replaced safely, the old list kept\n"
    "                             as LIST~\n";

const char kPathSeparators[] = "/";

std::string Latin2Conversion(const std::string& file, const std::string& into, bool latin2) {
  // Both paths are quoted separately, so "my list.txt" stays one argument of iconv and the pipe
  // stays outside the quotes.
  return std::string("convert it with: iconv -f ") + (latin2 ? "ISO-8859-2" : "WINDOWS-1250") +
         " -t UTF-8 " + PathWord(file) + " | pripomen-list import -o " + PathWord(into);
}

std::string LineEndConversion(const std::string& file) {
  return "end every line in CR LF (unix2dos " + PathWord(file) + " does that)";
}

}  // namespace platform
