#!/usr/bin/env python3
"""The layers as README's "How the code is laid out" draws them: every include points down,
platform/ holds system code only, and every file is in a folder the build reads.

Usage: layers_test.py SOURCE_DIR; prints each breach and exits 1, or exits 0."""
import os
import re
import sys

BELOW_LISTS = {'reminder', 'runtime', 'platform', 'text', 'textcal', 'generated'}
# What each folder's own files may include: itself and the folders below it.
MAY_INCLUDE = {
    'textcal': {'textcal'},
    'text': {'text', 'textcal', 'generated'},
    'platform': {'platform', 'text', 'textcal'},
    'runtime': {'runtime', 'platform', 'text', 'textcal'},
    'reminder': {'reminder', 'runtime', 'platform', 'text', 'textcal', 'generated'},
    'lists/read': {'lists/read', 'lists/check', 'lists/write'} | BELOW_LISTS,
    'lists/check': {'lists/read', 'lists/check', 'lists/write'} | BELOW_LISTS,
    'lists/write': {'lists/read', 'lists/check', 'lists/write'} | BELOW_LISTS,
    'lists': {'lists', 'lists/read', 'lists/check', 'lists/write'} | BELOW_LISTS,
}
# Where the core's rules are, which include nothing that reaches the system.
CORE_RULES = {'reminder/list_format.h', 'reminder/line_reader.h', 'reminder/line_reader.cpp',
              'reminder/date_window.h', 'reminder/date_window.cpp', 'reminder/check_entry.h',
              'reminder/check_entry.cpp'}


def folder_of(include):
    parts = include.split('/')
    if parts[0] == 'lists' and len(parts) > 2:
        return 'lists/' + parts[1]
    return parts[0]


def main(root):
    breaches = []
    for folder, allowed in sorted(MAY_INCLUDE.items()):
        for name in sorted(os.listdir(os.path.join(root, folder))):
            path = folder + '/' + name
            if not name.endswith(('.h', '.cpp', '.inc')):
                continue
            # A test may reach whatever it tests.
            if name.endswith(('_test.cpp', '_test_support.h')):
                continue
            if folder == 'platform' and name.endswith('.cpp') and not re.search(
                    r'_(posix|windows)\.cpp$|^access_list_(acl|none)\.cpp$', name):
                breaches.append(path + ': a file of platform/ that is no system\'s own')
            rules = {'reminder', 'textcal'} if path in CORE_RULES else allowed
            with open(os.path.join(root, path), encoding='utf-8', errors='replace') as source:
                for number, line in enumerate(source, 1):
                    match = re.match(r'#include "([^"]+)"', line)
                    if match and folder_of(match.group(1)) not in rules:
                        breaches.append('%s:%d: includes %s, which is above it' %
                                        (path, number, match.group(1)))
    for line in breaches:
        print(line)
    return 1 if breaches else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
