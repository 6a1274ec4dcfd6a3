#include "tests/list_tool.h"

#include <unistd.h>

#include "tests/run_program.h"

ToolOutcome RunTool(const ToolLaunch& launch) {
  const bool drop_root = launch.unprivileged && geteuid() == 0;
  Child child;
  child.argv = {!launch.binary.empty() ? launch.binary
                : drop_root            ? CopyForAnyUser(PRIPOMEN_LIST_BINARY)
                                       : std::string(PRIPOMEN_LIST_BINARY)};
  child.argv.insert(child.argv.end(), launch.args.begin(), launch.args.end());
  child.cwd = launch.cwd;
  child.date = launch.date;
  child.in = Child::In::kBytes;
  child.input = launch.input;
  child.terminal = launch.terminal || launch.output_to_terminal;
  child.out = launch.output_to_terminal ? Child::Out::kTerminal : Child::Out::kPipe;
  child.typed = launch.typed;
  child.file_size_limit = launch.file_size_limit;
  child.as_nobody = drop_root;
  child.unset = {"VISUAL", "EDITOR"};
  child.set = {{"LC_ALL", "C.UTF-8"}};
  child.set.insert(child.set.end(), launch.env.begin(), launch.env.end());
  const Ended ended = RunChild(child);
  ToolOutcome outcome;
  outcome.exited = ended.exited;
  outcome.status = ended.status;
  outcome.out = ended.out;
  outcome.err = ended.err;
  outcome.screen = ended.screen;
  return outcome;
}
