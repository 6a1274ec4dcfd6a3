#!/bin/sh
# The committed table of nearest letters is what the generator makes of the Unicode character
# database that Debian ships. Usage: nearest_letter_table_test.sh GENERATOR UNICODEDATA TABLE.
# Exits 77 without the database.
set -u
generator=$1 data=$2 table=$3
[ -r "$data" ] || { echo "skipped: $data is missing (Debian: unicode-data)"; exit 77; }
scratch=$(mktemp -d "${TMPDIR:-/tmp}/nearest-letters-XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
"$generator" "$data" "$scratch/table.inc" || exit 1
if ! cmp -s "$scratch/table.inc" "$table"; then
  echo "$table is not what $generator makes of $data; remake it with:"
  echo "  cmake --build build --target nearest_letters"
  diff "$table" "$scratch/table.inc" | head -20
  exit 1
fi
