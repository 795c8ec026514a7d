// The text counter: its texts and counts live in a table of its own (dstruct/counted_texts.h).
#include "vyrkestrum/dstruct/string_accu.h"

#include <new>
#include <stdexcept>

#include "dstruct/counted_texts.h"
#include "vyrkestrum/foundation/errors.h"

namespace vyr {

namespace {
constexpr const char* NoMemory = "not enough memory on heap";
}

// The table is created at once; an allocation failure becomes a component error rather than
// escaping as bad_alloc.
TStringAccu::TStringAccu(TComponent* AOwner) : TComponent(AOwner) {
  try {
    FTexts = std::make_unique<detail::CountedTexts>();
  } catch (const std::bad_alloc&) {
    RaiseComponentError<EVYRDStructError>(*this, NoMemory);
  }
}

TStringAccu::~TStringAccu() = default;

// Counts distinct texts. Public positions are 1-based; the table's are 0-based.
Integer TStringAccu::NumStrings() const { return static_cast<Integer>(FTexts->Size()); }

// Memory failures and a length_error from the table become component errors, the latter reported
// as too many distinct strings.
void TStringAccu::Add(const std::string& s) {
  try {
    FTexts->Add(s);
  } catch (const std::bad_alloc&) {
    RaiseComponentError<EVYRDStructError>(*this, NoMemory);
  } catch (const std::length_error&) {
    RaiseComponentError<EVYRDStructError>(*this, "too many distinct strings");
  }
}

// A position outside 1 .. NumStrings gives the empty text here, and a count of 0 in GetCount.
std::string TStringAccu::GetString(Integer i) const {
  return i >= 1 && i <= NumStrings() ? FTexts->Text(static_cast<std::size_t>(i - 1)) : std::string();
}

Integer TStringAccu::GetCount(Integer i) const {
  return i >= 1 && i <= NumStrings() ? FTexts->Count(static_cast<std::size_t>(i - 1)) : 0;
}

void TStringAccu::Clear() { FTexts->Clear(); }

}  // namespace vyr
