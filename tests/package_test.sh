#!/bin/sh
# Makes the Debian package from a build and looks into it without installing it: its control
# fields, lintian, the files it holds, and the program run from the unpacked files on the lists
# they hold. dpkg's record of pripomen and what the package would own under /usr are the same
# afterwards as before.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR VERSION. Exits 77 (skipped) where it cannot run.
set -u

build=$1 source=$2 version=$3
skip() { echo "skipped: $*"; exit 77; }

for tool in cpack dpkg dpkg-deb dpkg-parsechangelog setsid man gzip; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
# The library itself, not its wrapper command: the wrapper names its semaphore after its own
# process number and fails when one of that name is left in /dev/shm.
faketime_library=
for place in /usr/lib/*/faketime/libfaketime.so.1 /usr/lib/faketime/libfaketime.so.1; do
  [ -f "$place" ] && { faketime_library=$place; break; }
done
[ -n "$faketime_library" ] || skip "libfaketime is not installed"

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 1' HUP INT TERM

# What of this machine the package could change: dpkg's record of it, its own folders, and
# whatever stands where its files would go. Only those, so that packages other work installs
# meanwhile cannot make this test fail.
fingerprint() {
  dpkg -l pripomen 2>&1
  ls -la --time-style=full-iso /usr/share/pripomen /usr/share/doc/pripomen 2>&1
  ls -ld --time-style=full-iso /usr/bin/pripomen* /usr/share/man/man1/pripomen* 2>&1
  [ ! -f "$work/contents" ] || while read -r path; do
    ls -ld --time-style=full-iso "$path" 2>&1
  done <"$work/contents"
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; echo "FAILED: cpack -G DEB"; exit 1; }
package=$work/pripomen_${version}_$(dpkg --print-architecture).deb
[ -f "$package" ] || { ls "$work"; echo "FAILED: no $package"; exit 1; }
dpkg-deb --fsys-tarfile "$package" | tar -t | sed -n 's|^\./|/|p' | grep -v '/$' >"$work/contents"
fingerprint >"$work/before"

# The control fields; an empty Depends would mean dpkg-shlibdeps found nothing.
field() { dpkg-deb -f "$package" "$1"; }
[ "$(field Package)" = pripomen ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Section)" = utils ] || fail "Section is '$(field Section)'"
field Maintainer | grep -q '<.*@.*>' || fail "Maintainer '$(field Maintainer)' has no address"
field Depends | grep -q 'libc6' || fail "Depends '$(field Depends)' does not name libc6"

# Debian's own checks: no error. The warnings are shown, to be read.
if command -v lintian >/dev/null; then
  # lintian leaves caches in its temporary folder: ours goes when the test ends.
  TMPDIR="$work" lintian --fail-on error "$package" >"$work/lintian" 2>&1 || { cat "$work/lintian"; fail "lintian"; }
  grep '^[EW]:' "$work/lintian"
else
  echo "lintian is not installed: the package is not checked by it"
fi

root=$work/root
dpkg-deb -x "$package" "$root" || { echo "FAILED: dpkg-deb -x"; exit 1; }
[ -x "$root/usr/bin/pripomen" ] || fail "no usr/bin/pripomen"
[ -x "$root/usr/bin/pripomen-list" ] || fail "no usr/bin/pripomen-list"
for list in svatky.txt vyroci.txt; do
  cmp "$source/examples/$list" "$root/usr/share/pripomen/$list" ||
    fail "usr/share/pripomen/$list differs from examples/$list"
done

# The man pages where man looks for them, made for /usr, compressed without a name or a time.
for name in pripomen pripomen-list; do
  page=$(MANPATH=$root/usr/share/man man -w $name 2>&1)
  [ "$page" = "$root/usr/share/man/man1/$name.1.gz" ] || fail "man -w $name found '$page'"
  gzip -dc "$root/usr/share/man/man1/$name.1.gz" | cmp - "$build/man/usr/$name.1" ||
    fail "the package's page of $name is not the one made for /usr"
  warnings=$(LC_ALL=C.UTF-8 man --warnings -l "$root/usr/share/man/man1/$name.1.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "the package's page of $name: $warnings"
done

# The licence: the copyright file's terms are LICENSE's, word for word.
doc=$root/usr/share/doc/pripomen
head -1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "copyright is not in the machine-readable format"
sed -n '/^License: Expat$/,$p' "$doc/copyright" | tail -n +2 | sed 's/^ //; s/^\.$//' >"$work/terms"
sed -n '/^Permission is hereby granted/,$p' "$source/LICENSE" | cmp - "$work/terms" ||
  fail "the copyright file's terms are not LICENSE's"
grep -qx "Copyright: $(sed -n 's/^Copyright (c) //p' "$source/LICENSE")" "$doc/copyright" ||
  fail "the copyright file does not name LICENSE's holders"
# The history: a Debian changelog whose latest entry is this version.
gzip -dc "$doc/changelog.gz" >"$work/changelog" || fail "changelog.gz is no gzip file"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version 2>&1)" = "$version" ] ||
  fail "the changelog's latest version is not $version: $(dpkg-parsechangelog -l "$work/changelog" 2>&1)"
for compressed in "$doc/changelog.gz" "$root/usr/share/man/man1/pripomen.1.gz" \
    "$root/usr/share/man/man1/pripomen-list.1.gz"; do
  [ "$(od -An -tu4 -j4 -N4 "$compressed" | tr -d ' ')" = 0 ] || fail "$compressed holds a time"
done

# The unpacked program on the unpacked lists, as from cron: no terminal, so the rows go to
# standard output. A golden run: the shipped sample's bytes pin the format on purpose. libfaketime goes into the program alone, and its leftovers go with it.
run() {
  setsid -w sh -c 'echo $$ >"$0"; exec env -u FAKETIME_SHARED "$@"' "$work/pid" \
    LC_ALL=C.UTF-8 TZ=UTC LD_PRELOAD="$faketime_library" FAKETIME="@$1 12:00:00" \
    "$root/usr/bin/pripomen" "$root/usr/share/pripomen" </dev/null >"$work/out" 2>"$work/err"
  status=$?
  pid=$(cat "$work/pid")
  rm -f "/dev/shm/faketime_shm_$pid" "/dev/shm/sem.faketime_sem_$pid"
  [ "$status" -eq 0 ] || fail "on $1 the run ended with status $status: $(cat "$work/out" "$work/err")"
}
expect_row() {
  grep -qxF "$2" "$work/out" || { fail "on $1 no row '$2' in:"; cat "$work/out"; }
}

# The unpacked tool finds nothing to report in the unpacked lists.
LC_ALL=C.UTF-8 "$root/usr/bin/pripomen-list" check "$root/usr/share/pripomen" >"$work/check" 2>&1 ||
  fail "pripomen-list check on the package's lists: $(cat "$work/check")"

run 2026-12-24
expect_row 2026-12-24 'Adam a Eva         má dnes        svátek'
expect_row 2026-12-24 'Štěpán             má pozítří     svátek'

run 2026-06-18
expect_row 2026-06-18 'Květa Horáková     má dnes        77. narozeniny'
expect_row 2026-06-18 'Milan              má dnes        svátek'

fingerprint >"$work/after"
diff "$work/before" "$work/after" || fail "the machine changed: dpkg's record or files under /usr"

if [ "$failures" -gt 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "$(basename "$package") holds what it should, and nothing of this machine changed"
