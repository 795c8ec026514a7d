// The AssignTo rule of the library's classes: an object of the same class copies through its Assign.
#pragma once
#include "vyrkestrum/host/classes.h"

namespace vyr::detail {

// Dest.Assign(Self) when Dest is a T, and true; false for any other Dest.
template <class T>
bool AssignToSameClass(const T& Self, TPersistent* Dest) {
  auto* same = dynamic_cast<T*>(Dest);
  if (same) same->Assign(&Self);
  return same != nullptr;
}

}  // namespace vyr::detail
