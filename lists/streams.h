// Standard input and files opened for reading, as each system has them.
#pragma once

#include <cstdio>
#include <string>

namespace lists {

// Standard input, read as the bytes it holds.
std::FILE* StandardInput();

// The file at path (UTF-8) opened to read its bytes, as fopen(path, "rb"); null, errno set,
// when it cannot be.
std::FILE* OpenForReading(const std::string& path);

}  // namespace lists
