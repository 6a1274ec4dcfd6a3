#!/bin/sh
# Makes the locales the character-set tests and the fuzzer run in, in DIR, for LOCPATH=DIR: the
# machine's own locales stay as they are.
#
#   tests/make_locales.sh DIR [LOCALE...]     (default: every locale below)
#
# ru_RU.KOI8-R, cs_CZ.ISO-8859-2, cs_CZ.CP1250, de_DE.ISO-8859-1: single-byte sets that put
# letters, or nothing, on 0x80-0x9F; en_US.ascii: plain ASCII, named; cs_CZ.LATIN2-COPY:
# ISO-8859-2's charmap under a name iconv does not know; zh_HK.BIG5-HKSCS: a multibyte set with
# both one- and two-column characters; vi_VN.TCVN: single bytes, some on C0 and C1 places, that
# may take a combining mark after them, so that MB_CUR_MAX is 2; cs_CZ.UTF-8.
# The locales are made side by side; the first failure, with localedef's words, fails the script.
# Exit status 2: localedef is missing.
set -eu
[ $# -ge 1 ] || { echo "usage: $0 DIR [LOCALE...]" >&2; exit 2; }
dir=$1
shift
command -v localedef >/dev/null || { echo "$0: localedef is missing (Debian: libc-bin)" >&2; exit 2; }
charmaps=/usr/share/i18n/charmaps
if [ ! -d "$charmaps" ]; then
  echo "$0: $charmaps is missing; on Debian: apt-get install locales" >&2
  exit 1
fi
[ $# -gt 0 ] || set -- ru_RU.KOI8-R cs_CZ.ISO-8859-2 cs_CZ.CP1250 de_DE.ISO-8859-1 en_US.ascii \
  cs_CZ.LATIN2-COPY zh_HK.BIG5-HKSCS vi_VN.TCVN cs_CZ.UTF-8
mkdir -p "$dir"

make_one() {
  name=$1
  source=${name%%.*}
  charmap=${name#*.}
  case $charmap in
    ascii) charmap=ANSI_X3.4-1968 ;;
    TCVN) charmap=TCVN5712-1 ;;
    LATIN2-COPY)
      charmap="$dir/LATIN2-COPY.charmap"
      gzip -dc "$charmaps/ISO-8859-2.gz" |
        sed 's/^<code_set_name> .*/<code_set_name> LATIN2-COPY/' > "$charmap"
      ;;
  esac
  if ! localedef -i "$source" -f "$charmap" "$dir/$name" > "$dir/$name.log" 2>&1; then
    echo "$0: localedef -i $source -f $charmap failed:" >&2
    cat "$dir/$name.log" >&2
    return 1
  fi
  rm -f "$dir/$name.log"
}

pids=
for name in "$@"; do
  make_one "$name" &
  pids="$pids $!"
done
status=0
for pid in $pids; do
  wait "$pid" || status=1
done
exit $status
