// The text form of a component as the writer stores it: written to the binary form, then
// converted, as a form file on disk would hold it. For tests that compare what a form stores.
#pragma once
#include <string>

#include "vyrkestrum/host/streaming.h"
#include "vyrkestrum/host/streams.h"

namespace vyr::test {

inline std::string FormText(const TComponent& C) {
  TMemoryStream bin;
  bin.WriteComponent(&C);
  bin.SetPosition(0);
  TStringStream text;
  ObjectBinaryToText(bin, text);
  return text.DataString();
}

}  // namespace vyr::test
