// Stepping through all combinations and permutations of a small set in place, and the array
// element nearest to a value. Usage and the orders: docs/dstruct-combinatorics.md.
#pragma once
#include "vyrkestrum/foundation/types.h"
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

// combi[0] = k, combi[1 .. k] = k elements of 1 .. n in ascending order. Advances to the next
// combination in lexicographic order (from 1, 2, .., k to n - k + 1, .., n); False, combi
// unchanged, at the last one. Also False, combi unchanged, for an array that is not a valid
// combination: k = 0, n < k, n > 255 (the elements are bytes), an array shorter than k + 1, or an
// element outside 1 .. n.
VYR_API Boolean NextCombination(TBytes& combi, Integer n);

// perm[0] = n, perm[1 .. n] a permutation of 1 .. n. Advances to the next permutation of the
// order that starts at 1, 2, .., n and ends at n, n - 1, .., 1 (for n = 3: 123, 213, 231, 132,
// 312, 321); False, perm unchanged, when that end is reached, for n = 1, and for an array that is
// no permutation (n = 0, shorter than n + 1, a value missing or repeated).
VYR_API Boolean NextPermutation(TBytes& perm);

// The 0-based index of the element nearest to x (smallest absolute difference; the lowest index
// on ties); -1 for an empty array. Differences of 1.7e308 or more, and NaN, never count as
// nearest, so then the result is -1 too.
VYR_API Integer IndexOfNearestArrayValue(Double x, const std::vector<Double>& values);
// The same for integers; the differences |values[i] - x| are taken without overflow.
VYR_API Integer IndexOfNearestArrayValue(Integer x, const std::vector<Integer>& values);

}  // namespace vyr
