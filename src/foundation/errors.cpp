/*
 * Formats messages as Component "Name": Text, quoting the component's name.
 */
#include "vyrkestrum/foundation/errors.h"

namespace vyr {

std::string ComponentMessage(const TComponent& Component, const std::string& Text) {
  return "Component \"" + Component.Name() + "\": " + Text;
}

}  // namespace vyr
