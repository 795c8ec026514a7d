// The POSIX font cache stays bounded whatever fonts and sizes the application asks for.
#if !defined(_WIN32)
#include <gtest/gtest.h>
#include <vyrkestrum/host/graphics.h>

#include <string>

#include "host/graphics/graphics_text_posix.h"

namespace vyr {
namespace {

TEST(FontCache, HoldsABoundedNumberOfFaces) {
  TBitmap b;
  b.SetSize(40, 20);
  TCanvas& c = b.Canvas();
  Integer first = 0;
  for (int i = 0; i < 300; ++i) {  // as many name/size pairs as a text-label file may name
    c.Font().SetName(i % 2 ? "DejaVu Sans" : "No Such Font " + std::to_string(i));
    c.Font().SetHeight(-(6 + i));
    const Integer w = c.TextWidth("Wg");
    if (i == 0) first = w;
    EXPECT_LE(detail::FtCachedFaces(), 64u);
  }
  // A face dropped from the cache is opened again with the same metrics.
  c.Font().SetName("No Such Font 0");
  c.Font().SetHeight(-6);
  EXPECT_EQ(c.TextWidth("Wg"), first);
}

}  // namespace
}  // namespace vyr
#endif
