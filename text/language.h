// The languages the tool's messages come in, as one table, and how the system's settings
// choose one. A language is data: its messages in po/CODE.po (built in by text/text.cmake), a
// row of kLanguages below and, where it has one, its name-day calendar in data/. Nothing else in
// the code names a language; the run's own texts are Czech Kamenický in every language.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace text {

// The plural rules of the table: which of a catalog's msgstr[N] a count n takes. One, other:
// 1 contact, 0 and 2 on contacts. One, few, other: 1 kontakt, 2-4 kontakty, 0 and 5 on kontaktů,
// by the number itself (11-14, 22...), not its last digit.
constexpr size_t OneOther(unsigned long long n) { return n == 1 ? 0 : 1; }
constexpr size_t OneFewOther(unsigned long long n) { return n == 1 ? 0 : n >= 2 && n <= 4 ? 1 : 2; }

// A language: its code as locales, LANGUAGE and po/ name it, Windows' primary language
// (PRIMARYLANGID) of a user who reads it, and its plural rule with the Plural-Forms line its
// catalog gives for it, by which a catalog's rule is known.
struct LanguageRow {
  const char* code;
  uint16_t windows_language;
  const char* plural_forms;
  size_t (*plural_form)(unsigned long long n);
};

// The first row is English, the messages as written, with no catalog.
constexpr char kCzechPluralForms[] = "nplurals=3; plural=(n==1) ? 0 : (n>=2 && n<=4) ? 1 : 2;";
inline constexpr LanguageRow kLanguages[] = {
    {"en", 0x09, "nplurals=2; plural=(n != 1);", OneOther},  // LANG_ENGLISH
    {"cs", 0x05, kCzechPluralForms, OneFewOther},            // LANG_CZECH
};
constexpr size_t kLanguageCount = sizeof kLanguages / sizeof kLanguages[0];

// A row of kLanguages.
class Language {
 public:
  constexpr Language() = default;
  constexpr explicit Language(size_t row) : row_(row) {}
  constexpr const LanguageRow& row() const { return kLanguages[row_]; }
  constexpr size_t index() const { return row_; }
  constexpr bool operator==(Language other) const { return row_ == other.row_; }
  constexpr bool operator!=(Language other) const { return row_ != other.row_; }

  // The messages as written.
  static const Language kEnglish;
  // The row of Czech, the language the tests read the messages in.
  static const Language kCzech;

 private:
  size_t row_ = 0;
};

// The row of code ("cs"); English where the table has none.
constexpr Language LanguageCoded(std::string_view code) {
  for (size_t i = 0; i < kLanguageCount; ++i) {
    if (code == kLanguages[i].code) return Language(i);
  }
  return Language();
}

inline constexpr Language Language::kEnglish{0};
inline constexpr Language Language::kCzech = LanguageCoded("cs");
static_assert(Language::kCzech != Language::kEnglish, "Czech has its row");

// The choice of language on POSIX, from the variables' values (nullptr or "" where one is not
// set): the first of LC_ALL, LC_MESSAGES and LANG that is set names the locale; a plain C or
// POSIX locale (or none) is English whatever LANGUAGE says, as gettext does (C.UTF-8 is no plain
// C: there LANGUAGE counts); otherwise the first language of LANGUAGE's list that the table has
// (English's messages are built in too), else the locale's own language where the table has it,
// else English. The names alone decide, whether or not such a locale is installed.
Language LanguageOfSettings(const char* language, const char* lc_all, const char* lc_messages,
                            const char* lang);

// The language of a Windows user whose UI language has this primary language; English where
// the table has none.
Language LanguageOfWindows(uint16_t primary_language);

}  // namespace text
