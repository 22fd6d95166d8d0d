#!/usr/bin/env python3
# Breadth-first search: a path with the fewest edges, whatever they weigh.
import collections
import sys


def main():
    data = sys.stdin.buffer.read().split()
    n, m = int(data[0]), int(data[1])
    adjacent = [[] for _ in range(n + 1)]
    weight = {}
    for i in range(m):
        u, v, w = (int(x) for x in data[2 + 3 * i:5 + 3 * i])
        adjacent[u].append(v)
        adjacent[v].append(u)
        key = (min(u, v), max(u, v))
        weight[key] = min(w, weight.get(key, w))
    previous = [0] * (n + 1)
    previous[1] = 1
    queue = collections.deque([1])
    while queue:
        u = queue.popleft()
        for v in adjacent[u]:
            if not previous[v]:
                previous[v] = u
                queue.append(v)
    if not previous[n]:
        print(-1)
        return
    path = [n]
    while path[-1] != 1:
        path.append(previous[path[-1]])
    path.reverse()
    print(sum(weight[(min(a, b), max(a, b))] for a, b in zip(path, path[1:])))
    print(len(path))
    print(" ".join(map(str, path)))


main()
