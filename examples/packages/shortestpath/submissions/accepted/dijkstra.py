#!/usr/bin/env python3
# Dijkstra's algorithm with heapq.
import heapq
import sys


def main():
    data = sys.stdin.buffer.read().split()
    n, m = int(data[0]), int(data[1])
    adjacent = [[] for _ in range(n + 1)]
    for i in range(m):
        u, v, w = (int(x) for x in data[2 + 3 * i:5 + 3 * i])
        adjacent[u].append((v, w))
        adjacent[v].append((u, w))
    distance = [None] * (n + 1)
    previous = [0] * (n + 1)
    distance[1] = 0
    queue = [(0, 1)]
    while queue:
        d, u = heapq.heappop(queue)
        if d != distance[u]:
            continue
        for v, w in adjacent[u]:
            if distance[v] is None or d + w < distance[v]:
                distance[v] = d + w
                previous[v] = u
                heapq.heappush(queue, (d + w, v))
    if distance[n] is None:
        print(-1)
        return
    path = [n]
    while path[-1] != 1:
        path.append(previous[path[-1]])
    path.reverse()
    print(distance[n])
    print(len(path))
    print(" ".join(map(str, path)))


main()
