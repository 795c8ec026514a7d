// TStringAccu: counts how often each distinct text was added, keeping the texts in the order of
// their first addition. A hash index finds a text in constant time, so a million additions cost
// linear time. Usage: docs/dstruct-containers.md.
#pragma once
#include <memory>
#include <string>

#include "vyrkestrum/host/classes.h"
#include "vyrkestrum/host/designer.h"
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

namespace detail {
class CountedTexts;
}

class VYR_API TStringAccu : public TComponent {
 public:
  // The class record the designer and the class registry know it by.
  static TComponentClass ClassInfo();
  // No texts. EVYRDStructError (component message form) "not enough memory on heap" when the
  // storage cannot be set up.
  explicit TStringAccu(TComponent* AOwner = nullptr);
  ~TStringAccu() override;

  Integer NumStrings() const;
  // Counts s once more when it is already held (compared byte by byte, case-sensitive),
  // otherwise appends it with count 1. A count stops at 2,147,483,647 (it never wraps). Out of
  // memory: EVYRDStructError "not enough memory on heap", and the accumulator is unchanged; a
  // distinct text beyond 2,147,483,647 of them: EVYRDStructError "too many distinct strings".
  void Add(const std::string& s);
  // The i-th distinct text (1-based, order of first addition); "" outside 1 .. NumStrings.
  std::string GetString(Integer i) const;
  // How often the i-th text was added; 0 outside 1 .. NumStrings.
  Integer GetCount(Integer i) const;
  // No texts, no counts.
  void Clear();

 private:
  std::unique_ptr<detail::CountedTexts> FTexts;
};

}  // namespace vyr
