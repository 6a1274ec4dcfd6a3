#!/bin/sh
# The Czech catalog: msgfmt --check finds it sound, with no entry untranslated or fuzzy, and every
# message xgettext finds in the sources has its Czech in it, so that a new message without one
# fails here. Usage: po_test.sh SOURCE_DIR. Exits 77 without gettext's tools.
set -u
source_dir=$1
for tool in msgfmt msgcmp xgettext; do
  command -v $tool >/dev/null || { echo "skipped: $tool is not installed (Debian: gettext)"; exit 77; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/pripomen-po-XXXXXX")
trap 'rm -rf "$work"' EXIT
status=0

if ! LC_ALL=C msgfmt --check --statistics --output-file=/dev/null "$source_dir/po/cs.po" \
    2>"$work/statistics"; then
  cat "$work/statistics"
  echo "msgfmt --check finds faults in po/cs.po"
  status=1
fi
cat "$work/statistics"
if grep -Eq 'fuzzy|untranslated' "$work/statistics"; then
  echo "po/cs.po has fuzzy or untranslated entries: translate them"
  status=1
fi

"$source_dir/po/update" --pot-only "$work/pripomen-list.pot" || exit 1
# msgcmp counts untranslated and fuzzy entries as missing.
if ! LC_ALL=C msgcmp "$source_dir/po/cs.po" "$work/pripomen-list.pot"; then
  echo "messages in the sources without Czech in po/cs.po: run po/update and translate them"
  status=1
fi
exit $status
