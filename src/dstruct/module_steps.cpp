// Start and end steps of the module(s) in this directory.
#include "host/system/module_steps.h"

namespace vyr::steps {

void DstructStart() {}
void DstructEnd() {}

}  // namespace vyr::steps
