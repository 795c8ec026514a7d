// The library's exception family and the component message form.
// Docs: docs/foundation-object-model.md
#pragma once
#include <string>

#include "vyrkestrum/host/classes.h"
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/sysutils.h"

namespace vyr {

class VYR_API EVYRError : public Exception {
  using Exception::Exception;
};
class VYR_API EVYRColArrayError : public EVYRError {
  using EVYRError::EVYRError;
};
class VYR_API EVYRStringlError : public EVYRError {
  using EVYRError::EVYRError;
};
class VYR_API EVYRFileSysError : public EVYRError {
  using EVYRError::EVYRError;
};
class VYR_API EVYRDStructError : public EVYRError {
  using EVYRError::EVYRError;
};
class VYR_API EVYRCpuIdError : public EVYRError {
  using EVYRError::EVYRError;
};

// Component "<Name>": <Text>
VYR_API std::string ComponentMessage(const TComponent& Component, const std::string& Text);

// Raises E with Text in the component message form of Component.
template <class E>
[[noreturn]] void RaiseComponentError(const TComponent& Component, const std::string& Text) {
  throw E(ComponentMessage(Component, Text));
}

}  // namespace vyr
