/*
 * Feeds LanguageOfSettings the values of the four locale variables and checks which language it
 * picks. The values are passed as arguments, so the environment of the test run plays no part. The
 * cases go from the locale variables' order among themselves, through the plain C and POSIX
 * locales, to LANGUAGE's list.
 */
#include "text/language.h"

#include <gtest/gtest.h>

namespace text {
namespace {

TEST(LanguageOfSettings, FollowsTheVariablesAsGettextOrdersThem) {
  const Language cs = Language::kCzech;
  const Language en = Language::kEnglish;
  struct Case {
    // These four stand in the order of the function's parameters, LANGUAGE first although the
    // locale is settled before it is looked at; nullptr is a variable that is not set.
    const char* language;
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    Language want;
    const char* why;
  };
  // A name matches only when the whole part before "_", "." or "@" equals a code: "csb_PL.UTF-8"
  // gives three letters, "csb", so "cs" does not match. In "de:cs" the entry "de" has no row and
  // the search goes on to "cs"; in "en:cs" it stops at "en", which has one. With "de_AT:fr" the
  // list runs out and the locale decides.
  const Case kCases[] = {
      {nullptr, nullptr, nullptr, nullptr, en, "nothing set"},
      {nullptr, nullptr, nullptr, "cs_CZ.UTF-8", cs, "LANG alone"},
      {"", "", "", "cs_CZ.ISO-8859-2", cs, "empty variables count as unset"},
      {nullptr, nullptr, nullptr, "cs", cs, "a bare language"},
      {nullptr, nullptr, nullptr, "cs@euro", cs, "a modifier"},
      {nullptr, nullptr, nullptr, "csb_PL.UTF-8", en, "Kashubian is not Czech"},
      {nullptr, nullptr, "cs_CZ.UTF-8", "en_US.UTF-8", cs, "LC_MESSAGES before LANG"},
      {nullptr, "en_GB.UTF-8", "cs_CZ.UTF-8", "cs_CZ.UTF-8", en, "LC_ALL before all"},
      {nullptr, "C", nullptr, "cs_CZ.UTF-8", en, "LC_ALL=C"},
      {"cs", nullptr, nullptr, "C", en, "LANGUAGE counts for nothing in the C locale"},
      {"cs", nullptr, nullptr, "POSIX", en, "nor in POSIX"},
      {"cs", nullptr, nullptr, "C.UTF-8", cs, "C.UTF-8 is no plain C: LANGUAGE counts there"},
      {"cs_CZ", "C.UTF-8", nullptr, nullptr, cs, "so it does under LC_ALL=C.UTF-8"},
      {nullptr, nullptr, nullptr, "C.UTF-8", en, "C.UTF-8 alone is English"},
      {nullptr, nullptr, nullptr, "cs_CZ.ISO-8859-2", cs, "a Czech name, installed or not"},
      {"cs:en", nullptr, nullptr, "en_US.UTF-8", cs, "LANGUAGE before the locale"},
      {"de:cs", nullptr, nullptr, "en_US.UTF-8", cs, "a language without messages is passed"},
      {"en:cs", nullptr, nullptr, "cs_CZ.UTF-8", en, "English is built in"},
      {"de_AT:fr", nullptr, nullptr, "cs_CZ.UTF-8", cs, "no listed language has messages"},
      {"sk", nullptr, nullptr, "sk_SK.UTF-8", en, "Slovak is not Czech"},
  };
  for (const Case& c : kCases) {
    // The cases share one assertion, so the reason is what identifies the one that failed.
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.want, LanguageOfSettings(c.language, c.lc_all, c.lc_messages, c.lang));
  }
}

}  // namespace
}  // namespace text
