// Start and end steps of the module(s) in this directory.
#include "host/system/module_steps.h"
#include "strings/stringl_state.h"

namespace vyr::steps {

void StringlStart() { detail::BuildDefaultScrambleTables(); }
void StringlEnd() { detail::ReleaseSortState(); }

}  // namespace vyr::steps
