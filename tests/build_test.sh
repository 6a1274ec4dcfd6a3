#!/bin/sh
# The two ways a newcomer builds the program, each in a scratch folder: scripts/run-example,
# and a configure that finds no GoogleTest. Both must build the program, say what they leave
# out, and run it on the example lists as the main build does; the second is installed too.
# Usage: build_test.sh SOURCE_DIR MAIN_BINARY
set -u

source=$1 main_binary=$2
command -v setsid >/dev/null || { echo "skipped: setsid is not installed"; exit 77; }

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 1' HUP INT TERM

# Without a controlling terminal the rows come to standard output, where they can be compared.
setsid -w "$main_binary" "$source/examples" </dev/null >"$work/want" 2>&1 ||
  fail "the main build's program failed on the examples: $(cat "$work/want")"

setsid -w "$source/scripts/run-example" "$work/example" </dev/null >"$work/out" 2>&1 ||
  fail "scripts/run-example failed: $(cat "$work/out")"
cmp -s "$work/want" "$work/out" || fail "scripts/run-example showed: $(cat "$work/out")"
[ ! -e "$work/example/pripomen_unit_tests" ] || fail "scripts/run-example built the tests"
# The next thing README shows is pripomen-list: it is there, and runs.
"$work/example/pripomen-list" --version >/dev/null ||
  fail "scripts/run-example did not build a working pripomen-list"

# Once, and once only, the configure says that the tests are left out: on a machine where
# find_package finds nothing (every search kept in an empty folder), and where it is told not to
# look.
said_once() {
  said=$(grep -c "GoogleTest not found: the tests are not built" "$1")
  [ "$said" -eq 1 ] || { cat "$1"; fail "$2: the configure said $said times that the tests are left out"; }
  ! grep -q "Could NOT find" "$1" || { cat "$1"; fail "$2: find_package's own complaint as well"; }
}
cmake -S "$source" -B "$work/nothing-found" -DCMAKE_FIND_ROOT_PATH="$work/empty" \
  -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=ONLY -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY \
  -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; fail "configure where nothing is found"; }
said_once "$work/configure.log" "nothing found"
cmake -S "$source" -B "$work/no-gtest" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_INSTALL_PREFIX=/opt/pripomen-test >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; fail "configure without GoogleTest"; }
said_once "$work/configure.log" "GoogleTest hidden"
cmake --build "$work/no-gtest" --target help >"$work/targets" 2>&1
! grep -q "_tests" "$work/targets" || fail "test targets without GoogleTest: $(grep _tests "$work/targets")"
cmake --build "$work/no-gtest" -j"$(nproc)" >"$work/build.log" 2>&1 ||
  { cat "$work/build.log"; fail "the programs do not build without GoogleTest"; }
setsid -w "$work/no-gtest/pripomen" "$source/examples" </dev/null >"$work/out" 2>&1 ||
  fail "the program built without GoogleTest failed: $(cat "$work/out")"
cmp -s "$work/want" "$work/out" || fail "the program built without GoogleTest showed: $(cat "$work/out")"

# Installed into a staging folder, for the prefix it was configured with: the man page names
# the folder the calendar went to.
DESTDIR=$work/stage cmake --install "$work/no-gtest" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install"; }
installed=$work/stage/opt/pripomen-test
for file in bin/pripomen bin/pripomen-list share/pripomen/svatky.txt share/pripomen/vyroci.txt \
    share/doc/pripomen/copyright share/doc/pripomen/changelog.gz share/man/man1/pripomen.1 \
    share/man/man1/pripomen-list.1; do
  [ -f "$installed/$file" ] || fail "cmake --install left out $file"
done
grep -q "^cp /opt/pripomen-test/share/pripomen/svatky.txt" "$installed/share/man/man1/pripomen.1" ||
  fail "the installed man page does not copy the calendar from /opt/pripomen-test/share/pripomen"
! grep -n "/usr/share/pripomen\|/usr/local/share/pripomen" "$installed/share/man/man1/pripomen.1" ||
  fail "the installed man page names another prefix's folder"

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
echo "scripts/run-example and a build without GoogleTest both build and run the program"
