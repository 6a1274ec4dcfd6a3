// A message catalog in gettext's PO form, as po/LANG.po holds it: what the tool's messages are
// looked up in.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/language.h"

namespace text {

using PluralRule = size_t (*)(unsigned long long n);

class Catalog {
 public:
  Catalog() = default;

  // Reads the entries of po: msgid, msgid_plural and msgstr / msgstr[N], each a string or strings
  // written one after another, with C's escapes. The header (msgid ""), entries marked fuzzy and
  // those without a translation are left out; the header's Plural-Forms chooses the plural rule,
  // the one of text/language's table that gives the same line. Text that is no PO ends the
  // reading there: what was read before stays.
  static Catalog Parse(std::string_view po);

  // The translation of message, or nullptr.
  const std::string* Find(std::string_view message) const;

  // The form for n of the message with the given singular and plural, by the catalog's plural
  // rule, or nullptr (as well where the table has no rule of the catalog's Plural-Forms).
  const std::string* FindPlural(std::string_view singular, std::string_view plural,
                                unsigned long long n) const;

  size_t size() const { return entries_.size(); }

 private:
  std::unordered_map<std::string, std::vector<std::string>> entries_;
  PluralRule plural_form_ = nullptr;
};

}  // namespace text
