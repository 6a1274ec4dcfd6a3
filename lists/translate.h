// The one door of every message a person reads: looked up in the built-in Czech catalog
// (po/cs.po) where the user reads Czech, else the English text as written.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/ui_language.h"

namespace lists {

// The message in the user's language. Messages are whole sentences, with {1}, {2}... where
// values go (Fill puts them in): xgettext finds them by this name.
std::string Tr(const char* message);

// The form for n: singular or plural in English; Czech's three forms (1, 2-4, 5 and on).
std::string TrN(const char* singular, const char* plural, unsigned long n);

// text with {1} ... {9} replaced by values[0] ...; any other brace stays as it is.
std::string Fill(std::string_view text, std::initializer_list<std::string_view> values);

// The message in language, whatever the user's: for text the tool wrote in either.
std::string TrIn(platform::Language language, const char* message);

// The language messages are given in from now on; at the start, platform::MessageLanguage().
void UseLanguage(platform::Language language);

// The language messages are given in now.
platform::Language CurrentLanguage();

// The catalog's text as built into the program.
std::string_view BuiltInCatalogText();

}  // namespace lists
