// Combinations and permutations stepped in place; nearest array values.
#include "vyrkestrum/dstruct/combinatorics.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "vyrkestrum/VYR_univconst.h"

namespace vyr {

Boolean NextCombination(TBytes& combi, Integer n) {
  if (combi.empty() || n > 255) return false;
  const Integer k = combi[0];
  if (k == 0 || n < k || combi.size() < static_cast<std::size_t>(k) + 1) return false;
  for (Integer i = 1; i <= k; ++i)
    if (combi[static_cast<std::size_t>(i)] < 1 || combi[static_cast<std::size_t>(i)] > n) return false;
  // The rightmost element that can still grow; the ones after it follow it closely.
  for (Integer i = k; i >= 1; --i) {
    if (combi[static_cast<std::size_t>(i)] < n - k + i) {
      ++combi[static_cast<std::size_t>(i)];
      for (Integer j = i + 1; j <= k; ++j)
        combi[static_cast<std::size_t>(j)] = static_cast<Byte>(combi[static_cast<std::size_t>(j - 1)] + 1);
      return true;
    }
  }
  return false;
}

Boolean NextPermutation(TBytes& perm) {
  if (perm.empty()) return false;
  const Integer n = perm[0];
  if (n == 0 || perm.size() < static_cast<std::size_t>(n) + 1) return false;
  // where[v]: the position of value v; 0 while v has not been seen.
  Byte where[256] = {};
  for (Integer p = 1; p <= n; ++p) {
    const Byte v = perm[static_cast<std::size_t>(p)];
    if (v < 1 || v > n || where[v] != 0) return false;
    where[v] = static_cast<Byte>(p);
  }
  // Level i moves the value n + 1 - i; levels whose value already sits at its last position i
  // hand over to the level below. The first level that can move swaps its value one step right.
  Integer i = n;
  while (i > 1 && where[n + 1 - i] == i) --i;
  if (i == 1) return false;
  const auto j = static_cast<std::size_t>(where[n + 1 - i]);
  std::swap(perm[j], perm[j + 1]);
  // Every level above it then rotates its value from position L back to the front.
  for (Integer level = i + 1; level <= n; ++level) {
    const auto v = static_cast<Byte>(n + 1 - level);
    for (auto p = static_cast<std::size_t>(level); p > 1; --p) perm[p] = perm[p - 1];
    perm[1] = v;
  }
  return true;
}

Integer IndexOfNearestArrayValue(Double x, const std::vector<Double>& values) {
  Extended best = uc_MaxDouble;
  Integer index = -1;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const Double d = std::fabs(values[i] - x);
    if (d < best) {
      best = d;
      index = static_cast<Integer>(i);
    }
  }
  return index;
}

Integer IndexOfNearestArrayValue(Integer x, const std::vector<Integer>& values) {
  Int64 best = -1;
  Integer index = -1;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const Int64 d = std::llabs(Int64{values[i]} - x);
    if (best < 0 || d < best) {
      best = d;
      index = static_cast<Integer>(i);
    }
  }
  return index;
}

}  // namespace vyr
