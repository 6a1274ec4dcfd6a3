// Names from outside in the letters a list can hold: Cyrillic and Greek in Czech transcription,
// each other character Kamenický lacks replaced by its nearest Kamenický letters, emoji and
// symbols dropped.
#pragma once

#include <string>
#include <string_view>

namespace text {

// True for a character that a name in a list may hold: a printable ASCII character, or a letter
// of Kamenický (its bytes 0x80-0xAB). Its signs, box drawing and Greek (0xAC on) are left to
// the list's own text: in a name they would make it look like another character set.
bool IsNameCharacter(char32_t c);

// What a character becomes in a name: itself where IsNameCharacter; else the name characters it
// is made of by Unicode's decomposition, the accents Kamenický lacks dropped ("ǘ" → "ü",
// "𝐀" → "A", "ǆ" → "dž"), or by a small table for letters Unicode does not take apart and
// for the nearer letters of accents Kamenický lacks (Ł → L, ő → ö, ß → ss, ’ → '); "" for
// emoji, symbols, marks and letters of other scripts.
std::u32string NearestLetters(char32_t c);

// The name in name characters: Cyrillic and Greek in their Czech transcription
// (InCzechTranscription) and accents joined to their letters first, each character through
// NearestLetters, then blanks between words single and none at either end. "" when nothing of
// the name is left.
std::u32string InNameCharacters(std::u32string_view name);

}  // namespace text
