// pripomen-list's one reader of a command's words: each command gives a table of its options,
// and every word that does not fit is a usage error (Trouble::Usage), said in one place.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace lists {

// An option: its long name ("--output"), its short one ("-o", or nullptr), and whether a value
// follows it ("--output LIST", "--output=LIST", "-o LIST", "-oLIST").
struct Option {
  const char* name;
  const char* short_name;
  bool takes_value;
};

// What a command takes. An option is its name written whole: a shortened one ("--out") is no
// option, as a name added later could make it mean another.
struct Syntax {
  std::initializer_list<Option> options;
  // The usage error for a word that looks like an option and is none ({1}: the word), already in
  // the user's language (Tr); "" for a command whose every other word is a list's or folder's
  // name, "-x.txt" too, as these commands always took them.
  std::string misfit;
};

// The words of a command line, options and operands apart.
struct Words {
  struct Given {
    const char* name;  // the option's long name, as its table gives it
    std::string value;
  };
  std::vector<Given> options;  // in the order given
  std::vector<std::string> operands;

  bool Has(const char* name) const;
  // The values of the option named name, in order.
  std::vector<std::string> Values(const char* name) const;
};

// args read by syntax: "--" ends the options, "-" and "" are operands, options and operands may
// come in any order. Throws Trouble::Usage for an option it does not know or one without its
// value.
Words ReadWords(const Syntax& syntax, const std::vector<std::string>& args);

// The one usage error: message, in the user's language, as a Trouble that Main tells with the
// pointer to the help and exit status 2.
[[noreturn]] void Misused(const std::string& message);

}  // namespace lists
