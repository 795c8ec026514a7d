// The class records of the module's components (host/designer.h) and their published
// properties (host/published.h), in declaration order.

#include "vyrkestrum/html/html_producer.h"

namespace vyr {

TComponentClass THtmlProducer::ClassInfo() { return ClassRecord<THtmlProducer>("THtmlProducer"); }

// OnHTMLTag only (the template is public).
const TPublishedClass& THtmlProducer::PublishedInfo() {
  static const TPublishedClass Info = PublishClass<THtmlProducer, TComponent>({
      Property("OnHTMLTag", &THtmlProducer::OnHTMLTag),
  });
  return Info;
}

}  // namespace vyr
