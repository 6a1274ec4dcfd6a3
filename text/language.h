// The languages the tool's messages come in, and how the locale's settings choose one.
#pragma once

namespace text {

enum class Language { kEnglish, kCzech };

// The choice of language on POSIX, from the variables' values (nullptr or "" where one is not
// set): the first of LC_ALL, LC_MESSAGES and LANG that is set names the locale; a plain C or
// POSIX locale (or none) is English whatever LANGUAGE says, as gettext does (C.UTF-8 is no plain
// C: there LANGUAGE counts); otherwise the first
// language of LANGUAGE's list that has messages (Czech, or English, whose are built in), else
// the locale's own language. The names alone decide, whether or not such a locale is installed.
Language LanguageOfSettings(const char* language, const char* lc_all, const char* lc_messages,
                            const char* lang);

}  // namespace text
