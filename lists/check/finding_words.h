// Words that the findings of a check share: quotes and dates, in the user's language.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lists {

// The text in the quotes of the user's language: "…" in English, „…“ in Czech.
// The text in the quotes of the user's language: "…" in English, „…“ in Czech.
std::string Quoted(const std::string& text);

// List bytes quoted as pripomen shows them: each byte as its glyph.
std::string ShownQuoted(std::string_view bytes);

// "January" for 1, in the user's language.
std::string MonthName(int month);

// "7 May", in the user's language.
std::string DayAndMonth(int day, int month);

// "February has no day 30", in the user's language.
std::string NoSuchDay(int month, int day);

// The most days the month ever has: 29 for February.
int MostDays(int month);

// How many lines a stretch of text holds past its first, its lines ended by LF alone.
size_t LinesAfterFirst(std::string_view bytes);

}  // namespace lists
