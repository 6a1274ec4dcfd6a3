// The words a reminder uses, in UTF-8, in one place: the phrase's, the subjects and the
// weekdays. The run shows them as Kamenický bytes that the compiler makes from these (the
// build runs no program of its own), and pripomen-list's notification, ahead and calendar
// export take them from here. They are Czech in every language of the tools: the lists'
// people and their calendar are Czech.
#pragma once

#include <cstddef>
#include <cstdint>

#include "textcal/kamenicky.h"

namespace reminder {

// The phrase: "má" and when, "má dnes", "má za 3 dny".
constexpr char kHasWord[] = "má";
constexpr char kTodayWord[] = "dnes";
constexpr char kTomorrowWord[] = "zítra";
constexpr char kDayAfterTomorrowWord[] = "pozítří";
constexpr char kInWord[] = "za";
constexpr char kFewDaysWord[] = "dny";   // 2 to 4 days, and a negative count
constexpr char kManyDaysWord[] = "dní";  // 5 on
// The subjects: "34. narozeniny", "narozeniny" where no age is known, "svátek".
constexpr char kBirthdayWord[] = "narozeniny";
constexpr char kAgeMark[] = ". ";
constexpr char kNameDayWord[] = "svátek";
// Monday first.
constexpr const char* kWeekdayWords[7] = {"pondělí", "úterý",  "středa", "čtvrtek",
                                          "pátek",   "sobota", "neděle"};

// A text of at most N - 1 bytes by value, for what the compiler makes.
template <size_t N>
struct WordText {
  uint8_t length = 0;
  char bytes[N] = {};

  constexpr void Append(const char* text) {
    while (*text != '\0' && size_t{length} + 1 < N) bytes[length++] = *text++;
  }
};

// When a reminder so many days ahead comes: "dnes", "zítra", "pozítří", "za 3 dny", "za 5 dní";
// at most "za -128 dny".
constexpr WordText<16> WhenWords(int offset) {
  WordText<16> when;
  switch (offset) {
    case 0:
      when.Append(kTodayWord);
      break;
    case 1:
      when.Append(kTomorrowWord);
      break;
    case 2:
      when.Append(kDayAfterTomorrowWord);
      break;
    default: {
      when.Append(kInWord);
      when.Append(" ");
      if (offset < 0) when.Append("-");
      const int size = offset < 0 ? -offset : offset;  // at most 128
      const char digits[] = {static_cast<char>('0' + size / 100),
                             static_cast<char>('0' + size / 10 % 10),
                             static_cast<char>('0' + size % 10), '\0'};
      when.Append(digits + (size >= 100 ? 0 : size >= 10 ? 1 : 2));
      when.Append(" ");
      // Czech takes "dny" for 2 to 4 and "dní" from 5 on.
      when.Append(offset <= 4 ? kFewDaysWord : kManyDaysWord);
    }
  }
  return when;
}

// The Kamenický byte that shows the code point, 0 where the code page has none. The first of
// two that show it: 0x20 stands for itself, not the screen's glyph of NUL.
constexpr uint8_t KamenickyByte(uint32_t code_point) {
  for (unsigned byte = 0x20; byte < 0x100; ++byte) {
    if (textcal::kKamenickyGlyph[byte] == code_point) return static_cast<uint8_t>(byte);
  }
  return 0;
}

// UTF-8 text of at most three bytes a character as Kamenický bytes; a character the code page
// lacks becomes a 0 byte, which InKamenicky tells.
template <size_t N>
constexpr WordText<N> KamenickyOf(const char* utf8) {
  WordText<N> text;
  auto unit = [&utf8] { return static_cast<uint32_t>(static_cast<unsigned char>(*utf8)); };
  while (*utf8 != '\0' && size_t{text.length} + 1 < N) {
    uint32_t code_point = unit();
    ++utf8;
    int continuation = code_point >= 0xE0 ? 2 : code_point >= 0xC0 ? 1 : 0;
    if (continuation > 0) code_point &= continuation == 2 ? 0x0Fu : 0x1Fu;
    for (; continuation > 0 && (unit() & 0xC0) == 0x80; --continuation, ++utf8) {
      code_point = code_point << 6 | (unit() & 0x3F);
    }
    text.bytes[text.length++] = static_cast<char>(KamenickyByte(code_point));
  }
  return text;
}

template <size_t N>
constexpr bool InKamenicky(const WordText<N>& text) {
  for (uint8_t i = 0; i < text.length; ++i) {
    if (text.bytes[i] == 0) return false;
  }
  return true;
}

// The run's words are all in the lists' code page.
static_assert(InKamenicky(KamenickyOf<8>(kHasWord)) &&
              InKamenicky(KamenickyOf<16>(kDayAfterTomorrowWord)) &&
              InKamenicky(KamenickyOf<16>(kTomorrowWord)) &&
              InKamenicky(KamenickyOf<8>(kManyDaysWord)) &&
              InKamenicky(KamenickyOf<16>(kNameDayWord)) &&
              InKamenicky(KamenickyOf<16>(kBirthdayWord)));
static_assert(KamenickyOf<8>(kHasWord).bytes[1] == '\xA0', "á is 0xA0 in Kamenický");

}  // namespace reminder
