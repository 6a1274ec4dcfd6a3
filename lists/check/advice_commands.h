// The commands advice gives for the system's own tools, paths and settings
// (platform/system_texts.h), made safe to show.
#pragma once

#include <string>

#include "platform/system_texts.h"
#include "text/code_pages.h"

namespace lists {

// The usage's lines on edit, each ended by LF: which editor it starts, as the system names it.
using platform::EditUsage;

// Where advice converts the file at file into a list: a new file beside it, never the file itself,
// which may be the user's only copy of the text, always named .txt, as import -o makes a new
// list of no other name ("mine.txt" gives "mine-kamenicky.txt", "vyroci" and "vyroci.csv"
// "vyroci-kamenicky.txt").
std::string ConvertedName(const std::string& file);

// How to turn the file at file (as the user named it), a list whose text is in page
// (kWindows1250 or kLatin2), into a list at ConvertedName(file), with tools the system has; the
// commands in it are quoted for the system's shell.
std::string Latin2Conversion(const std::string& file, text::CodePage page);

// How to mend a list whose lines end in LF alone.
std::string LineEndConversion(const std::string& file);

}  // namespace lists
