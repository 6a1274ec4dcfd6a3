// Times two commands run in turn, each without a controlling terminal and with standard output
// on /dev/null, as `setsid -w COMMAND > /dev/null` would, and prints per command the median wall
// time in microseconds and the peak resident memory in KiB:
//
//   time_runs ROUNDS [VAR=VALUE...] COMMAND... --against [VAR=VALUE...] COMMAND...
//   -> median_us_1 median_us_2 peak_kib_1 peak_kib_2
//
// With TIME_RUNS_ERRORS=FILE, the commands' standard error goes to the end of FILE: what a
// command says of each of a million contacts is no figure. Both run without address space
// randomisation, so that their peak memory is the same from run to run.
//
// Built static and small: a child's peak resident memory counts the parent it was forked from.
#include <fcntl.h>
#include <sys/personality.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMaxRounds = 1001;

struct Command {
  char** words;  // VAR=VALUE words first, then the program and its arguments; null-ended
  long times_us[kMaxRounds];
  long peak_kib = 0;
};

Command First, Second;

long NowUs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000000L + now.tv_nsec / 1000;
}

// Runs the command once; returns its wall time and keeps its peak memory.
long RunOnce(Command& command) {
  const long start = NowUs();
  const pid_t child = fork();
  if (child < 0) {
    std::perror("fork");
    std::exit(1);
  }
  if (child == 0) {
    setsid();
    // The same addresses in every run: where the system puts a program's mappings otherwise
    // moves its peak memory by up to 300 KiB from one run to the next, more than the figure
    // would show of the program's own.
    personality(ADDR_NO_RANDOMIZE);
    const int null_in = open("/dev/null", O_RDONLY);
    const int null_out = open("/dev/null", O_WRONLY);
    dup2(null_in, STDIN_FILENO);
    dup2(null_out, STDOUT_FILENO);
    if (const char* errors = std::getenv("TIME_RUNS_ERRORS")) {
      const int log = open(errors, O_WRONLY | O_CREAT | O_APPEND, 0644);
      if (log >= 0) dup2(log, STDERR_FILENO);
    }
    char** word = command.words;
    for (; std::strchr(*word, '=') != nullptr; ++word) putenv(*word);
    execvp(word[0], word);
    std::perror(word[0]);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const long took = NowUs() - start;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "time_runs: %s failed (status %d)\n", command.words[0], status);
    std::exit(1);
  }
  command.peak_kib = std::max(command.peak_kib, usage.ru_maxrss);
  return took;
}

long Median(long* times, int count) {
  std::sort(times, times + count);
  return times[count / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 0;
  int against = 2;
  while (against < argc && std::strcmp(argv[against], "--against") != 0) ++against;
  if (rounds < 1 || rounds > kMaxRounds || against == 2 || against >= argc - 1) {
    std::fprintf(stderr, "usage: time_runs ROUNDS COMMAND... --against COMMAND...\n");
    return 2;
  }
  argv[against] = nullptr;
  First.words = argv + 2;
  Second.words = argv + against + 1;
  // Once each before counting, so both find the files and the program in the page cache.
  RunOnce(First);
  RunOnce(Second);
  for (int round = 0; round < rounds; ++round) {
    First.times_us[round] = RunOnce(First);
    Second.times_us[round] = RunOnce(Second);
  }
  std::printf("%ld %ld %ld %ld\n", Median(First.times_us, rounds), Median(Second.times_us, rounds),
              First.peak_kib, Second.peak_kib);
  return 0;
}
