#!/usr/bin/env python3
"""Folder-to-folder include edges of engine/ and game/, and the checks that keep them layered.

Each folder (engine/app, game/play, ...) is a node; a quoted include of a file in another folder
is an edge. The check fails when engine/ includes game/, when an include climbs out of its
folder with "..", or when the edges make a loop (two folders that include each other, directly
or round a longer way). On success it prints the folders from the bottom up, each with what it
includes.

  scripts/include_layers.py [ROOT]          check (exit 1 on a fault)
  scripts/include_layers.py --edges [ROOT]  also list every edge with a file that makes it
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
TOPS = ("engine", "game")


def folder_of(rel):
    """engine/app/app.cpp -> engine/app; game/main.cpp -> game (the executable's own file)."""
    parts = rel.split("/")
    return "/".join(parts[:2]) if len(parts) > 2 else parts[0]


def scan(root):
    edges = {}  # (from, to) -> first file seen making it
    faults = []
    nodes = set()
    for top in TOPS:
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                src = folder_of(rel)
                nodes.add(src)
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                for inc in INCLUDE.findall(text):
                    if ".." in inc.split("/"):
                        faults.append(f'{rel}: includes "{inc}", climbing out of its folder')
                        continue
                    if inc.split("/")[0] not in TOPS:
                        continue  # a file beside it, or a library's header
                    dst = folder_of(inc)
                    if src.startswith("engine") and dst.startswith("game"):
                        faults.append(f'{rel}: the engine includes the game ("{inc}")')
                    if dst != src:
                        edges.setdefault((src, dst), rel)
    return nodes, edges, faults


def loops(nodes, edges):
    """The strongly connected groups of more than one folder (Tarjan)."""
    out = {n: [] for n in nodes}
    for a, b in edges:
        out.setdefault(a, []).append(b)
        out.setdefault(b, [])
    index, low, stack, on, groups, counter = {}, {}, [], set(), [], [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in sorted(out[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for v in sorted(out):
        if v not in index:
            visit(v)
    return groups


def layers(nodes, edges):
    """Each folder's height: 0 for one that includes no other folder, else one above the
    highest folder it includes."""
    height = {}

    def h(v):
        if v not in height:
            height[v] = 1 + max((h(b) for a, b in edges if a == v), default=-1)
        return height[v]

    for n in nodes:
        h(n)
    return height


def main(argv):
    show_edges = "--edges" in argv
    args = [a for a in argv if a != "--edges"]
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    nodes, edges, faults = scan(root)
    for group in loops(nodes, edges):
        inner = [f"{a} -> {b} ({f})" for (a, b), f in sorted(edges.items()) if a in group and b in group]
        faults.append("these folders include each other round a loop: " + ", ".join(group) +
                      "\n    " + "\n    ".join(inner))
    if show_edges:
        for (a, b), f in sorted(edges.items()):
            print(f"{a} -> {b}    ({f})")
        print()
    if faults:
        for f in faults:
            print("include_layers:", f, file=sys.stderr)
        return 1
    height = layers(nodes, edges)
    for n in sorted(nodes, key=lambda n: (height[n], n)):
        below = sorted(b for a, b in edges if a == n)
        print(f"{height[n]:2d} {n}: {', '.join(below) if below else '(nothing)'}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
