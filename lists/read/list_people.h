// The people an anniversary list holds, each told by a digest of the name and the date of birth
// as pripomen reads them: what an import would add to a list is looked up here first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lists {

class ListPeople {
 public:
  // Takes a line of the list (its bytes, without the line end).
  void Add(std::string_view line);

  enum class Match {
    kNew,        // nobody of that name
    kThere,      // the same name and date of birth
    kOtherDate,  // the same name, with another date of birth
  };
  struct Found {
    Match match = Match::kNew;
    std::string list_dates;  // for kOtherDate: the dates of birth the list gives the name,
                             // "25.12.1987" ("25.12." without a year), ", " between
  };
  // How the person of line stands to the list's.
  Found Find(std::string_view line) const;

  // The name of line as pripomen reads it (its name area, trailing blanks cut), and its date of
  // birth, the year in full as pripomen counts the age by it ("25.12.1987", "25.12.").
  static std::string_view NameOf(std::string_view line);
  static std::string BirthDateOf(std::string_view line);

 private:
  // By the digest of a name, the dates of birth the list gives it (BirthKey).
  std::unordered_map<uint64_t, std::vector<uint32_t>> dates_;
};

}  // namespace lists
