// Names in Cyrillic and Greek in the letters a list holds: their Czech transcription (Иван
// Петров → Ivan Petrov, Ελένη → Eleni), from data/transliteration.tsv.
#pragma once

#include <string>
#include <string_view>

namespace text {

// The text with every run of Cyrillic and Greek letters written in Czech transcription, upper
// case where the letters were (Щукина → Ščukina, ЩУКИНА → ŠČUKINA); the accents that follow such
// a letter as combining marks go with it. Every other character stays as it is.
std::u32string InCzechTranscription(std::u32string_view text);

// Whether the text holds a Greek or Cyrillic character, which InCzechTranscription may write
// otherwise: a long name without one is not copied.
bool MayNeedTranscription(std::u32string_view text);

}  // namespace text
