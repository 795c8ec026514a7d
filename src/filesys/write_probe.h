// The writability probe shared by the directory and drive tests.
#pragma once
#include <string>

#include "vyrkestrum/host/types.h"

namespace vyr::detail {

// Whether no file can be created in Dir, tested with the probe file "$%$LO%$.$$$" created
// exclusively and erased again (a scratch name when an entry of the probe's name is already
// there, which is never emptied or followed). A probe that cannot be erased raises EInOutError
// when Raise, else counts as read-only.
Boolean ProbeReadOnly(const std::string& Dir, bool Raise);

}  // namespace vyr::detail
