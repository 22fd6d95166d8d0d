#!/usr/bin/env python3
# Tries every simple path from 1 to n, depth first with a stack of its own,
# and keeps the shortest: right, but far too many paths in a dense graph.
import sys


def main():
    data = sys.stdin.buffer.read().split()
    n, m = int(data[0]), int(data[1])
    adjacent = [[] for _ in range(n + 1)]
    for i in range(m):
        u, v, w = (int(x) for x in data[2 + 3 * i:5 + 3 * i])
        adjacent[u].append((v, w))
        adjacent[v].append((u, w))
    best, best_path = None, None
    path, on_path, length = [1], [False] * (n + 1), 0
    on_path[1] = True
    choices = [0]  # the next edge to try from each vertex of the path
    while path:
        u = path[-1]
        if u == n or choices[-1] == len(adjacent[u]):
            if u == n and (best is None or length < best):
                best, best_path = length, list(path)
            path.pop()
            choices.pop()
            on_path[u] = False
            if path:
                length -= adjacent[path[-1]][choices[-1] - 1][1]
            continue
        v, w = adjacent[u][choices[-1]]
        choices[-1] += 1
        if not on_path[v]:
            on_path[v] = True
            path.append(v)
            choices.append(0)
            length += w
    if best is None:
        print(-1)
        return
    print(best)
    print(len(best_path))
    print(" ".join(map(str, best_path)))


main()
