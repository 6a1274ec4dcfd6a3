#!/bin/sh
# A man page as man shows it, configured for each of a few prefixes: on every device man-db
# picks by locale and on PostScript, without a warning; with its version on its .TH line, no
# @NAME@ left unconfigured, and the data folder of its own prefix, never another prefix's.
# Usage: man_page_test.sh VERSION PREFIX PAGE [PREFIX PAGE ...]. Exits 77 without groff.
set -u

version=$1
shift
command -v groff >/dev/null || { echo "skipped: groff is not installed"; exit 77; }
status=0
fail() { echo "$*"; status=1; }

prefixes= i=0
for arg; do
  [ $((i % 2)) -eq 0 ] && prefixes="$prefixes $arg"
  i=$((i + 1))
done
while [ $# -ge 2 ]; do
  prefix=$1 page=$2
  shift 2
  [ -f "$page" ] || { fail "$prefix: no page $page"; continue; }
  for device in ps utf8 latin1 ascii; do
    warnings=$(groff -ww -man -z -T"$device" "$page" 2>&1) || status=1
    [ -z "$warnings" ] || fail "$prefix, groff -T$device: $warnings"
  done
  if command -v man >/dev/null; then
    for locale in C.UTF-8 C; do
      warnings=$(LC_ALL=$locale man --warnings -l "$page" 2>&1 >/dev/null) || status=1
      [ -z "$warnings" ] || fail "$prefix, man in $locale: $warnings"
    done
  fi
  grep -q "^\.TH [A-Z-]* [0-9] [^ ]* \"[a-z-]* $version\"" "$page" ||
    fail "$prefix: the .TH line does not name version $version"
  ! grep -n '@[A-Za-z_]*@' "$page" || fail "$prefix: left unconfigured in $page"
  if grep -q 'share/pripomen' "$page"; then
    grep -q "$prefix/share/pripomen" "$page" || fail "$prefix: $page never names $prefix/share/pripomen"
    for other in $prefixes; do
      [ "$other" = "$prefix" ] && continue
      ! grep -n "$other/share/pripomen" "$page" || fail "$prefix: $page names $other/share/pripomen"
    done
  fi
done
exit $status
