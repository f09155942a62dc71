#!/usr/bin/env python3
"""Lists names of internal linkage that two files of one target both declare:
file-scope statics and the contents of anonymous namespaces.

In a unity build the compiler stops at two identical definitions in one
batch, but two overloads of one name from different files compile and may
quietly call the other file's function. Names are kept apart across the whole
target, so a file added to it, which moves files between batches, never brings
two of them together. Usage: unity-names.py BUILD_DIR; exit status 1 when a
name is shared.
"""
import collections
import glob
import os
import re
import sys

KEYWORDS = {'if', 'for', 'while', 'switch', 'return', 'sizeof', 'decltype', 'alignof',
            'static_assert', 'operator', 'const', 'noexcept', 'override', 'final'}
MACRO_CALL = re.compile(r'^\s*[A-Z][A-Z0-9_]*\((?:[^()]|\([^()]*\))*\)\s*$', re.M)
TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|R"(\w*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"'
                   r"|'(?:\\.|[^'\\\n])*'|^[ \t]*#[^\n]*", re.S | re.M)


def code_of(path):
    """The file without comments, preprocessor lines and string contents."""
    with open(path, errors='replace') as f:
        text = f.read()
    return TOKEN.sub(lambda m: '""' if m.group(0)[:1] in '"R\'' else ' ', text)


def declared_name(head):
    """The name a declaration introduces, from its text before ; or {."""
    head = re.sub(r'^(static|inline|constexpr|const|extern)\s+', '', head.strip())
    m = re.match(r'(?:template\s*<.*>\s*)?(?:struct|class|union|enum(?:\s+class)?)\s+(\w+)', head, re.S)
    if m:
        return m.group(1)
    m = re.match(r'using\s+(\w+)\s*=', head)
    if m:
        return m.group(1)
    if head.startswith('using ') or not head:
        return None
    depth = 0
    for i, ch in enumerate(head):
        if ch == '<':
            depth += 1
        elif ch == '>':
            depth -= 1
        elif depth <= 0 and ch in '([={':
            m = re.search(r'(\w+)\s*$', head[:i])
            name = m.group(1) if m else None
            return None if name in KEYWORDS else name
    m = re.search(r'(\w+)\s*$', head)
    return m.group(1) if m else None


def internal_names(path):
    code = code_of(path)
    names = set()
    scopes = []      # 'anon', 'ns' or 'body' for each open brace
    head = ''
    i = 0
    while i < len(code):
        ch = code[i]
        if ch == '{':
            # Macro calls without a semicolon (Q_DECLARE_METATYPE(...)) run on
            # into the next declaration.
            text = MACRO_CALL.sub('', head).strip()
            head = ''
            if re.fullmatch(r'namespace', text):
                scopes.append('anon')
            elif re.fullmatch(r'namespace\s+[\w:]+|extern\s*""', text):
                scopes.append('ns')
            else:
                scope = scopes[-1] if scopes else 'ns'
                if scope == 'anon' or re.match(r'static\b', text):
                    name = declared_name(text)
                    if name:
                        names.add(name)
                depth = 1
                i += 1
                while i < len(code) and depth:
                    depth += {'{': 1, '}': -1}.get(code[i], 0)
                    i += 1
                continue
        elif ch == '}':
            if scopes:
                scopes.pop()
            head = ''
        elif ch == ';':
            scope = scopes[-1] if scopes else 'ns'
            head = MACRO_CALL.sub('', head)
            if scope == 'anon' or re.match(r'static\b', head.strip()):
                name = declared_name(head)
                if name:
                    names.add(name)
            head = ''
        else:
            head += ch
        i += 1
    return names


def batches(build):
    """The batch files the build compiles; older ones may lie beside them."""
    with open(build + '/build.ninja') as f:
        used = {os.path.normpath(os.path.join(build, p))
                for p in re.findall(r'(\S+_unity/batch_\d+\.cpp)(?=\s|$)', f.read())}
    return sorted(p for p in glob.glob(build + '/**/*_unity/batch_*.cpp', recursive=True)
                  if os.path.normpath(os.path.abspath(p)) in used)


def main(build):
    # Batches include their files by their path in the checkout.
    checkout = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    targets = collections.defaultdict(list)
    for batch in batches(build):
        with open(batch) as f:
            targets[os.path.basename(os.path.dirname(batch))[:-len('_unity')]] += [
                os.path.join(checkout, p) for p in re.findall(r'#include "([^"]+)"', f.read())
                if p.endswith(('.cpp', '.cc', '.cxx'))]
    shared = 0
    for target, files in sorted(targets.items()):
        owners = collections.defaultdict(list)
        for path in files:
            for name in internal_names(path):
                owners[name].append(path)
        for name, paths in sorted(owners.items()):
            if len(paths) > 1:
                shared += 1
                print('%s: "%s" in %s' % (target, name, ', '.join(os.path.relpath(p, checkout) for p in paths)))
    if shared:
        print('%d names of internal linkage are declared by two files of one target; '
              'rename them or share one declaration.' % shared)
    return 1 if shared else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
