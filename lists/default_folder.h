// The folder a pripomen-list command given none works in: the one setup makes, where it is
// there, else the current one.
#pragma once

#include <string>

namespace lists {

// The folder setup makes (platform::DefaultListFolder) where it is a directory; else "", the
// current folder.
std::string DefaultFolder();

// Throws Trouble naming the folder looked in where the list name is missing in dir, as
// DefaultFolder gave it: the current folder is named in full, with the folder setup makes.
void NeedList(const std::string& dir, const char* name);

}  // namespace lists
