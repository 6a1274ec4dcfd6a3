// Which language the user reads the tool's messages in.
#pragma once

namespace platform {

enum class Language { kEnglish, kCzech };

// The language of the messages: on POSIX by the locale's variables as gettext orders them
// (LANGUAGE, then the first set of LC_ALL, LC_MESSAGES, LANG), on Windows by the user's UI
// language. Czech or English; the names alone decide, whether or not such a locale is installed.
Language MessageLanguage();

// The choice MessageLanguage makes on POSIX, from the variables' values (nullptr or "" where one
// is not set): the first of LC_ALL, LC_MESSAGES and LANG that is set names the locale; a plain
// C or POSIX locale (or none) is English whatever LANGUAGE says, as gettext does (C.UTF-8 is no
// plain C: there LANGUAGE counts); otherwise the
// first language of LANGUAGE's list that has messages (Czech, or English, whose are built in),
// else the locale's own language.
Language LanguageOfSettings(const char* language, const char* lc_all, const char* lc_messages,
                            const char* lang);

}  // namespace platform
