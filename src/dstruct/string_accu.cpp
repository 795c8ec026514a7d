// The text counter: texts and counts in parallel arrays, found through the key hash index.
#include "vyrkestrum/dstruct/string_accu.h"

#include <new>

#include "dstruct/key_index.h"
#include "vyrkestrum/foundation/errors.h"

namespace vyr {

namespace {
constexpr const char* NoMemory = "not enough memory on heap";
}

TStringAccu::TStringAccu(TComponent* AOwner) : TComponent(AOwner) {
  try {
    FIndex = std::make_unique<detail::KeyIndex>();
    FIndex->Rebuild(FTexts, 0, false);  // texts compare byte by byte
  } catch (const std::bad_alloc&) {
    RaiseComponentError<EVYRDStructError>(*this, NoMemory);
  }
}

TStringAccu::~TStringAccu() = default;

void TStringAccu::Add(const std::string& s) {
  const Integer found = FIndex->Find(s, FTexts);
  if (found >= 0) {
    ++FCounts[static_cast<std::size_t>(found)];
    return;
  }
  const auto entry = static_cast<Integer>(FTexts.size());
  try {
    FTexts.push_back(s);
    FCounts.push_back(1);
    FIndex->Insert(entry, s, FTexts);
  } catch (const std::bad_alloc&) {
    // Back to the state before the call: the index is the last step, so it holds no trace.
    FTexts.resize(static_cast<std::size_t>(entry));
    FCounts.resize(static_cast<std::size_t>(entry));
    RaiseComponentError<EVYRDStructError>(*this, NoMemory);
  }
}

std::string TStringAccu::GetString(Integer i) const {
  return i >= 1 && i <= NumStrings() ? FTexts[static_cast<std::size_t>(i - 1)] : std::string();
}

Integer TStringAccu::GetCount(Integer i) const {
  return i >= 1 && i <= NumStrings() ? FCounts[static_cast<std::size_t>(i - 1)] : 0;
}

void TStringAccu::Clear() {
  FTexts.clear();
  FCounts.clear();
  FIndex->Clear();
}

}  // namespace vyr
