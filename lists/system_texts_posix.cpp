/*
 * Words the usage of edit and the conversion advice for POSIX systems, passing the user's file
 * name through PathWord before it goes into a command.
 */
#include "lists/check.h"
#include "lists/system_texts.h"

namespace lists {

const char kEditUsage[] =
    "  edit [DIR|LIST]            edit DIR/vyroci.txt (or LIST) as UTF-8 text in $VISUAL or\n"
    "                             $EDITOR; checked, then replaced safely, the old list kept\n"
    "                             as LIST~\n";

std::string Latin2Conversion(const std::string& file, CodePage page) {
  const std::string word = PathWord(file);
  // Any page other than kLatin2 is named as WINDOWS-1250, so the caller must have ruled out the
  // rest.
  return std::string("convert it with: iconv -f ") +
         (page == CodePage::kLatin2 ? "ISO-8859-2" : "WINDOWS-1250") + " -t UTF-8 " + word +
         " | pripomen-list import -o " + word;
}

std::string LineEndConversion(const std::string& file) {
  return "end every line in CR LF (unix2dos " + PathWord(file) + " does that)";
}

}  // namespace lists
