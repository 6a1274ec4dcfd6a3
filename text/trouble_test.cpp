/*
 * Checks the wording of failures, the parts a Trouble keeps and the language of its reasons. Most
 * expectations are English, which is the language the tests count on at their start. The last test
 * switches the language for all later calls, so it must put English back before it ends.
 */
#include "text/trouble.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "text/translate.h"

namespace text {
namespace {

// Each row leaves out a different part, to show that no stray blank or colon stays in its place.
TEST(TroubleText, PutsWhatFailedThePathAndTheReasonInOneShape) {
  struct Case {
    Trouble trouble;
    const char* want;
    const char* why;
  };
  const Case kCases[] = {
      {Trouble("", "vyroci.txt", SystemError(ENOENT)), "vyroci.txt: no such file or directory",
       "a path alone"},
      {Trouble("cannot keep the old list as", "vyroci.txt~", SystemError(EACCES)),
       "cannot keep the old list as vyroci.txt~: permission denied", "what failed, then the path"},
      {Trouble("cannot find the temporary folder", "", SystemError(ENOENT)),
       "cannot find the temporary folder: no such file or directory", "no path"},
      {Trouble("", "vyroci.txt", SystemError(EIO),
               "the new list is in place, but may not be on disk yet"),
       "vyroci.txt: the new list is in place, but may not be on disk yet: input/output error",
       "what it left, before the reason"},
      {Trouble("-o needs a value"), "-o needs a value", "a message alone"},
      {Trouble("", "vyroci.txt", MissingFile(false)), "vyroci.txt: no such file",
       "a missing list, as the run says it"},
      {Trouble("", "nowhere/vyroci.txt", MissingFile(true)),
       "nowhere/vyroci.txt: no such directory", "a list whose folder is missing too"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.want, TroubleText(c.trouble));
    // Whoever catches a plain std::exception sees just what(), so it must carry the full text too.
    EXPECT_STREQ(c.want, c.trouble.what());
  }
}

TEST(Trouble, KeepsItsParts) {
  const Trouble trouble("cannot write a new list in", "lists", SystemError(ENOSPC));
  EXPECT_EQ("cannot write a new list in", trouble.failed());
  EXPECT_EQ("lists", trouble.path());
  // An errc on one side makes this a comparison by meaning, through the error condition, not by
  // category and value.
  EXPECT_EQ(std::errc::no_space_on_device, trouble.error());
  EXPECT_EQ("", trouble.left());
}

TEST(MissingFile, IsTheSystemsNoSuchFile) {
  EXPECT_EQ(std::errc::no_such_file_or_directory, MissingFile(false));
  EXPECT_EQ(std::errc::no_such_file_or_directory, MissingFile(true));
  // Equal in meaning to the system's error, the two are still different codes; otherwise the
  // missing folder could not have its own message.
  EXPECT_NE(MissingFile(false), MissingFile(true));
}

TEST(ErrorText, StartsInLowerCase) {
  // The system's text may begin with a capital, as in "No space left on device"; ErrorText lowers
  // that first letter so that the reason fits after a colon.
  EXPECT_EQ("no space left on device", ErrorText(SystemError(ENOSPC)));
  EXPECT_EQ("file too large", ErrorText(SystemError(EFBIG)));
}

TEST(ErrorText, GivesTheCommonReasonsInCzechAndTheRestAsTheSystemWordsThem) {
  UseLanguage(Language::kCzech);
  EXPECT_EQ("soubor nebo adresář neexistuje", ErrorText(SystemError(ENOENT)));
  EXPECT_EQ("přístup odepřen", ErrorText(SystemError(EACCES)));
  EXPECT_EQ("na zařízení není volné místo", ErrorText(SystemError(ENOSPC)));
  EXPECT_EQ("příliš mnoho úrovní symbolických odkazů", ErrorText(SystemError(ELOOP)));
  // The path stays as given and the reason alone is translated, since the Trouble is made while
  // Czech is in force.
  EXPECT_EQ("vyroci.txt: soubor nebo adresář neexistuje",
            TroubleText(Trouble("", "vyroci.txt", SystemError(ENOENT))));
  UseLanguage(Language::kEnglish);
  // The system's words for EPIPE differ between platforms, so the expected text is taken from
  // ErrorText in English instead of being written out here.
  const std::string english = ErrorText(SystemError(EPIPE));
  UseLanguage(Language::kCzech);
  EXPECT_EQ(english, ErrorText(SystemError(EPIPE))) << "a reason the catalog lacks";
  // The language outlives this test, so leaving Czech on would break the English expectations of
  // tests run after it.
  UseLanguage(Language::kEnglish);
  EXPECT_EQ("no such file or directory", ErrorText(SystemError(ENOENT)));
}

}  // namespace
}  // namespace text
