/*
 * Points LOCPATH at a folder of locales: one named by the environment and used as it stands, or a
 * temporary one filled by a script. The outcome is kept in one static object, so later calls
 * repeat the first answer, failure included. Its destructor removes a temporary folder at normal
 * exit.
 */
#include "tests/test_locales.h"

#include <cstdlib>
#include <filesystem>

#include "tests/run_program.h"

namespace {

struct Made {
  std::string dir;
  bool ours = false;  // made here, so removed here
  std::string missing;
  bool skip = false;

  ~Made() {
    std::error_code ignored;
    if (ours) std::filesystem::remove_all(dir, ignored);
  }
};

Made Make() {
  Made made;
  const char* shared = std::getenv("PRIPOMEN_TEST_LOCALES");
  if (shared != nullptr && shared[0] != '\0') {
    made.dir = shared;
  } else {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/pripomen-locales-XXXXXX";
    // mkdtemp writes the real name over the X's; on failure ours is still false, so nothing is
    // removed.
    if (mkdtemp(pattern.data()) == nullptr) {
      made.missing = "cannot make a folder for the locales";
      return made;
    }
    made.dir = pattern;
    made.ours = true;
    const std::string script = PRIPOMEN_SOURCE_DIR "/tests/make_locales.sh";
    // What it says goes where the tests' own output goes.
    Child child;
    child.argv = {"/bin/sh", script, made.dir};
    child.out = Child::Out::kInherit;
    child.err = Child::Out::kInherit;
    child.timeout_seconds = 600;  // a few dozen locales, each compiled
    const Ended ended = RunChild(child);
    // A signal's number must not pass for an exit status: SIGINT is 2, which would read as
    // localedef missing.
    const int code = ended.exited ? ended.status : 128;
    if (code == 2) {
      made.missing = "localedef is missing: no locales for the character-set tests";
      made.skip = true;
    } else if (code != 0) {
      made.missing = "tests/make_locales.sh failed (see above); Debian: apt-get install locales";
    }
  }
  setenv("LOCPATH", made.dir.c_str(), 1);
  return made;
}

}  // namespace

std::string MakeTestLocales(bool* skip) {
  static const Made made = Make();
  *skip = made.skip;
  return made.missing;
}
