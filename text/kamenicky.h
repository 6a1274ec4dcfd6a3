// What a PC text screen showed for each Kamenický byte, as Unicode code points.
#pragma once

#include <cstdint>

namespace text {

// Indexed by the byte; 0x00-0x1F and 0x7F are the screen's glyphs for them, never controls.
extern const uint16_t kKamenickyGlyph[256];

}  // namespace text
