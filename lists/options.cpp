/*
 * Sorts a command's words into options and operands in one pass from left to right. ReadWords
 * looks a dashed word up in the command's table, through Named or Short by its form, and takes its
 * value from the same word or the next. Options are stored under their long name, whichever form
 * was given, and Has and Values search by that name alone. Misuse leaves as an exception, so a
 * caller never gets half-read words.
 */
#include "lists/options.h"

#include <cstring>

#include "text/translate.h"
#include "text/trouble.h"

namespace lists {

namespace {

// "--name=value": the option named before "=" and its value.
const Option* Named(const Syntax& syntax, const std::string& word) {
  const std::string name = word.substr(0, word.find('='));
  for (const Option& option : syntax.options) {
    if (name == option.name) return &option;
  }
  return nullptr;
}

// "-o" or "-oVALUE".
const Option* Short(const Syntax& syntax, const std::string& word) {
  for (const Option& option : syntax.options) {
    if (option.short_name == nullptr) continue;
    const size_t length = std::strlen(option.short_name);
    if (word.compare(0, length, option.short_name) != 0) continue;
    // Text after the short name is accepted only as a value: "-oa" fits an option "-o" that takes
    // one, but not a flag "-o".
    if (word.size() == length || option.takes_value) return &option;
  }
  return nullptr;
}

}  // namespace

bool Words::Has(const char* name) const {
  for (const Given& given : options) {
    if (std::strcmp(given.name, name) == 0) return true;
  }
  return false;
}

std::vector<std::string> Words::Values(const char* name) const {
  std::vector<std::string> values;
  for (const Given& given : options) {
    if (std::strcmp(given.name, name) == 0) values.push_back(given.value);
  }
  return values;
}

[[noreturn]] void Misused(const std::string& message) { throw text::Trouble::Usage(message); }

Words ReadWords(const Syntax& syntax, const std::vector<std::string>& args) {
  Words words;
  bool options_end = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    // The length test also keeps word[1] below within the word.
    if (options_end || word.size() < 2 || word[0] != '-') {
      words.operands.push_back(word);
      continue;
    }
    if (word == "--") {
      options_end = true;
      continue;
    }
    const bool long_form = word[1] == '-';
    const Option* option = long_form ? Named(syntax, word) : Short(syntax, word);
    const size_t equals = word.find('=');
    // A flag given a value is no option of this command either.
    if (option != nullptr && long_form && !option->takes_value && equals != std::string::npos) {
      option = nullptr;
    }
    if (option == nullptr) {
      if (syntax.misfit.empty()) {
        words.operands.push_back(word);
        continue;
      }
      Misused(text::Fill(syntax.misfit, {word}));
    }
    std::string value;
    if (option->takes_value) {
      // Where the value would start in this word: in "--output=a=b" the first "=" is at 8, so the
      // value is "a=b" from 9; in "-oa" it starts at 2. A bare "-o" has length 2 too, so nothing
      // is attached.
      const size_t attached = long_form ? equals : std::strlen(option->short_name);
      if (attached != std::string::npos && attached < word.size()) {
        value = word.substr(long_form ? attached + 1 : attached);
      } else if (long_form && attached != std::string::npos) {
        value = "";  // "--output=": given, and empty
      } else if (i + 1 < args.size()) {
        // Moving i on keeps the value from being read again as an option or operand; even "--" is
        // taken as a value here.
        value = args[++i];
      } else {
        Misused(text::Fill(text::Tr("{1} needs a value"), {word}));
      }
    }
    // The name is the table's own pointer, not a copy, so its text must outlive the Words. A flag
    // is stored with an empty value.
    words.options.push_back({option->name, value});
  }
  return words;
}

}  // namespace lists
