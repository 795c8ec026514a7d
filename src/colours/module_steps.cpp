// Start and end steps of the module(s) in this directory.
#include "host/system/module_steps.h"

namespace vyr::steps {

// The colour tables are constant data and the name strings are made on first use and freed when
// the library is unloaded, so there is nothing to start or end.
void VyrcolorsStart() {}
void VyrcolorsEnd() {}

}  // namespace vyr::steps
