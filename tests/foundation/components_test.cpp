/*
 * Checks TComponent ownership, naming, Assign and error messages. Destroying an owner destroys
 * what it owns, down through every level, while a component destroyed first removes itself from
 * its owner's list. TProbe counts destructions through a counter shared by the probes of each
 * test.
 */
#include <gtest/gtest.h>

#include <vyrkestrum/VYR_vyrbase.h>

namespace vyr {
namespace {

class TProbe : public TComponent {
 public:
  TProbe(TComponent* AOwner, int* Deaths) : TComponent(AOwner), FDeaths(Deaths) {}
  ~TProbe() override { ++*FDeaths; }

 private:
  int* FDeaths;
};

TEST(Components, OwnerDeletesWhatItOwnsAndAnEarlyDeathLeavesTheOwner) {
  int deaths = 0;
  auto* owner = new TProbe(nullptr, &deaths);
  auto* a = new TProbe(owner, &deaths);
  auto* b = new TProbe(owner, &deaths);
  new TProbe(a, &deaths);  // owned by a, so deleted with it
  EXPECT_EQ(owner->ComponentCount(), 2);
  EXPECT_EQ(owner->Components(1), b);
  // An index past the end gives nullptr rather than raising.
  EXPECT_EQ(owner->Components(2), nullptr);
  EXPECT_EQ(b->Owner(), owner);
  delete b;
  EXPECT_EQ(owner->ComponentCount(), 1);
  EXPECT_EQ(owner->Components(0), a);
  delete owner;
  // Four deaths: owner, a, b and a's own child.
  EXPECT_EQ(deaths, 4);
}

TEST(Components, NameTagAndClassName) {
  TComponent c(nullptr);
  EXPECT_EQ(c.Name(), "");
  c.SetName("Palette1");
  c.SetTag(42);
  EXPECT_EQ(c.Name(), "Palette1");
  EXPECT_EQ(c.Tag(), 42);
  EXPECT_EQ(c.ClassName(), "TComponent");
}

TEST(Components, AssignOfAnUnsupportedSourceRaisesConvertError) {
  TComponent a(nullptr), b(nullptr);
  try {
    a.Assign(&b);
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    // The base class accepts no source, so even one TComponent assigned to another raises, and the
    // message names both classes.
    EXPECT_STREQ(e.what(), "Cannot assign a TComponent to a TComponent");
  }
  EXPECT_THROW(a.Assign(nullptr), EConvertError);
}

TEST(Components, MessageForm) {
  TComponent c(nullptr);
  // Messages are prefixed with the component's name in quotes, which is empty while no name is
  // set.
  EXPECT_EQ(ComponentMessage(c, "not enough memory on heap"), "Component \"\": not enough memory on heap");
  c.SetName("Colors");
  try {
    RaiseComponentError<EVYRColArrayError>(c, "bad");
  } catch (const EVYRError& e) {
    EXPECT_EQ(e.Message(), "Component \"Colors\": bad");
  }
}

}  // namespace
}  // namespace vyr
