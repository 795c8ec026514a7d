// TColorArray: size, elements, filling, transforms, search and copying.
#include "vyrkestrum/colours/color_array.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "colours/color_math.h"
#include "vyrkestrum/colours/color_models.h"
#include "vyrkestrum/foundation/errors.h"

namespace vyr {

namespace {

// The number of entries a new palette starts with.
constexpr Integer kInitialSize = 1000;

// Both lists at NewSize entries, new ones black; raises Message when the memory is not there.
void ResizeLists(const TComponent& Owner, std::vector<TColor>& Colors, std::vector<TColor>& Backup, Integer NewSize,
                 const char* Message) {
  try {
    // A size above MaxColorArraySize takes the same path as a failed allocation, so both are
    // reported as the component error with Message.
    if (NewSize > MaxColorArraySize) throw std::bad_alloc();
    Colors.resize(static_cast<size_t>(NewSize));
    Backup.resize(static_cast<size_t>(NewSize));
  } catch (const std::bad_alloc&) {
    // When Backup's resize fails, Colors may already hold the new length; both are cut to the
    // shorter length.
    Colors.resize(std::min(Colors.size(), Backup.size()));  // keep both lists of one length
    Backup.resize(Colors.size());
    RaiseComponentError<EVYRColArrayError>(Owner, Message);
  }
}

}  // namespace

// A new palette starts as 1000 entries of the rainbow gradient, and that gradient is also copied
// to the backup so that Restore can return to it.
TColorArray::TColorArray(TComponent* AOwner) : TComponent(AOwner) {
  ResizeLists(*this, FColors, FBackup, kInitialSize, "not enough memory on heap");
  FillByInterpolation(0, ColorArray_Rainbow);
  Backup();
}

void TColorArray::Assign(const TPersistent* Source) {
  const auto* other = dynamic_cast<const TColorArray*>(Source);
  // Sources that are not a TColorArray go to TComponent::Assign; a palette copies both its colours
  // and its backup without calling Changed.
  if (other == nullptr) return TComponent::Assign(Source);
  if (other == this) return;
  FColors = other->FColors;
  FBackup = other->FBackup;
}

void TColorArray::AssignTo(TPersistent* Dest) const {
  if (auto* target = dynamic_cast<TColorArray*>(Dest)) return target->Assign(this);
  TComponent::AssignTo(Dest);
}

// Only the current colours are compared; the backups may differ.
Boolean TColorArray::IsEqual(const TColorArray& Other) const { return FColors == Other.FColors; }

Boolean TColorArray::IsEqual(const TColorArray* Other) const { return Other != nullptr && IsEqual(*Other); }

void TColorArray::SetSize(Integer NewSize) {
  // Sizes below 1 are ignored here without any report, whereas Resize returns false for them.
  if (NewSize > 0 && NewSize != Size()) Resize(NewSize);
}

Boolean TColorArray::Resize(Integer NewSize) {
  if (NewSize == Size()) return true;
  if (NewSize < 1) return false;
  ResizeLists(*this, FColors, FBackup, NewSize, "not enough memory");
  Changed();
  return true;
}

TColor TColorArray::GetColorElem(Integer Index) const {
  // Indices outside 1..Size are clamped to the first or last entry instead of failing.
  if (Index < 1) return FColors.front();
  if (Index > Size()) return FColors.back();
  return FColors[static_cast<size_t>(Index - 1)];
}

void TColorArray::SetColorElem(Integer Index, TColor Color) {
  if (Index < 1 || Index > Size()) return;
  FColors[static_cast<size_t>(Index - 1)] = Color;
  Changed();
}

void TColorArray::Fill(TColor Color) {
  std::fill(FColors.begin(), FColors.end(), Color);
  Changed();
}

void TColorArray::FillByInterpolation(Integer Bands, const std::vector<TColor>& KeyColors) {
  FillByInterpolation(Bands, std::span<const TColor>(KeyColors));
}

void TColorArray::FillByInterpolation(Integer Bands, std::span<const TColor> KeyColors) {
  if (KeyColors.size() < 2) return;
  const auto n = static_cast<Int64>(KeyColors.size() - 1);  // index of the last key colour
  const Int64 s = Size();
  const Extended step = static_cast<Extended>(s) / Bands;  // used only when Bands > 0
  for (Int64 i = 1; i <= s; ++i) {
    Int64 j = i;
    // Bands > 0 snaps j to a multiple of step. For example, with s = 10 and Bands = 2 (step 5), i
    // = 3 gives Round(0.6) * 5 = 5 and i = 8 gives 10. With two key colours (n = 1), j = 5 gives k
    // = 0 and f = 0.5, the midpoint, and j = 10 gives f = 1, the second key.
    if (Bands > 0) j = detail::Round(detail::Round(static_cast<Extended>(i) / s * Bands) * step);
    // With more key colours than entries a staircase step at 0 would reach below the first key.
    const Int64 k = std::clamp<Int64>(detail::Trunc(static_cast<Extended>((j - 1) * n) / s), 0, n - 1);
    // f is the place of entry j between key k (0) and key k + 1 (1).
    const Extended f = static_cast<Extended>(j * n) / s - k;
    FColors[static_cast<size_t>(i - 1)] = InterpolateColor(
        KeyColors[static_cast<size_t>(k)], KeyColors[static_cast<size_t>(k + 1)], static_cast<Double>(f));
  }
  Changed();
}

void TColorArray::MirrorColors() {
  std::reverse(FColors.begin(), FColors.end());
  Changed();
}

void TColorArray::InvertColors() {
  for (auto& c : FColors) c = InvertColor(c);
  Changed();
}

void TColorArray::ReverseRGB() {
  for (auto& c : FColors) c = ReverseRGBColor(c);
  Changed();
}

void TColorArray::Backup() { FBackup = FColors; }

void TColorArray::Restore() {
  FColors = FBackup;
  Changed();
}

void TColorArray::LogTransform(Double Factor) {
  const Extended f = detail::Clamp01(Factor);
  const Integer s = Size();
  if (s > 1) {
    const Extended lnS = std::log(static_cast<Extended>(s));
    // The source index never falls below i, so ascending order reads only unreplaced colours.
    for (Integer i = 1; i <= s; ++i) {
      // Factor blends a logarithmic index with the identity. f = 0 gives x = i - 1, so each entry
      // keeps its own colour. f = 1 with s = 100 and i = 10 gives x = 100 * ln 10 / ln 100 = 50,
      // so source 51.
      const Extended x = f * std::log(static_cast<Extended>(i)) * s / lnS + (1 - f) * (i - 1);
      const Integer src = std::min(detail::Round(x) + 1, s);
      FColors[static_cast<size_t>(i - 1)] = FColors[static_cast<size_t>(src - 1)];
    }
  }
  Changed();
}

Integer TColorArray::ColorToIndex(TColor Color, Double& Distance) const {
  Integer best = 1;
  // Distance starts at 1, so an entry wins only when it lies strictly closer than 1. If none does,
  // the result is 1 with Distance 1. Ties go to the lower index.
  Distance = 1;
  for (Integer i = 1; i <= Size(); ++i) {
    const Double d = RGBColorDistance(Color, FColors[static_cast<size_t>(i - 1)]);
    if (d < Distance) {
      Distance = d;
      best = i;
    }
  }
  return best;
}

void TColorArray::CopyFrom(const TColorArray* Source, Integer First, Integer Last, Integer DestStart) {
  if (Source == nullptr) return;
  // The range is clamped to the source, and a reversed range is swapped.
  First = std::clamp(First, 1, Source->Size());
  Last = std::clamp(Last, 1, Source->Size());
  if (Last < First) std::swap(First, Last);
  // Read the whole source range first: the source may be this palette.
  const std::vector<TColor> part(Source->FColors.begin() + (First - 1), Source->FColors.begin() + Last);
  for (Int64 s = First; s <= Last; ++s) {
    // With First = 3 and DestStart = 10, source entry 3 lands at 10. Targets outside 1..Size are
    // skipped.
    const Int64 d = s - First + DestStart;
    if (d >= 1 && d <= Size()) FColors[static_cast<size_t>(d - 1)] = part[static_cast<size_t>(s - First)];
  }
  Changed();
}

void TColorArray::CopyFrom(const TColorArray& Source, Integer First, Integer Last, Integer DestStart) {
  CopyFrom(&Source, First, Last, DestStart);
}

void TColorArray::Changed() {
  // Every method that changes the colours ends here; Backup and Assign do not.
  if (OnChange) OnChange(this);
}

}  // namespace vyr
