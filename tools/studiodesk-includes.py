#!/usr/bin/env python3
"""Includes inside ui/studiodesk in the library's one spelling.

Every include of a studiodesk header names it from `ui/` ("studiodesk/<folder>/<file>.h"); a .cpp includes
its own header bare. The build-time programs in ui/studiodesk/tools/ are not part of the library and keep
their own spelling; the tests' own kit in ui/studiodesk/tests/ is not the library's either.

Usage: tools/studiodesk-includes.py [-v] [--fix]   (from the repository root; exits 1 when any is off)
"""
import os
import re
import sys

LIBRARY = os.path.join('ui', 'studiodesk')
TESTS = os.path.join(LIBRARY, 'tests')
INCLUDE = re.compile(r'(#\s*include\s*")([^"]+)(")')


def resolve(source, target):
    for base in (os.path.dirname(source), 'ui', LIBRARY):
        path = os.path.normpath(os.path.join(base, target))
        if os.path.isfile(path):
            return path
    return None


def wanted(source, header):
    same_folder = os.path.dirname(header) == os.path.dirname(source)
    same_stem = os.path.splitext(os.path.basename(header))[0] == os.path.splitext(os.path.basename(source))[0]
    if source.endswith('.cpp') and same_folder and same_stem:
        return os.path.basename(header)
    return 'studiodesk/' + os.path.relpath(header, LIBRARY)


def sources():
    for folder, dirs, files in os.walk(LIBRARY):
        if folder == LIBRARY:
            dirs[:] = [d for d in dirs if d != 'tools']
        for name in sorted(files):
            if name.endswith(('.h', '.cpp')):
                yield os.path.join(folder, name)


def main(argv):
    fix, verbose = '--fix' in argv, '-v' in argv
    off = 0
    for source in sources():
        with open(source, encoding='utf-8') as text:
            before = text.read()

        def respell(match):
            nonlocal off
            header = resolve(source, match.group(2))
            if header is None or not header.startswith(LIBRARY + os.sep) or header.startswith(TESTS + os.sep):
                return match.group(0)
            spelling = wanted(source, header)
            if spelling == match.group(2):
                return match.group(0)
            off += 1
            if verbose:
                print(f'{source}: "{match.group(2)}" -> "{spelling}"')
            return match.group(1) + spelling + match.group(3)

        after = INCLUDE.sub(respell, before)
        if fix and after != before:
            with open(source, 'w', encoding='utf-8') as text:
                text.write(after)
    print(f'{off} includes spelled otherwise' + (' (fixed)' if fix and off else ''))
    return 1 if off and not fix else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
