#include "vyrkestrum/strings/sort_list.h"

#include <climits>
#include <vector>

#include "host/convert/zero_padded.h"
#include "strings/number_readers.h"
#include "strings/stringl_state.h"
#include "vyrkestrum/host/charcase.h"
#include "vyrkestrum/strings/search_count.h"

namespace vyr {
namespace {

// The parameters of the running sort, read by its comparison. Each line's key is worked out
// once, before the sort, so that the sort stays O(n log n) comparisons of ready keys; errors are
// still recorded only when a comparison meets the line, as the comparison alone decides them.
struct TSortState {
  std::string Trigger;
  Integer Nth = 0, Offset = 0;
  Boolean IgnoreCase = false, Numeric = false;
  Integer Error = 0;
};
TSortState SortState;

struct TLineKey {
  Integer Problem = 0;  // 0, or the error the line causes: -1 no trigger, -2 key position outside
  std::string Key;
};

TLineKey KeyOfLine(const std::string& line) {
  const TSortState& st = SortState;
  TLineKey result;
  const Integer count = st.Nth == INT_MIN ? INT_MAX : st.Nth < 0 ? -st.Nth : st.Nth;
  const Integer length = static_cast<Integer>(line.size());
  const Integer p = st.Trigger.empty() ? 0
                    : st.Nth > 0       ? NumberedPos(st.Trigger, line, 1, count, st.IgnoreCase)
                                       : NumberedPosBw(st.Trigger, line, length, count, st.IgnoreCase);
  if (p == 0) {
    result.Problem = -1;
    return result;
  }
  // k characters of the line lie before its key.
  const Int64 k = Int64{p} + st.Offset + static_cast<Int64>(st.Trigger.size()) - 2;
  if (k < 1 || k > length) {
    result.Problem = -2;
    return result;
  }
  result.Key = line.substr(static_cast<std::size_t>(k));
  if (st.Numeric && !result.Key.empty() && result.Key[0] >= '0' && result.Key[0] <= '9') {
    Integer pos = 1;
    const Integer value = detail::ReadDecimal(result.Key, pos);
    result.Key = detail::ZeroPaddedDecimal(value, 15) + result.Key.substr(static_cast<std::size_t>(pos - 1));
  }
  return result;
}

}  // namespace

Integer SortStringList(TStringList& list, const std::string& trigger, Integer nth, Integer offset, Boolean ignorecase,
                       Boolean numeric) {
  SortState.Error = 0;
  if (nth == 0) return -3;
  SortState.Trigger = ignorecase ? LowerCase(trigger) : trigger;
  SortState.Nth = nth;
  SortState.Offset = offset;
  SortState.IgnoreCase = ignorecase;
  SortState.Numeric = numeric;

  std::vector<TLineKey> keys;
  keys.reserve(static_cast<std::size_t>(list.Count()));
  for (Integer i = 0; i < list.Count(); ++i) keys.push_back(KeyOfLine(list[i]));

  list.CustomSort([&keys](TStringList&, Integer i1, Integer i2) -> Integer {
    if (SortState.Error != 0) return 0;
    const TLineKey& a = keys[static_cast<std::size_t>(i1)];
    const TLineKey& b = keys[static_cast<std::size_t>(i2)];
    // A missing trigger in either line outranks a key position outside a line.
    if (a.Problem == -1 || b.Problem == -1)
      SortState.Error = -1;
    else if (a.Problem == -2 || b.Problem == -2)
      SortState.Error = -2;
    if (SortState.Error != 0) return 0;
    const int c = a.Key.compare(b.Key);
    return c == 0 ? 0 : c > 0 ? 1 : -1;
  });
  return SortState.Error;
}

namespace detail {
void ReleaseSortState() { SortState = TSortState(); }
}  // namespace detail

}  // namespace vyr
