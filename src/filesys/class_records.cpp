// The class records of the module's components (host/designer.h) and their published
// properties (host/published.h), in declaration order.

#include "vyrkestrum/filesys/save_dialog.h"

namespace vyr {

TComponentClass TUnivSaveDialog::ClassInfo() { return ClassRecord<TUnivSaveDialog>("TUnivSaveDialog"); }

// Parameters, the four events, UseStandardDialog (no stored default).
const TPublishedClass& TUnivSaveDialog::PublishedInfo() {
  static const TPublishedClass Info = PublishClass<TUnivSaveDialog, TComponent>({
      Property("Parameters", &TUnivSaveDialog::Parameters, &TUnivSaveDialog::SetParameters),
      Property("OnFileSelect", &TUnivSaveDialog::OnFileSelect),
      Property("OnFileCheck", &TUnivSaveDialog::OnFileCheck),
      Property("OnOverwrite", &TUnivSaveDialog::OnOverwrite),
      Property("OnForbiddenDir", &TUnivSaveDialog::OnForbiddenDir),
      Property("UseStandardDialog", &TUnivSaveDialog::UseStandardDialog, &TUnivSaveDialog::SetUseStandardDialog),
  });
  return Info;
}

}  // namespace vyr
