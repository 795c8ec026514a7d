// Start and end steps of the module(s) in this directory.
#include "filesys/file_copy.h"
#include "host/system/module_steps.h"

namespace vyr::steps {

void FilesysStart() {}
void FilesysEnd() { detail::ClearCopyState(); }

}  // namespace vyr::steps
