// The feature matrix: properties per feature, sizing, moves of features and objects, copying.
#include "vyrkestrum/dstruct/feature_matrix.h"

#include <algorithm>
#include <utility>

#include "host/objects/assign_to.h"
#include "vyrkestrum/host/sysutils.h"

namespace vyr {

// ---- TFeatMatProps ----

TFeatMatProps::TFeatMatProps(TComponent* /*AOwner*/) : TComponent(nullptr) {}

// A loose props object leaves its keeper's FLoose list here, so the matrix will not delete it a
// second time. A held one belongs to a slot's unique_ptr and has no entry to remove.
TFeatMatProps::~TFeatMatProps() {
  if (FKeeper && !FHeld) FKeeper->ForgetLoose(this);
}

// Resets every field that Assign copies. FKeeper and FHeld stay as they are, so ownership does not
// change.
void TFeatMatProps::Clear() {
  FeatNum = 0;
  FeatName = "undefined";
  FeatKind = fkUndefined;
  Comment.clear();
  Presets.clear();
  Sorted = false;
  GUIElem = 0;
}

// Copies only the feature fields, never FKeeper or FHeld, so copying between held and loose
// objects moves no ownership. Any other source class goes to TComponent::Assign.
void TFeatMatProps::Assign(const TPersistent* Source) {
  const auto* other = dynamic_cast<const TFeatMatProps*>(Source);
  if (!other) {
    TComponent::Assign(Source);
    return;
  }
  FeatNum = other->FeatNum;
  FeatName = other->FeatName;
  FeatKind = other->FeatKind;
  Comment = other->Comment;
  Presets = other->Presets;
  Sorted = other->Sorted;
  GUIElem = other->GUIElem;
}

void TFeatMatProps::AssignTo(TPersistent* Dest) const {
  if (!detail::AssignToSameClass(*this, Dest)) TComponent::AssignTo(Dest);
}

// ---- TFeatureMatrix: life and sizing ----

TFeatureMatrix::TFeatureMatrix(TComponent* AOwner) : TComponent(AOwner) {}

// Each loose object has its keeper cleared before delete. Its destructor then skips ForgetLoose,
// which would otherwise erase from FLoose while the loop walks it.
TFeatureMatrix::~TFeatureMatrix() {
  DropAll();
  for (TFeatMatProps* loose : FLoose) {
    loose->FKeeper = nullptr;
    delete loose;
  }
}

void TFeatureMatrix::Changed() {
  if (OnChange) OnChange(this);
}

// Slot-owned props come from here or are adopted in SetFeatProps. Marking them held keeps their
// destructor away from FLoose.
std::unique_ptr<TFeatMatProps> TFeatureMatrix::NewHeldProps() {
  auto props = std::make_unique<TFeatMatProps>(nullptr);
  props->FKeeper = this;
  props->FHeld = true;
  return props;
}

void TFeatureMatrix::ForgetLoose(TFeatMatProps* props) {
  FLoose.erase(std::remove(FLoose.begin(), FLoose.end(), props), FLoose.end());
}

// Clearing FProps frees every held props object; loose ones stay in FLoose.
void TFeatureMatrix::DropAll() {
  FProps.clear();
  FValues.clear();
  FNFeatures = 0;
  FNObjects = 0;
}

// When growing, all new props and rows are built before FProps or FValues is touched, and after
// the reserves the push_backs do not allocate. A bad_alloc therefore leaves the matrix as it was.
// New rows hold FNObjects empty strings. Shrinking destroys the trailing props and rows.
void TFeatureMatrix::SizeFeatures(Integer n) {
  const auto count = static_cast<size_t>(n);
  if (count > FProps.size()) {
    // Make everything first, so that running out of memory leaves the matrix as it was.
    std::vector<std::unique_ptr<TFeatMatProps>> added;
    added.reserve(count - FProps.size());
    while (FProps.size() + added.size() < count) added.push_back(NewHeldProps());
    std::vector<std::vector<std::string>> rows(added.size(), std::vector<std::string>(static_cast<size_t>(FNObjects)));
    FProps.reserve(count);
    FValues.reserve(count);
    for (auto& props : added) FProps.push_back(std::move(props));
    for (auto& row : rows) FValues.push_back(std::move(row));
  } else {
    FProps.resize(count);
    FValues.resize(count);
  }
  FNFeatures = n;
}

// If resizing a row throws, the rows already resized go back to FNObjects entries and the
// exception propagates, so the object count stays as it was. Shortened rows lose their trailing
// values, and added cells are empty strings.
void TFeatureMatrix::SizeObjects(Integer n) {
  const auto count = static_cast<size_t>(n);
  size_t done = 0;
  try {
    for (auto& row : FValues) {
      row.resize(count);
      ++done;
    }
  } catch (...) {
    for (size_t i = 0; i < done; ++i) FValues[i].resize(static_cast<size_t>(FNObjects));
    throw;
  }
  FNObjects = n;
}

namespace {
// Accepts 0 through MaxCount inclusive; for any other count the setters do nothing.
bool CountInRange(Integer n) { return n >= 0 && n <= TFeatureMatrix::MaxCount; }
}  // namespace

// bad_alloc is turned into EOutOfMemory. Changed fires only after the resize succeeds, including a
// resize to the same size.
void TFeatureMatrix::SetNFeats(Integer n) {
  if (!CountInRange(n)) return;
  try {
    SizeFeatures(n);
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory("Out of memory");
  }
  Changed();
}

void TFeatureMatrix::SetNObjs(Integer n) {
  if (!CountInRange(n)) return;
  try {
    SizeObjects(n);
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory("Out of memory");
  }
  Changed();
}

// Objects are resized first, so new feature rows are made at the new object count. If the feature
// step then fails, false is returned while the object count stays changed. On success OnChange
// fires twice, once from SetNFeats and once here.
Boolean TFeatureMatrix::Resize(Integer nFeat, Integer nObj) {
  if (!CountInRange(nFeat) || !CountInRange(nObj)) return false;
  try {
    SizeObjects(nObj);
    SetNFeats(nFeat);
  } catch (const std::bad_alloc&) {
    return false;  // each step either completed or changed nothing
  } catch (const EOutOfMemory&) {
    return false;
  }
  Changed();
  return true;
}

void TFeatureMatrix::Clear() {
  DropAll();
  Changed();
}

// ---- Properties ----

TFeatMatPropsPtr TFeatureMatrix::GetFeatProps(Integer f) {
  // f is 1-based. For a feature in range, the wrapper borrows the slot's object without owning it.
  // Otherwise it owns a fresh default object and frees it unless that object is converted out.
  if (FeatInRange(f)) return TFeatMatPropsPtr(FProps[static_cast<size_t>(f - 1)].get(), false, this);
  return TFeatMatPropsPtr(new TFeatMatProps(nullptr), true, this);
}

// ---- TFeatMatPropsPtr ----

TFeatMatPropsPtr::TFeatMatPropsPtr(TFeatMatPropsPtr&& Other) noexcept
    : FProps(std::exchange(Other.FProps, nullptr)),
      FOwned(std::exchange(Other.FOwned, false)),
      FMatrix(Other.FMatrix) {}

// An owned object is freed before Other's is taken. FMatrix is only copied, since it owns nothing.
TFeatMatPropsPtr& TFeatMatPropsPtr::operator=(TFeatMatPropsPtr&& Other) noexcept {
  if (this != &Other) {
    if (FOwned) delete FProps;
    FProps = std::exchange(Other.FProps, nullptr);
    FOwned = std::exchange(Other.FOwned, false);
    FMatrix = Other.FMatrix;
  }
  return *this;
}

TFeatMatPropsPtr::~TFeatMatPropsPtr() {
  if (FOwned) delete FProps;
}

// A borrowed slot object is handed out as a copy, so the slot keeps sole ownership; an owned
// object is released as it is.
TFeatMatPropsPtr::operator std::unique_ptr<TFeatMatProps>() && {
  if (!FProps) return nullptr;
  if (!FOwned) {
    auto copy = std::make_unique<TFeatMatProps>(nullptr);
    copy->Assign(FProps);
    return copy;
  }
  FOwned = false;
  return std::unique_ptr<TFeatMatProps>(std::exchange(FProps, nullptr));
}

// Turning an owned object into a raw pointer makes it loose. If the caller deletes it first, its
// destructor takes it off FLoose.
TFeatMatPropsPtr::operator TFeatMatProps*() && {
  if (FOwned) {
    FProps->FKeeper = FMatrix;  // freed with the matrix unless the caller deletes it
    FMatrix->FLoose.push_back(FProps);
    FOwned = false;
  }
  return FProps;
}

// The slot's own object only triggers Changed. An object held elsewhere is copied into a new held
// one. A loose or unkept object is adopted: it leaves any former keeper's FLoose and belongs to
// the slot from then on. Replacing the slot frees its previous object.
void TFeatureMatrix::SetFeatProps(Integer f, TFeatMatProps* props) {
  if (!FeatInRange(f) || !props) return;
  std::unique_ptr<TFeatMatProps>& slot = FProps[static_cast<size_t>(f - 1)];
  if (props != slot.get()) {
    if (props->FHeld) {
      // It belongs to another feature already: two owners would free it twice.
      std::unique_ptr<TFeatMatProps> copy = NewHeldProps();
      copy->Assign(props);
      slot = std::move(copy);
    } else {
      if (props->FKeeper) props->FKeeper->ForgetLoose(props);
      props->FKeeper = this;
      props->FHeld = true;
      slot.reset(props);
    }
  }
  Changed();
}

// ---- Moves of objects and features ----

TFeatKind TFeatureMatrix::KindOf(Integer f) const { return FProps[static_cast<size_t>(f - 1)]->FeatKind; }

// Numeric kinds default to "0", every other kind to the empty string.
std::string TFeatureMatrix::KindDefault(Integer f) const {
  const TFeatKind kind = KindOf(f);
  return kind == fkInteger || kind == fkDouble ? "0" : "";
}

const std::string& TFeatureMatrix::Cell(Integer f, Integer o) const {
  return FValues[static_cast<size_t>(f - 1)][static_cast<size_t>(o - 1)];
}

std::string& TFeatureMatrix::Cell(Integer f, Integer o) {
  return FValues[static_cast<size_t>(f - 1)][static_cast<size_t>(o - 1)];
}

// Changed fires once per object rather than once for the whole reset, and never when there are no
// objects.
void TFeatureMatrix::ResetToDefault() {
  for (Integer o = 1; o <= FNObjects; ++o) {
    for (Integer f = 1; f <= FNFeatures; ++f) Cell(f, o) = KindDefault(f);
    Changed();
  }
}

void TFeatureMatrix::ClearObject(Integer o) {
  if (!ObjInRange(o)) return;
  for (Integer f = 1; f <= FNFeatures; ++f) Cell(f, o) = KindDefault(f);
  Changed();
}

void TFeatureMatrix::ClearFeature(Integer f) {
  if (!FeatInRange(f)) return;
  std::fill(FValues[static_cast<size_t>(f - 1)].begin(), FValues[static_cast<size_t>(f - 1)].end(), KindDefault(f));
  Changed();
}

void TFeatureMatrix::CopyObject(Integer src, Integer dst) {
  if (!ObjInRange(src) || !ObjInRange(dst)) return;
  for (Integer f = 1; f <= FNFeatures; ++f) Cell(f, dst) = Cell(f, src);
  Changed();
}

// o must name an existing object, so this cannot append. SizeObjects adds an empty cell at the end
// of each row, which is rotated to o and then set to the kind default. Example: row a b c with o =
// 2 becomes a, then the default, then b c.
void TFeatureMatrix::InsertObject(Integer o) {
  if (!ObjInRange(o) || FNObjects >= MaxCount) return;
  SizeObjects(FNObjects + 1);
  for (Integer f = 1; f <= FNFeatures; ++f) {
    auto& row = FValues[static_cast<size_t>(f - 1)];
    std::rotate(row.begin() + (o - 1), row.end() - 1, row.end());
    row[static_cast<size_t>(o - 1)] = KindDefault(f);
  }
  Changed();
}

// Props are untouched; only the object's cells go.
void TFeatureMatrix::RemoveObject(Integer o) {
  if (!ObjInRange(o)) return;
  for (auto& row : FValues) row.erase(row.begin() + (o - 1));
  --FNObjects;
  Changed();
}

// f may be one past the last feature, which appends.
void TFeatureMatrix::InsertFeature(Integer f) {
  if (f < 1 || f > FNFeatures + 1 || FNFeatures >= MaxCount) return;
  SizeFeatures(FNFeatures + 1);
  // Property objects stay in their slots and take over their neighbour's contents.
  for (Integer k = FNFeatures; k > f; --k)
    FProps[static_cast<size_t>(k - 1)]->Assign(FProps[static_cast<size_t>(k - 2)].get());
  FProps[static_cast<size_t>(f - 1)]->Clear();
  // The new row from SizeFeatures sits at the end. Rotating moves it to f and shifts the rows
  // after it up one, matching the props contents shifted above. Its cells are still empty strings.
  std::rotate(FValues.begin() + (f - 1), FValues.end() - 1, FValues.end());
  Changed();
}

// Props contents after f move down one slot. The last props object, now a duplicate of its
// neighbour, is popped, while the value row at f is erased outright.
void TFeatureMatrix::RemoveFeature(Integer f) {
  if (!FeatInRange(f)) return;
  for (Integer k = f; k < FNFeatures; ++k)
    FProps[static_cast<size_t>(k - 1)]->Assign(FProps[static_cast<size_t>(k)].get());
  FValues.erase(FValues.begin() + (f - 1));
  FProps.pop_back();
  --FNFeatures;
  Changed();
}

// ---- Copying ----

void TFeatureMatrix::Assign(const TPersistent* Source) {
  const auto* other = dynamic_cast<const TFeatureMatrix*>(Source);
  if (!other) {
    TComponent::Assign(Source);
    return;
  }
  if (other == this) return;
  // The new props and the value copy are built before anything is replaced, so a bad_alloc leaves
  // this matrix as it was. The moves then free the old held props.
  std::vector<std::unique_ptr<TFeatMatProps>> props;
  props.reserve(other->FProps.size());
  for (const auto& p : other->FProps) {
    props.push_back(NewHeldProps());
    props.back()->Assign(p.get());
  }
  std::vector<std::vector<std::string>> values = other->FValues;
  FProps = std::move(props);
  FValues = std::move(values);
  FNFeatures = other->FNFeatures;
  FNObjects = other->FNObjects;
  // Changed fires before OnChange is taken over from the source, so the previous handler gets this
  // notification.
  Changed();
  OnChange = other->OnChange;
}

void TFeatureMatrix::AssignTo(TPersistent* Dest) const {
  if (!detail::AssignToSameClass(*this, Dest)) TComponent::AssignTo(Dest);
}

}  // namespace vyr
