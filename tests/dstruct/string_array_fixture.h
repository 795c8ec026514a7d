// Small helpers shared by the TStringArray tests.
#pragma once
#include <string>
#include <vector>

#include "vyrkestrum/VYR_dstruct.h"

namespace vyr::test {

// The texts of one column, rows 1 .. NrOfRows in logical order.
inline std::vector<std::string> ColumnTexts(const TStringArray& A, Integer Col) {
  std::vector<std::string> texts;
  for (Integer r = 1; r <= A.NrOfRows(); ++r) texts.push_back(A.GetString(Col, r));
  return texts;
}

// The texts of one row, columns 0 .. NrOfColumns.
inline std::vector<std::string> RowTexts(const TStringArray& A, Integer Row) {
  std::vector<std::string> texts;
  for (Integer c = 0; c <= A.NrOfColumns(); ++c) texts.push_back(A.GetString(c, Row));
  return texts;
}

// Sizes the array to the rows given (each row lists columns 0 .. n) and fills it.
inline void FillRows(TStringArray& A, const std::vector<std::vector<std::string>>& Rows) {
  A.Resize(static_cast<Integer>(Rows.at(0).size()) - 1, static_cast<Integer>(Rows.size()));
  for (size_t r = 0; r < Rows.size(); ++r)
    for (size_t c = 0; c < Rows[r].size(); ++c)
      A.SetString(static_cast<Integer>(c), static_cast<Integer>(r + 1), Rows[r][c]);
}

// Counts the OnChange events of an array.
struct ChangeCounter {
  int Count = 0;
  explicit ChangeCounter(TStringArray& A) {
    A.OnChange = [this](TObject*) { ++Count; };
  }
};

}  // namespace vyr::test
