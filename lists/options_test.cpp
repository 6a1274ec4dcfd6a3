/*
 * Checks ReadWords through tables of command lines, with one syntax that refuses unknown options
 * and one that lets them through as operands. The accepted lines compare values and operands, the
 * refused ones the kind and text of the exception.
 */
#include "lists/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/trouble.h"

namespace lists {
namespace {

// One option with a short form and a value, and one flag without either, so both kinds of table
// entry are met. The misfit text is not empty, which makes an unknown dashed word an error.
const Syntax kImportLike{{{"--output", "-o", true}, {"--cut", nullptr, false}}, "no option {1}"};

TEST(ReadWords, TakesEachFormOfAnOptionAndItsValue) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> outputs;
    std::vector<std::string> operands;
    const char* why;
  };
  const Case kCases[] = {
      {{"-o", "a", "x"}, {"a"}, {"x"}, "short, value apart"},
      {{"-oa"}, {"a"}, {}, "short, value attached"},
      {{"--output", "a"}, {"a"}, {}, "long, value apart"},
      {{"--output=a=b"}, {"a=b"}, {}, "long, value after the first ="},
      {{"--output="}, {""}, {}, "long, an empty value given"},
      {{"-o", "-x"}, {"-x"}, {}, "a value that looks like an option is the value"},
      {{"x", "-o", "a", "-o", "b"}, {"a", "b"}, {"x"}, "options after operands, each kept"},
      {{"-", ""}, {}, {"-", ""}, "- and the empty word are operands"},
      {{"--", "-o", "--cut"}, {}, {"-o", "--cut"}, "-- ends the options"},
      {{"--cut", "--", "--"}, {}, {"--"}, "only the first -- is the end"},
  };
  for (const Case& c : kCases) {
    // Adds the case's reason to a failure's message, as the cases share the same expectations.
    SCOPED_TRACE(c.why);
    const Words words = ReadWords(kImportLike, c.args);
    // Asked by the long name even where the case gave "-o", so this also checks that both forms
    // are stored alike.
    EXPECT_EQ(c.outputs, words.Values("--output"));
    EXPECT_EQ(c.operands, words.operands);
  }
}

TEST(ReadWords, RefusesWhatIsNoOptionAsAUsageError) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
    const char* why;
  };
  const Case kCases[] = {
      {{"--out", "a"}, "no option --out", "no abbreviations: a later option could take the name"},
      {{"--frob"}, "no option --frob", "an unknown long option"},
      {{"-x"}, "no option -x", "an unknown short option"},
      {{"--cut=yes"}, "no option --cut=yes", "a flag given a value"},
      {{"-o"}, "-o needs a value", "a value missing at the end"},
      {{"x", "--output"}, "--output needs a value", "told by the name given"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    try {
      ReadWords(kImportLike, c.args);
      // Reached only when nothing was thrown; it records the failure and lets the remaining cases
      // run.
      ADD_FAILURE() << "read";
    } catch (const text::Trouble& trouble) {
      // The kind is checked besides the text, since the same message could come with another kind
      // of Trouble.
      EXPECT_EQ(text::Trouble::Kind::kUsage, trouble.kind());
      EXPECT_EQ(c.message, trouble.what());
    }
  }
}

TEST(ReadWords, LeavesDashedWordsToACommandThatNamesNoMisfit) {
  // check, export and edit always read "-x.txt" as a list's name.
  const Words words = ReadWords({{{"--ics", nullptr, false}}, ""}, {"-x.txt", "--ics", "--icz"});
  // The table was a temporary and is gone by now; the stored name still holds because it points to
  // a string literal.
  EXPECT_TRUE(words.Has("--ics"));
  // "--icz" differs from the known flag by one letter and still becomes an operand, in its place
  // after "-x.txt".
  EXPECT_EQ((std::vector<std::string>{"-x.txt", "--icz"}), words.operands);
}

}  // namespace
}  // namespace lists
