/*
 * Checks what lookups, plural choice and the filling of places give, on small PO texts and on the
 * built-in catalog. The Catalog tests parse their own text and leave nothing behind. The Translate
 * tests switch the language with UseLanguage, which outlasts the test, so each goes back to
 * English before it ends; an environment at the bottom sets English before the first test.
 */
#include "text/catalog.h"

#include <gtest/gtest.h>

#include "text/translate.h"

namespace text {
namespace {

// From the empty CR LF line on, the text has CR LF ends, so one parse meets both kinds. The
// header's Plural-Forms must be one the language table has, or FindPlural would have no rule. The
// message in two strings also opens with msgid "" and must not pass for a header.
const char kPo[] =
    "# A translator's comment\n"
    "msgid \"\"\n"
    "msgstr \"\"\n"
    "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
    "\"Plural-Forms: nplurals=3; plural=(n==1) ? 0 : (n>=2 && n<=4) ? 1 : 2;\\n\"\n"
    "\n"
    "#: lists/check.cpp:10\n"
    "msgid \"{1}: no such file\"\n"
    "msgstr \"{1}: soubor neexistuje\"\n"
    "\n"
    "msgid \"\"\n"
    "\"a message \"\n"
    "\"in two \\\"lines\\\"\\n\"\n"
    "msgstr \"zpráva \\\"na dvou\\\" řádcích\\n\"\n"
    "\n"
    "#, fuzzy\n"
    "msgid \"not checked\"\n"
    "msgstr \"nezkontrolováno\"\n"
    "\n"
    "#, c-format\n"
    "msgid \"checked\"\n"
    "msgstr \"zkontrolováno\"\n"
    "\n"
    "msgid \"untranslated\"\n"
    "msgstr \"\"\n"
    "\r\n"
    "msgid \"{1} contact taken\"\r\n"
    "msgid_plural \"{1} contacts taken\"\r\n"
    "msgstr[0] \"převzat {1} kontakt\"\r\n"
    "msgstr[1] \"převzaty {1} kontakty\"\r\n"
    "msgstr[2] \"převzato {1} kontaktů\"\r\n";

TEST(Catalog, ReadsEntriesAsGettextWritesThem) {
  const Catalog catalog = Catalog::Parse(kPo);
  struct Case {
    const char* message;
    const char* want;  // nullptr: not in the catalog
    const char* why;
  };
  const Case kCases[] = {
      {"{1}: no such file", "{1}: soubor neexistuje", "a plain entry"},
      {"a message in two \"lines\"\n", "zpráva \"na dvou\" řádcích\n",
       "strings joined, escapes read"},
      {"not checked", nullptr, "fuzzy entries are left out"},
      {"checked", "zkontrolováno", "other flags are not fuzzy"},
      {"untranslated", nullptr, "no translation"},
      {"", nullptr, "the header is no message"},
      {"{1} contact taken", nullptr, "a plural entry is found only as one"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const std::string* found = catalog.Find(c.message);
    if (c.want == nullptr) {
      EXPECT_EQ(nullptr, found);
    } else {
      ASSERT_NE(nullptr, found);
      EXPECT_EQ(c.want, *found);
    }
  }
}

TEST(Catalog, TakesCzechPluralForms) {
  const Catalog catalog = Catalog::Parse(kPo);
  struct Case {
    unsigned long n;
    const char* want;
  };
  // By the header's formula 1 takes form 0, 2 to 4 take form 1 and the rest form 2, so 0 goes with
  // 5, and 22 does not go with 2.
  const Case kCases[] = {{0, "převzato {1} kontaktů"}, {1, "převzat {1} kontakt"},
                         {2, "převzaty {1} kontakty"}, {4, "převzaty {1} kontakty"},
                         {5, "převzato {1} kontaktů"}, {12, "převzato {1} kontaktů"},
                         {22, "převzato {1} kontaktů"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.n);
    const std::string* found = catalog.FindPlural("{1} contact taken", "{1} contacts taken", c.n);
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(c.want, *found);
  }
}

TEST(Catalog, StopsAtTextThatIsNoCatalog) {
  // The blank line stores "one". The msgid of "two" lacks its closing quote, so Unquoted gives
  // nullopt, the loop ends, and "three" is not reached though it is well formed.
  const Catalog catalog = Catalog::Parse(
      "msgid \"one\"\nmsgstr \"jedna\"\n\nmsgid \"two\nmsgstr \"dvě\"\n\nmsgid \"three\"\n"
      "msgstr \"tři\"\n");
  EXPECT_NE(nullptr, catalog.Find("one"));
  EXPECT_EQ(nullptr, catalog.Find("three"));
  EXPECT_EQ(0u, Catalog::Parse("msgstr[1] \"x\"\n\"\\q\"").size());
}

TEST(Fill, PutsValuesInTheirPlaces) {
  EXPECT_EQ("a.txt:3: b", Fill("{1}:{2}: {3}", {"a.txt", "3", "b"}));
  // With a single value {4} has nothing to take; braces without a number, or without their closing
  // one, stay as text.
  EXPECT_EQ("{4} {x} {} {1", Fill("{4} {x} {} {1", {"v"}));
  // A value that looks like a place is not filled in turn: the {2} that came from the first value
  // stays, though there is a second.
  EXPECT_EQ("{2} stays", Fill("{1} stays", {"{2}", "never"}));
}

TEST(Translate, GivesEnglishAsWrittenAndCzechFromTheBuiltInCatalog) {
  const Catalog built_in = Catalog::Parse(BuiltInCatalogText());
  EXPECT_NE(0u, built_in.size());
  // PluralRuleOf compares the header's value as a whole, so a change of spacing alone would leave
  // Czech without its plural rule.
  EXPECT_NE(std::string::npos, BuiltInCatalogText().find(kCzechPluralForms))
      << "po/cs.po's Plural-Forms is not the rule the tool counts by";
  UseLanguage(Language::kEnglish);
  EXPECT_EQ("no such message here", Tr("no such message here"));
  EXPECT_EQ("2 things", Fill(TrN("{1} thing", "{1} things", 2), {"2"}));
  EXPECT_EQ("1 thing", Fill(TrN("{1} thing", "{1} things", 1), {"1"}));
  UseLanguage(Language::kCzech);
  // A message the Czech catalog lacks comes back as written.
  EXPECT_EQ("no such message here", Tr("no such message here"));
  UseLanguage(Language::kEnglish);
}

TEST(Translate, GivesCzechPluralsFromTheBuiltInCatalog) {
  UseLanguage(Language::kCzech);
  struct Case {
    unsigned long n;
    const char* want;
    const char* why;
  };
  const Case kCases[] = {
      {0, "0 kontaktů převzato", "none"},
      {1, "1 kontakt převzat", "one"},
      {2, "2 kontakty převzaty", "two"},
      {4, "4 kontakty převzaty", "four"},
      {5, "5 kontaktů převzato", "five"},
      {11, "11 kontaktů převzato", "eleven"},
      {22, "22 kontaktů převzato", "by the number itself, not its last digit"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.want,
              Fill(TrN("{1} contact taken", "{1} contacts taken", c.n), {std::to_string(c.n)}));
  }
  // A value can be a message too: the month is translated by itself, then put in its place.
  EXPECT_EQ("únor nemá den 30", Fill(Tr("{1} has no day {2}"), {Tr("February"), "30"}));
  UseLanguage(Language::kEnglish);
  EXPECT_EQ("1 contact taken", Fill(TrN("{1} contact taken", "{1} contacts taken", 1), {"1"}));
}

// The tests expect the messages as written, whatever language the developer's locale names.
class EnglishMessages : public ::testing::Environment {
 public:
  void SetUp() override { UseLanguage(Language::kEnglish); }
};
// The variable is there so that the call runs before main; googletest owns the environment and
// deletes it.
[[maybe_unused]] ::testing::Environment* const kEnglishMessages =
    ::testing::AddGlobalTestEnvironment(new EnglishMessages);

}  // namespace
}  // namespace text
