#!/usr/bin/env python3
"""Include circles between units of a library.

A unit is the .h and .cpp of one basename in one folder; a unit points at another when either of its
files includes the other's header. Prints the strongly connected groups of more than one unit,
largest first.

Usage: tools/unitcircles.py [-v] LIBDIR...   (run from the repository root; tests/ folders skipped)
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def units_of(lib):
    units = {}
    for folder, dirs, files in os.walk(lib):
        dirs[:] = [d for d in dirs if d != 'tests']
        for name in files:
            stem, ext = os.path.splitext(name)
            if ext in ('.h', '.hpp', '.cpp'):
                units.setdefault(os.path.join(folder, stem), []).append(os.path.join(folder, name))
    return units


def header_index(units):
    headers = {}
    for unit, files in units.items():
        for f in files:
            if not f.endswith('.cpp'):
                headers[f] = unit
    return headers


def resolve(target, source, headers):
    near = os.path.normpath(os.path.join(os.path.dirname(source), target))
    if near in headers:
        return headers[near]
    found = [u for h, u in headers.items() if h.endswith('/' + target)]
    return found[0] if len(found) == 1 else None


def edges_of(units):
    headers = header_index(units)
    graph = {u: set() for u in units}
    for unit, files in units.items():
        for f in files:
            with open(f, errors='ignore') as text:
                for target in INCLUDE.findall(text.read()):
                    other = resolve(target, f, headers)
                    if other and other != unit:
                        graph[unit].add(other)
    return graph


def strong_groups(graph):
    index, low, stack, on_stack, groups = {}, {}, [], set(), []
    counter = [0]

    def visit(start):
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is None:
                work.pop()
                if work:
                    low[work[-1][0]] = min(low[work[-1][0]], low[node])
                if low[node] == index[node]:
                    group = []
                    while True:
                        member = stack.pop()
                        on_stack.discard(member)
                        group.append(member)
                        if member == node:
                            break
                    groups.append(group)
            elif child not in index:
                index[child] = low[child] = counter[0]
                counter[0] += 1
                stack.append(child)
                on_stack.add(child)
                work.append((child, iter(sorted(graph[child]))))
            elif child in on_stack:
                low[node] = min(low[node], index[child])

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return sorted((g for g in groups if len(g) > 1), key=len, reverse=True)


def main(argv):
    verbose = '-v' in argv
    for lib in (a.rstrip('/') for a in argv if a != '-v'):
        units = units_of(lib)
        groups = strong_groups(edges_of(units))
        sizes = ' '.join(str(len(g)) for g in groups) or 'none'
        print(f'{lib}: {len(units)} units, circles: {sizes}')
        if verbose:
            for g in groups:
                print('   ', ' '.join(sorted(os.path.relpath(u, lib) for u in g)))


if __name__ == '__main__':
    main(sys.argv[1:])
