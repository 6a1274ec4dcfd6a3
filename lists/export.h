// A list as UTF-8 text, for reading and editing: each byte as the character a PC screen showed.
#pragma once

#include <string>

#include "lists/read/list_text.h"

namespace lists {

// Every line as the glyphs of its bytes (ExportGlyph: ␀ for 0x00, ␕ for 0x15, the PC glyphs for
// the other control bytes), one character a byte, so the columns stay; each line ended by an LF,
// the last one too. The text stops where the list's does, at a Ctrl-Z; nothing after it is
// written. A CR LF list comes back byte for byte through ImportText.
std::string ExportText(const ListText& text);

// One line as ExportText writes it, its LF with it.
std::string ExportLine(const ListLine& line);

}  // namespace lists
