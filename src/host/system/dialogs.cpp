// The platform-independent part of the save dialog: construction and the dialog factory.
#include "vyrkestrum/host/dialogs.h"

#include <mutex>

namespace vyr {

namespace {
std::mutex gFactoryMutex;
TSaveDialogFactory gFactory;
}  // namespace

TSaveDialog::TSaveDialog(TComponent* AOwner) : TComponent(AOwner) {}

void SetSaveDialogFactory(TSaveDialogFactory Factory) {
  std::lock_guard<std::mutex> lock(gFactoryMutex);
  gFactory = std::move(Factory);
}

std::unique_ptr<TSaveDialog> CreateSaveDialog(TComponent* Owner) {
  TSaveDialogFactory factory;
  {
    std::lock_guard<std::mutex> lock(gFactoryMutex);
    factory = gFactory;
  }
  std::unique_ptr<TSaveDialog> dialog = factory ? factory(Owner) : nullptr;
  return dialog ? std::move(dialog) : std::make_unique<TSaveDialog>(Owner);
}

}  // namespace vyr
