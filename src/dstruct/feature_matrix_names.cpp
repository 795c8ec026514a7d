// The feature matrix: numbering, kinds and names of ranges of features, and finding features.
#include <algorithm>
#include <cstdint>

#include "host/convert/zero_padded.h"
#include "strings/number_readers.h"
#include "vyrkestrum/dstruct/feature_matrix.h"
#include "vyrkestrum/host/charcase.h"
#include "vyrkestrum/host/convert.h"
#include "vyrkestrum/host/datetime.h"

namespace vyr {
namespace {

// start + index * step with the wrap-around of 32-bit arithmetic.
Integer Counter(Integer start, Integer index, Integer step) {
  const auto n =
      static_cast<std::uint32_t>(start) + static_cast<std::uint32_t>(index) * static_cast<std::uint32_t>(step);
  return static_cast<Integer>(n);
}

// Padding wider than this is cut: a name is not a place for megabytes of blanks.
constexpr Integer MaxFieldWidth = 255;
// Replacements per name; a date format can produce placeholders again, so this bounds the loop.
constexpr Integer MaxReplacements = 10000;

// n in decimal shaped by the width parameter (see GenerateFeatNames).
std::string DecimalField(Integer n, const std::string& param) {
  Integer pos = 1;
  const Integer w = detail::ReadDecimal(param, pos);
  const std::string digits = IntToStr(n);
  if (w == 0) return digits;
  if (w > 0) {
    const auto width = static_cast<size_t>(std::min(w, MaxFieldWidth));
    return digits.size() >= width ? digits.substr(digits.size() - width)
                                  : std::string(width - digits.size(), ' ') + digits;
  }
  return detail::ZeroPaddedDecimal(n, w == INT32_MIN ? MaxFieldWidth : -w);
}

// Exactly w (1 .. 16) upper-case hexadecimal digits of n's 32-bit pattern.
std::string HexField(Integer n, const std::string& param) {
  Integer pos = 1;
  const Integer w = std::clamp(detail::ReadDecimal(param, pos), 1, 16);
  const std::string digits = IntToHex(n, w);
  return digits.substr(digits.size() - static_cast<size_t>(w));
}

// The template with every placeholder replaced; false when a placeholder fails.
bool ExpandName(std::string& text, Integer k, Integer n, TDateTime now) {
  for (Integer round = 0; round < MaxReplacements; ++round) {
    const size_t p = text.find("<%");
    if (p == std::string::npos) return true;
    const size_t q = text.find("%>");
    if (q == std::string::npos || q < p + 3) return false;  // no end, or no letter before it
    const std::string param = text.substr(p + 3, q - p - 3);
    std::string replacement;
    bool ok = true;
    switch (UpCase(text[p + 2])) {
      case 'D':
        replacement = DecimalField(n, param);
        break;
      case 'I':
        replacement = DecimalField(k, param);
        break;
      case 'H':
        replacement = HexField(n, param);
        break;
      case 'T':
        replacement = FormatDateTime(param, now);
        break;
      default:
        replacement = "###";
        ok = false;
    }
    text.replace(p, q + 2 - p, replacement);
    if (!ok) return false;
  }
  return false;
}

}  // namespace

bool TFeatureMatrix::FeatureRange(Integer first, Integer last, Integer& lo, Integer& hi) const {
  if (FNFeatures == 0) return false;
  if (first == 0 && last == 0) {
    lo = 1;
    hi = FNFeatures;
  } else {
    first = std::clamp(first, 1, FNFeatures);
    last = std::clamp(last, 1, FNFeatures);
    lo = std::min(first, last);
    hi = std::max(first, last);
  }
  return true;
}

void TFeatureMatrix::RenumberFeatures(Integer first, Integer last, Integer start, Integer step) {
  Integer lo, hi;
  if (!FeatureRange(first, last, lo, hi)) return;
  for (Integer k = lo; k <= hi; ++k) FProps[static_cast<size_t>(k - 1)]->FeatNum = Counter(start, k - lo, step);
}

void TFeatureMatrix::SetFeatType(Integer first, Integer last, TFeatKind kind) {
  Integer lo, hi;
  if (!FeatureRange(first, last, lo, hi)) return;
  for (Integer k = lo; k <= hi; ++k) FProps[static_cast<size_t>(k - 1)]->FeatKind = kind;
}

Integer TFeatureMatrix::GenerateFeatNames(const std::string& templ, Integer first, Integer last, Integer start,
                                          Integer step) {
  Integer lo = 1, hi = FNFeatures;
  if (first != 0 || last != 0) {
    if (!FeatInRange(first) || !FeatInRange(last)) return -1;
    lo = std::min(first, last);
    hi = std::max(first, last);
  }
  const TDateTime now = Now();
  for (Integer k = lo; k <= hi; ++k) {
    std::string name = templ;
    if (!ExpandName(name, k, Counter(start, k - lo, step), now)) return -2;
    FProps[static_cast<size_t>(k - 1)]->FeatName = std::move(name);
  }
  return 0;
}

Integer TFeatureMatrix::FindFeatName(const std::string& name) const {
  for (Integer f = 1; f <= FNFeatures; ++f)
    if (SameText(FProps[static_cast<size_t>(f - 1)]->FeatName, name)) return f;
  return -1;
}

Integer TFeatureMatrix::FindFeatNum(Integer num) const {
  for (Integer f = 1; f <= FNFeatures; ++f)
    if (FProps[static_cast<size_t>(f - 1)]->FeatNum == num) return f;
  return -1;
}

}  // namespace vyr
