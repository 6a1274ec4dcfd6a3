// The one door of every message a person reads: looked up in the built-in catalog of the
// user's language (po/LANG.po), else the English text as written.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "text/language.h"

namespace text {

// The message in the user's language. Messages are whole sentences, with {1}, {2}... where
// values go (Fill puts them in): xgettext finds them by this name.
std::string Tr(const char* message);

// The form for n: singular or plural in English; in another language the form its plural rule
// gives (text/language's table).
std::string TrN(const char* singular, const char* plural, unsigned long long n);

// The same for a count of any integer type; a negative one takes the form of its size.
template <typename Count, std::enable_if_t<std::is_integral_v<Count>, int> = 0>
std::string TrN(const char* singular, const char* plural, Count n) {
  if constexpr (std::is_signed_v<Count>) {
    const long long value = n;
    return TrN(singular, plural,
               value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                         : static_cast<unsigned long long>(value));
  } else {
    return TrN(singular, plural, static_cast<unsigned long long>(n));
  }
}

// text with {1} ... {9} replaced by values[0] ...; any other brace stays as it is.
std::string Fill(std::string_view text, std::initializer_list<std::string_view> values);

// The message in language, whatever the user's: for text the tool wrote in either.
std::string TrIn(Language language, const char* message);

// The language messages are given in from now on; English until it is called (the program
// calls it first, with platform::MessageLanguage()).
void UseLanguage(Language language);

// The language messages are given in now.
Language CurrentLanguage();

// A language's catalog as built into the program; "" for one that has none.
std::string_view BuiltInCatalogText(Language language);
// The first language's of the table that has one.
std::string_view BuiltInCatalogText();

}  // namespace text
