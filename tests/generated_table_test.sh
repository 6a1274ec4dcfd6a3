#!/bin/sh
# A committed generated table is what its generator makes of its sources (the Unicode character
# database that Debian ships among them). Usage: generated_table_test.sh TARGET TABLE GENERATOR
# INPUT...; the generator is run as GENERATOR INPUT... OUTPUT. Exits 77 without the database.
set -u
target=$1 table=$2 generator=$3
shift 3
for input in "$@"; do
  [ -r "$input" ] || { echo "skipped: $input is missing (Debian: unicode-data)"; exit 77; }
done
scratch=$(mktemp -d "${TMPDIR:-/tmp}/generated-table-XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
"$generator" "$@" "$scratch/table.inc" || exit 1
if ! cmp -s "$scratch/table.inc" "$table"; then
  echo "$table is not what $generator makes of $*; remake it with:"
  echo "  cmake --build build --target $target"
  diff "$table" "$scratch/table.inc" | head -20
  exit 1
fi
