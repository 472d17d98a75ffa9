#!/usr/bin/env python3
"""Figures of a top folder's include graph, for reviews of its structure.

  include_graph.py [REPO] [--root game] [--order cmake/layers/game.txt]

Prints the arrows between its folders, the pairs of folders that include each other, the arrows
that point up the written folder order, and the cycles of files that span more than one folder
(a header and its source counted as one node). The build's own check is cmake/CheckLayers.cmake;
this only counts.
"""
import argparse
import collections
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def read_order(path):
    order = []
    for line in open(path, encoding="utf-8"):
        line = line.split("#", 1)[0].strip()
        if line and not line.startswith("never "):
            order.append(line)
    return order


def graph(repo, root):
    folder_arrows = collections.Counter()
    file_arrows = collections.defaultdict(set)
    base = os.path.join(repo, root)
    for folder, _, files in os.walk(base):
        for f in files:
            if not f.endswith((".h", ".cpp")):
                continue
            rel = os.path.relpath(os.path.join(folder, f), base)
            if "/" not in rel:
                continue
            node = rel.rsplit(".", 1)[0]
            for target in INCLUDE.findall(open(os.path.join(folder, f), encoding="utf-8").read()):
                if not target.startswith(root + "/"):
                    continue
                target = target[len(root) + 1:]
                file_arrows[node].add(target.rsplit(".", 1)[0])
                a, b = rel.split("/")[0], target.split("/")[0]
                if a != b:
                    folder_arrows[(a, b)] += 1
    return folder_arrows, file_arrows


def cross_folder_cycles(arrows):
    index, low, stack, on, found = {}, {}, [], set(), []
    counter = [0]
    sys.setrecursionlimit(100000)

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in arrows.get(v, ()):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on.discard(w)
                component.append(w)
                if w == v:
                    break
            if len({c.split("/")[0] for c in component}) > 1:
                found.append(sorted(component))

    for v in list(arrows):
        if v not in index:
            visit(v)
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("repo", nargs="?", default=".")
    parser.add_argument("--root", default="game")
    parser.add_argument("--order")
    args = parser.parse_args()
    order_path = args.order or os.path.join(args.repo, "cmake", "layers", args.root + ".txt")
    folder_arrows, file_arrows = graph(args.repo, args.root)
    mutual = sorted((a, b) for (a, b) in folder_arrows if (b, a) in folder_arrows and a < b)
    print("arrows between folders: %d (%d includes)" % (len(folder_arrows), sum(folder_arrows.values())))
    print("pairs of folders including each other: %d %s" % (len(mutual), " ".join("%s<->%s" % p for p in mutual)))
    if os.path.exists(order_path):
        rank = {f: i for i, f in enumerate(read_order(order_path))}
        up = sorted(k for k in folder_arrows if rank.get(k[1], len(rank)) > rank.get(k[0], len(rank)))
        print("arrows up the order of %s: %d %s" % (os.path.relpath(order_path, args.repo), len(up),
                                                    " ".join("%s->%s" % k for k in up)))
    cycles = cross_folder_cycles(file_arrows)
    print("cycles of files across folders: %d" % len(cycles))
    for c in cycles:
        print("  %d files: %s" % (len(c), " ".join(c)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
