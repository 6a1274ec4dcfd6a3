#!/bin/sh
# The committed table of nicknames is what the generator makes of data/nicknames.tsv, checked
# against the calendar's source. Usage: nickname_table_test.sh GENERATOR SOURCE_DIR.
set -u
generator=$1 source_dir=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/nicknames-XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
"$generator" "$source_dir/data/nicknames.tsv" "$source_dir/data/svatky.tsv" \
  "$scratch/table.inc" || exit 1
if ! cmp -s "$scratch/table.inc" "$source_dir/lists/read/nickname_table.inc"; then
  echo "lists/read/nickname_table.inc is not what $generator makes of data/nicknames.tsv; remake it with:"
  echo "  cmake --build build --target nicknames"
  diff "$source_dir/lists/read/nickname_table.inc" "$scratch/table.inc" | head -20
  exit 1
fi
