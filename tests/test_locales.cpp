#include "tests/test_locales.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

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
    if (mkdtemp(pattern.data()) == nullptr) {
      made.missing = "cannot make a folder for the locales";
      return made;
    }
    made.dir = pattern;
    made.ours = true;
    const std::string script = PRIPOMEN_SOURCE_DIR "/tests/make_locales.sh";
    const pid_t child = fork();
    if (child == 0) {
      execl("/bin/sh", "sh", script.c_str(), made.dir.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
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
