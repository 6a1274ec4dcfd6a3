// Text bound for a terminal, in the terminal's character set.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The UTF-8 text as a terminal in the environment's locale shows it: as it is where that locale's
// set is UTF-8; otherwise each character by the rules the rows of pripomen follow ("?" for what
// the set lacks, or for what it would put on a control's byte: in an 8-bit set, UTF-8's bytes
// 0x80-0x9F are C1 controls), but a typographic quote the set lacks, which is " or '; line ends
// kept.
std::string TerminalText(std::string_view utf8);

}  // namespace platform
