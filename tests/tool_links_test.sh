#!/usr/bin/env bash
# pripomen-list asks the core for values: the run's fatal report, its I/O-result check and its
# memory screen are not linked into it, so no path of the tool can end the process while a
# temporary list exists. pripomen itself has them (so the check below can see them at all).
#
#   tests/tool_links_test.sh PRIPOMEN PRIPOMEN_LIST
set -euo pipefail
command -v nm >/dev/null || { echo "nm is missing (Debian: binutils)"; exit 77; }
pripomen=$1
tool=$2
run_symbols='runtime::RunError|runtime::CheckIo|runtime::ConsoleToMemory'
# grep reads to the end: one that stopped at the first match would end nm early, and the
# pipeline would fail.
if ! nm -C "$pripomen" | grep -E 'runtime::RunError' >/dev/null; then
  echo "pripomen has no runtime::RunError: this check would see nothing"
  exit 1
fi
if found=$(nm -C "$tool" | grep -E "$run_symbols"); then
  echo "pripomen-list links the run's own routines:"
  echo "$found"
  exit 1
fi
echo "pripomen-list links none of $run_symbols"
