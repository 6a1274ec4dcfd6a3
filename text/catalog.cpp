/*
 * Turns PO text into a table of translations and answers lookups in it. Parse takes the text line
 * by line and gathers one entry at a time; at a blank line, at the start of the next entry or at
 * the end of reading it stores the entry, takes the plural rule from it or drops it. Text it
 * cannot read ends the loop but keeps the catalog built so far. Parse makes the key of a plural
 * message from singular and plural together, and FindPlural must make it the same way.
 */
#include "text/catalog.h"

#include <cctype>
#include <optional>

namespace text {

namespace {

// Reads PO text line by line; each call gives the next line without its end.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  bool Next(std::string_view* line) {
    if (at_ >= text_.size()) return false;
    const size_t end = text_.find('\n', at_);
    const size_t stop = end == std::string_view::npos ? text_.size() : end;
    *line = text_.substr(at_, stop - at_);
    // Without this a CR LF file would have no empty lines and no line ending in a quote, as
    // Trimmed takes off only blanks and tabs.
    if (!line->empty() && line->back() == '\r') line->remove_suffix(1);
    at_ = stop + 1;
    return true;
  }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The value of one quoted string, escapes read; nullopt where text is no such string.
std::optional<std::string> Unquoted(std::string_view text) {
  text = Trimmed(text);
  // The size check keeps a lone quote from counting as both the opening and the closing one.
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') return std::nullopt;
  text = text.substr(1, text.size() - 2);
  std::string value;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') return std::nullopt;  // a quote inside must be escaped
    if (c != '\\') {
      value += c;
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case 'n':
        value += '\n';
        break;
      case 't':
        value += '\t';
        break;
      case 'r':
        value += '\r';
        break;
      case '"':
        value += '"';
        break;
      case '\\':
        value += '\\';
        break;
      default:
        return std::nullopt;  // nothing else is written in our catalogs
    }
  }
  return value;
}

struct Entry {
  bool fuzzy = false;
  std::string msgid;
  std::optional<std::string> plural;
  std::vector<std::string> forms;
  bool any = false;  // a keyword was read
};

// The rule of the language whose Plural-Forms the header gives; nullptr for none of the table.
PluralRule PluralRuleOf(std::string_view header) {
  constexpr std::string_view kField = "Plural-Forms:";
  for (size_t at = 0; at < header.size();) {
    size_t end = header.find('\n', at);
    if (end == std::string_view::npos) end = header.size();
    const std::string_view line = header.substr(at, end - at);
    if (line.substr(0, kField.size()) == kField) {
      const std::string_view forms = Trimmed(line.substr(kField.size()));
      for (const LanguageRow& language : kLanguages) {
        // The whole value must match, blanks included; the same formula spaced in another way
        // finds no rule.
        if (forms == language.plural_forms) return language.plural_form;
      }
      return nullptr;
    }
    at = end + 1;
  }
  return nullptr;
}

}  // namespace

Catalog Catalog::Parse(std::string_view po) {
  Catalog catalog;
  Entry entry;
  std::string* open = nullptr;  // the string that continuation lines go on
  const auto finish = [&catalog, &entry, &open] {
    bool translated = !entry.forms.empty();
    for (const std::string& form : entry.forms) translated = translated && !form.empty();
    // The header names the plural rule: the table's row whose Plural-Forms it gives.
    if (entry.any && entry.msgid.empty() && !entry.plural && entry.forms.size() == 1) {
      // The fuzzy flag is not asked about here, so a header marked fuzzy still gives its rule.
      catalog.plural_form_ = PluralRuleOf(entry.forms[0]);
    }
    if (entry.any && !entry.fuzzy && !entry.msgid.empty() && translated) {
      std::string key = entry.msgid;
      if (entry.plural) {
        // The NUL keeps singular and plural apart in the key, and makes it differ from the
        // singular alone, so Find does not come upon a plural entry by its singular.
        key += '\0';
        key += *entry.plural;
      }
      // A message met twice keeps its later translation.
      catalog.entries_[key] = entry.forms;
    }
    entry = Entry{};
    // open pointed into the entry just emptied; left set, a stray quoted line would be added there
    // instead of ending the reading.
    open = nullptr;
  };
  Lines lines(po);
  std::string_view line;
  while (lines.Next(&line)) {
    const std::string_view text = Trimmed(line);
    if (text.empty()) {
      finish();
      continue;
    }
    if (text[0] == '#') {
      // "#, fuzzy" flags an entry whose translation nobody has checked.
      if (text.size() > 1 && text[1] == ',' && text.find("fuzzy") != std::string_view::npos) {
        // The flag belongs to the entry that follows. Without a blank line in between, the entry
        // above is still open and would be dropped as fuzzy in its place.
        if (entry.any) finish();
        entry.fuzzy = true;
      }
      continue;
    }
    if (text[0] == '"') {
      const std::optional<std::string> more = Unquoted(text);
      if (!more || open == nullptr) break;
      *open += *more;
      continue;
    }
    const size_t space = text.find_first_of(" \t");
    if (space == std::string_view::npos) break;
    const std::string_view keyword = text.substr(0, space);
    const std::optional<std::string> value = Unquoted(text.substr(space));
    if (!value) break;
    if (keyword == "msgid") {
      if (entry.any) finish();
      entry.any = true;
      entry.msgid = *value;
      open = &entry.msgid;
    } else if (keyword == "msgid_plural" && entry.any) {
      entry.plural = *value;
      open = &*entry.plural;
    } else if (keyword == "msgstr" && entry.any && !entry.plural && entry.forms.empty()) {
      entry.forms.push_back(*value);
      open = &entry.forms.back();
    } else if (keyword.substr(0, 7) == "msgstr[" && entry.any && entry.plural &&
               keyword == "msgstr[" + std::to_string(entry.forms.size()) + "]") {
      // The number in the brackets had to equal the count of forms so far, so they come as 0, 1, 2
      // without gaps and a form's index is its number.
      entry.forms.push_back(*value);
      open = &entry.forms.back();
    } else if (keyword == "msgctxt") {
      break;  // our catalogs use no contexts
    } else {
      break;
    }
  }
  // The last entry may have no blank line after it. One cut short by unreadable text is stored
  // too, if it has a form and none of its forms is empty.
  finish();
  return catalog;
}

const std::string* Catalog::Find(std::string_view message) const {
  const auto found = entries_.find(std::string(message));
  if (found == entries_.end() || found->second.size() != 1) return nullptr;
  return &found->second[0];
}

const std::string* Catalog::FindPlural(std::string_view singular, std::string_view plural,
                                       unsigned long long n) const {
  std::string key(singular);
  key += '\0';
  key += plural;
  const auto found = entries_.find(key);
  if (found == entries_.end() || plural_form_ == nullptr) return nullptr;
  const size_t form = plural_form_(n);
  // The rule may give 2 for an entry written with forms 0 and 1 only; that is nullptr, not a read
  // past the end.
  if (found->second.size() <= form) return nullptr;
  return &found->second[form];
}

}  // namespace text
