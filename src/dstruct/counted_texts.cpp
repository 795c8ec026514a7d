/*
 * Keeps each distinct text once in a linear-probing table of cells, each holding the text, its
 * count and its hash. FOrder lists the cell of each text in first-addition order. Add either
 * raises a found text's count or claims the free cell where its probe ended. Grow doubles the
 * table and rewrites FOrder through an old-to-new cell map.
 */
#include "dstruct/counted_texts.h"

#include <limits>
#include <stdexcept>
#include <utility>

#include "dstruct/key_index.h"

namespace vyr::detail {

std::size_t CountedTexts::Probe(const std::string& Text, std::uint32_t Hash) const {
  // The mask only works because the cell count is a power of two; with 16 cells, hash 37 starts at
  // cell 5.
  const std::size_t mask = FCells.size() - 1;
  std::size_t i = Hash & mask;
  while (FCells[i].Count != 0 && !(FCells[i].Hash == Hash && FCells[i].Text == Text)) i = (i + 1) & mask;
  return i;
}

void CountedTexts::Add(const std::string& Text, Integer Times) {
  constexpr Integer kMax = std::numeric_limits<Integer>::max();
  const std::uint32_t hash = ExactHash(Text);
  if (!FCells.empty()) {
    Cell& held = FCells[Probe(Text, hash)];
    if (held.Count != 0) {
      held.Count = Times > kMax - held.Count ? kMax : held.Count + Times;
      return;
    }
  }
  if (FOrder.size() >= static_cast<std::size_t>(kMax)) throw std::length_error("too many texts");
  // Growth runs on the first text, when FCells is empty. With 16 cells, the 15th distinct text
  // gives (14+1)*8 = 120 > 112 and doubles first, so at most 14 texts share 16 cells.
  if ((FOrder.size() + 1) * 8 > FCells.size() * 7) Grow();
  // Probe again, because Grow may have moved every cell.
  const std::size_t at = Probe(Text, hash);
  std::string copy = Text;  // may throw: nothing changed yet
  FOrder.push_back(static_cast<std::uint32_t>(at));
  Cell& cell = FCells[at];
  cell.Text = std::move(copy);
  cell.Hash = hash;
  cell.Count = Times;
}

void CountedTexts::Grow() {
  std::vector<Cell> cells(FCells.empty() ? 16 : FCells.size() * 2);
  std::vector<std::uint32_t> moved(FCells.size());  // old cell -> new cell
  FOrder.reserve(FOrder.size() + 1);                // the caller's push_back then cannot fail
  // The old cells are read in place order, which walks memory straight through.
  const std::size_t mask = cells.size() - 1;
  for (std::size_t k = 0; k < FCells.size(); ++k) {
    Cell& old = FCells[k];
    if (old.Count == 0) continue;
    std::size_t i = old.Hash & mask;
    while (cells[i].Count != 0) i = (i + 1) & mask;
    cells[i] = std::move(old);
    moved[k] = static_cast<std::uint32_t>(i);
  }
  for (std::uint32_t& at : FOrder) at = moved[at];
  FCells.swap(cells);
}

void CountedTexts::Clear() {
  FCells.clear();
  FOrder.clear();
}

}  // namespace vyr::detail
