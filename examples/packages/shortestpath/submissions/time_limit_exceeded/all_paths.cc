// Tries every simple path from 1 to n and keeps the shortest: right, but
// some 10^9 paths in a complete graph of 14 vertices.
#include <cstdio>
#include <utility>
#include <vector>

namespace {

int n = 0;
std::vector<std::vector<std::pair<int, long long>>> adjacent;
std::vector<bool> on_path;
std::vector<int> path, best_path;
long long best = -1;

// The caller has already put u at the end of path and marked it in on_path; length is the weight
// of the path so far.
void Search(int u, long long length) {
  if (u == n) {
    // Copied, since path is unwound as the calls return; among equal lengths the first found
    // stays.
    if (best < 0 || length < best) best = length, best_path = path;
    return;
  }
  for (const auto& [v, w] : adjacent[u]) {
    if (on_path[v]) continue;
    on_path[v] = true;
    path.push_back(v);
    Search(v, length + w);
    // Both steps are undone so that other branches may pass through v.
    path.pop_back();
    on_path[v] = false;
  }
}

}  // namespace

int main() {
  int m = 0;
  if (std::scanf("%d %d", &n, &m) != 2) return 1;
  adjacent.resize(n + 1);
  on_path.assign(n + 1, false);
  for (int i = 0; i < m; ++i) {
    int u = 0, v = 0;
    long long w = 0;
    if (std::scanf("%d %d %lld", &u, &v, &w) != 3) return 1;
    adjacent[u].emplace_back(v, w);
    adjacent[v].emplace_back(u, w);
  }
  // Search marks only the vertices it steps to, so the start is marked here, or a path could come
  // back to 1.
  on_path[1] = true;
  path.push_back(1);
  Search(1, 0);
  if (best < 0) {
    std::puts("-1");
    return 0;
  }
  std::printf("%lld\n%zu\n", best, best_path.size());
  for (std::size_t i = 0; i < best_path.size(); ++i) {
    std::printf("%d%c", best_path[i], i + 1 == best_path.size() ? '\n' : ' ');
  }
}
