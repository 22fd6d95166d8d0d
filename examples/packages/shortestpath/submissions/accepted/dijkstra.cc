// Dijkstra's algorithm with a binary heap, distances in 64 bits.
#include <cstdio>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

int main() {
  int n = 0, m = 0;
  if (std::scanf("%d %d", &n, &m) != 2) return 1;
  std::vector<std::vector<std::pair<int, long long>>> adjacent(n + 1);
  for (int i = 0; i < m; ++i) {
    int u = 0, v = 0;
    long long w = 0;
    if (std::scanf("%d %d %lld", &u, &v, &w) != 3) return 1;
    adjacent[u].emplace_back(v, w);
    adjacent[v].emplace_back(u, w);
  }
  // -1 marks a vertex not reached yet, so the first path to it is taken whatever its length.
  std::vector<long long> distance(n + 1, -1);
  std::vector<int> previous(n + 1, 0);
  using Item = std::pair<long long, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
  distance[1] = 0;
  queue.emplace(0, 1);
  while (!queue.empty()) {
    const auto [d, u] = queue.top();
    queue.pop();
    // A vertex is queued again whenever its distance improves, and the older entries stay in the
    // heap. With edges 1-2 of 5, 1-3 of 1 and 3-2 of 1, vertex 2 is queued at 5, then at 2; the 5
    // comes out last and is skipped here.
    if (d != distance[u]) continue;
    for (const auto& [v, w] : adjacent[u]) {
      if (distance[v] < 0 || d + w < distance[v]) {
        distance[v] = d + w;
        previous[v] = u;
        queue.emplace(d + w, v);
      }
    }
  }
  if (distance[n] < 0) {
    std::puts("-1");
    return 0;
  }
  // Built backwards from n, hence printed from the end.
  std::vector<int> path{n};
  while (path.back() != 1) path.push_back(previous[path.back()]);
  std::printf("%lld\n%zu\n", distance[n], path.size());
  for (std::size_t i = path.size(); i-- > 0;) std::printf("%d%c", path[i], i == 0 ? '\n' : ' ');
}
