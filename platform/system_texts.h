// What pripomen-list tells its user that names the system's own tools, paths and settings.
#pragma once

#include <string>

namespace platform {

// The system's shell's words: text::ShWord and text::ShPathWord on POSIX, text::CmdWord and
// text::CmdPathWord on Windows.
std::string ShellWord(const std::string& word);
std::string PathWord(const std::string& path);

// The characters that separate a path's components: "/", and on Windows "\\" too.
extern const char kPathSeparators[];

// The usage's lines on edit, each ended by LF: which editor it starts, as the system names it.
std::string EditUsage();

// How to turn the file at file (as the user named it), a list whose text is in ISO-8859-2
// (latin2) or else in Windows-1250, into a list at into, with tools the system has; the commands in it
// are quoted for the system's shell (PathWord). Not yet made safe to show.
std::string Latin2Conversion(const std::string& file, const std::string& into, bool latin2);

// How to mend a list whose lines end in LF alone; not yet made safe to show.
std::string LineEndConversion(const std::string& file);

// The command that lets the owner write a read-only file again (chmod u+w; Windows: attrib -r),
// quoted for the system's shell; not yet made safe to show.
std::string MakeWritable(const std::string& file);

}  // namespace platform
