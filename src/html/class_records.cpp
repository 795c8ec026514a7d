// The class records of the module's palette components (see host/designer.h).

#include "vyrkestrum/html/html_producer.h"

namespace vyr {

TComponentClass THtmlProducer::ClassInfo() { return ClassRecord<THtmlProducer>("THtmlProducer"); }

}  // namespace vyr
