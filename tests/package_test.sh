#!/bin/sh
# Makes the Debian package from a build, installs it into this machine, runs the installed
# program on the installed lists and removes the package again.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR VERSION. Exits 77 (skipped) where it cannot run.
set -u

build=$1 source=$2 version=$3
skip() { echo "skipped: $*"; exit 77; }

for tool in cpack dpkg dpkg-deb dpkg-shlibdeps setsid man; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
# The library itself, not its wrapper command: the wrapper names its semaphore after its own
# process number and fails when one of that name is left in /dev/shm.
faketime_library=
for place in /usr/lib/*/faketime/libfaketime.so.1 /usr/lib/faketime/libfaketime.so.1; do
  [ -f "$place" ] && { faketime_library=$place; break; }
done
[ -n "$faketime_library" ] || skip "libfaketime is not installed"
[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
# Removing the package at the end must not take away one that was here before.
case $(dpkg-query -W -f='${db:Status-Status}' pripomen 2>/dev/null) in
  '' | not-installed) ;;
  *) skip "pripomen is on this machine already" ;;
esac
[ -e /usr/bin/pripomen ] && skip "/usr/bin/pripomen exists already"

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

work=$(mktemp -d)
installed=no
cleanup() {
  if [ "$installed" = yes ]; then
    dpkg -r pripomen >"$work/remove.log" 2>&1 || { cat "$work/remove.log"; echo "dpkg -r failed"; }
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; echo "FAILED: cpack -G DEB"; exit 1; }
package=$work/pripomen_${version}_$(dpkg --print-architecture).deb
[ -f "$package" ] || { ls "$work"; echo "FAILED: no $package"; exit 1; }

# The control fields; an empty Depends would mean dpkg-shlibdeps found nothing.
field() { dpkg-deb -f "$package" "$1"; }
[ "$(field Package)" = pripomen ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Section)" = utils ] || fail "Section is '$(field Section)'"
field Maintainer | grep -q '<.*@.*>' || fail "Maintainer '$(field Maintainer)' has no address"
field Depends | grep -q 'libc6' || fail "Depends '$(field Depends)' does not name libc6"

installed=yes
dpkg -i "$package" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "dpkg -i"; exit 1; }

[ -x /usr/bin/pripomen ] || fail "/usr/bin/pripomen is not installed"
for list in svatky.txt vyroci.txt; do
  cmp "$source/examples/$list" "/usr/share/pripomen/$list" ||
    fail "/usr/share/pripomen/$list differs from examples/$list"
done
page=$(env -u MANPATH man -w pripomen 2>&1) || fail "man -w pripomen: $page"
case $page in
  /usr/share/man/man1/pripomen.1.gz)
    gzip -dc "$page" | cmp - "$source/pripomen.1" || fail "$page is not pripomen.1 compressed" ;;
  *) fail "man -w pripomen found '$page', not the compressed page" ;;
esac

# The installed program on the installed lists, as from cron: no terminal, so the rows go to
# standard output. The expected rows name each day ahead in both lists.
run() {
  env -u FAKETIME_SHARED LC_ALL=C.UTF-8 TZ=UTC LD_PRELOAD="$faketime_library" \
    FAKETIME="@$1 12:00:00" setsid -w /usr/bin/pripomen /usr/share/pripomen \
    </dev/null >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" -eq 0 ] || fail "on $1 the run ended with status $status: $(cat "$work/out" "$work/err")"
}
expect_row() {
  grep -qxF "$2" "$work/out" || { fail "on $1 no row '$2' in:"; cat "$work/out"; }
}

run 2026-12-24
expect_row 2026-12-24 'Adam a Eva         má dnes        svátek'
expect_row 2026-12-24 'Štěpán             má pozítří     svátek'

run 2026-06-18
expect_row 2026-06-18 'Květa Horáková     má dnes        77. narozeniny'
expect_row 2026-06-18 'Milan              má dnes        svátek'

# Removal takes everything the package brought.
dpkg -r pripomen >"$work/remove.log" 2>&1 || { cat "$work/remove.log"; fail "dpkg -r"; }
installed=no
for file in /usr/bin/pripomen /usr/share/man/man1/pripomen.1.gz /usr/share/pripomen; do
  [ ! -e "$file" ] || fail "$file is left after dpkg -r"
done

if [ "$failures" -gt 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "$(basename "$package") installs, runs and is removed"
