// What the check's tests share: a list checked from bytes in a fixture, and its findings
// compared with the ones wanted, each told apart in a failure.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists/check/check.h"
#include "tests/fixture_dir.h"
#include "tests/lists.h"

namespace lists {

struct Want {
  size_t line;
  std::string message;
};

// A list's bytes, the findings wanted, and why.
struct CheckCase {
  std::string list;
  std::vector<Want> want;
  const char* why;
};

inline bool operator==(const Want& want, const Finding& finding) {
  return want.line == finding.line && want.message == finding.message;
}

// The list written as the kind's file name and checked under that name.
inline std::vector<Finding> Check(const std::string& list, const reminder::ListKind& kind) {
  FixtureDir dir;
  const std::string name = kind == reminder::kNameDayList ? "svatky.txt" : "vyroci.txt";
  dir.Write(name, list);
  return CheckList(dir.At(name), kind, name);
}

// The findings but the notes, which their own test looks at.
inline void ExpectFindings(const std::vector<Want>& want, const std::vector<Finding>& all) {
  std::vector<Finding> got;
  for (const Finding& finding : all) {
    if (!finding.note) got.push_back(finding);
  }
  EXPECT_EQ(want.size(), got.size());
  for (size_t i = 0; i < want.size() && i < got.size(); ++i) {
    EXPECT_TRUE(want[i] == got[i]) << "want " << want[i].line << ": " << want[i].message
                                   << "\n got " << got[i].line << ": " << got[i].message;
  }
  for (size_t i = want.size(); i < got.size(); ++i) {
    ADD_FAILURE() << "also " << got[i].line << ": " << got[i].message;
  }
}

inline void ExpectCases(const std::vector<CheckCase>& cases, const reminder::ListKind& kind) {
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.why);
    ExpectFindings(c.want, Check(c.list, kind));
  }
}

// A line of the anniversary list that holds nothing to find.
inline const std::string kJan = Anniversary("Jan Nov\xA0k", "01.05.60", "24.06.00");

}  // namespace lists
