// The module-wide state of the strings module, set up and released by its start and end steps.
#pragma once

namespace vyr::detail {

// Builds the scrambler tables from the built-in seed, leaving the random generator as it was.
void BuildDefaultScrambleTables();
// Releases the text kept by the last SortStringList.
void ReleaseSortState();

}  // namespace vyr::detail
