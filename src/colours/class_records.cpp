// The class records of the module's components (host/designer.h) and their published
// properties (host/published.h), in declaration order.

#include "vyrkestrum/colours/color_array.h"

namespace vyr {

TComponentClass TColorArray::ClassInfo() { return ClassRecord<TColorArray>("TColorArray"); }

// Size (through SetSize, no stored default), OnChange.
const TPublishedClass& TColorArray::PublishedInfo() {
  static const TPublishedClass Info = PublishClass<TColorArray, TComponent>({
      Property("Size", &TColorArray::Size, &TColorArray::SetSize),
      Property("OnChange", &TColorArray::OnChange),
  });
  return Info;
}

}  // namespace vyr
