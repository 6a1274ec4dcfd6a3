// A message catalog in gettext's PO form, as po/cs.po holds it: what the tool's messages are
// looked up in.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace text {

class Catalog {
 public:
  Catalog() = default;

  // Reads the entries of po: msgid, msgid_plural and msgstr / msgstr[N], each a string or strings
  // written one after another, with C's escapes. The header (msgid ""), entries marked fuzzy and
  // those without a translation are left out. Text that is no PO ends the reading there: what was
  // read before stays.
  static Catalog Parse(std::string_view po);

  // The translation of message, or nullptr.
  const std::string* Find(std::string_view message) const;

  // The form for n of the message with the given singular and plural, by Czech rules (1, 2-4,
  // other), or nullptr.
  const std::string* FindPlural(std::string_view singular, std::string_view plural,
                                unsigned long long n) const;

  size_t size() const { return entries_.size(); }

 private:
  std::unordered_map<std::string, std::vector<std::string>> entries_;
};

// Czech has three forms: 1 kontakt, 2-4 kontakty, 0 and 5 on kontaktů (and 11-14, 22...: by the
// number itself, as the catalog's Plural-Forms says).
constexpr size_t CzechPluralForm(unsigned long long n) {
  return n == 1 ? 0 : n >= 2 && n <= 4 ? 1 : 2;
}

// The Plural-Forms header line that the rule above reads.
constexpr char kCzechPluralForms[] = "nplurals=3; plural=(n==1) ? 0 : (n>=2 && n<=4) ? 1 : 2;";

}  // namespace text
