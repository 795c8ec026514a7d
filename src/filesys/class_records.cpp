// The class records of the module's palette components (see host/designer.h).

#include "vyrkestrum/filesys/save_dialog.h"

namespace vyr {

TComponentClass TUnivSaveDialog::ClassInfo() { return ClassRecord<TUnivSaveDialog>("TUnivSaveDialog"); }

}  // namespace vyr
