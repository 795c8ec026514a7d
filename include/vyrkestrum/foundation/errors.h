// The library's exception family and the component message form.
#pragma once
#include <string>

#include "vyrkestrum/host/classes.h"
#include "vyrkestrum/host/sysutils.h"

namespace vyr {

class EVYRError : public Exception {
  using Exception::Exception;
};
class EVYRColArrayError : public EVYRError {
  using EVYRError::EVYRError;
};
class EVYRStringlError : public EVYRError {
  using EVYRError::EVYRError;
};
class EVYRFileSysError : public EVYRError {
  using EVYRError::EVYRError;
};
class EVYRDStructError : public EVYRError {
  using EVYRError::EVYRError;
};
class EVYRCpuIdError : public EVYRError {
  using EVYRError::EVYRError;
};

// Component "<Name>": <Text>
std::string ComponentMessage(const TComponent& Component, const std::string& Text);

// Raises E with Text in the component message form of Component.
template <class E>
[[noreturn]] void RaiseComponentError(const TComponent& Component, const std::string& Text) {
  throw E(ComponentMessage(Component, Text));
}

}  // namespace vyr
