// Words that the findings of a check share: quotes, counts, dates.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lists {

std::string Quoted(const std::string& text);

// List bytes quoted as pripomen shows them: each byte as its glyph.
std::string ShownQuoted(std::string_view bytes);

// "1 line", "2 lines".
std::string Plural(size_t count, const char* one, const char* many);

// "the line", "the 3 lines".
std::string TheLines(size_t count, const char* what);

// "January" for 1.
const char* MonthName(int month);

// "7 May".
std::string DayAndMonth(int day, int month);

// The most days the month ever has: 29 for February.
int MostDays(int month);

// How many lines a stretch of text holds past its first, its lines ended by LF alone.
size_t LinesAfterFirst(std::string_view bytes);

}  // namespace lists
