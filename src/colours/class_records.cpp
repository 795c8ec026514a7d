// The class records of the module's palette components (see host/designer.h).

#include "vyrkestrum/colours/color_array.h"

namespace vyr {

TComponentClass TColorArray::ClassInfo() { return ClassRecord<TColorArray>("TColorArray"); }

}  // namespace vyr
