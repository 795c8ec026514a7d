/*
 * Reports no desktop association: both fields stay empty.
 */
#include "host/registry/desktop_associations.h"

namespace vyr::detail {

DesktopAssociation AskDesktopAssociation(const std::string&) { return {}; }

}  // namespace vyr::detail
