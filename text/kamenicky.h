// What a PC text screen showed for each Kamenický byte, as Unicode code points.
#pragma once

#include "textcal/kamenicky.h"

namespace text {

// The one table, the core's: indexed by the byte; 0x00-0x1F and 0x7F are the screen's glyphs.
using textcal::kKamenickyGlyph;

}  // namespace text
