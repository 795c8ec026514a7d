/*
 * Tests the component streaming layer end to end. They check the exact bytes and text the writer
 * produces, round trips between components and the binary and text forms, and the reader's error
 * messages and recovery hooks. They also check the limits that turn truncated, oversized or
 * over-nested input into exceptions. The helpers wrap WriteComponent and ReadComponent on a stream
 * and the ObjectTextToBinary and ObjectBinaryToText converters. A stream written to must be
 * rewound with SetPosition(0) before it is read, because writing leaves the position at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "host/forms/form_test_classes.h"
#include "support/form_text.h"
#include "vyrkestrum/host/streaming.h"
#include "vyrkestrum/host/typinfo.h"

namespace vyr::test {
namespace {

// Bytes of a string literal, NULs included.
#define BIN(s) std::string(s, sizeof(s) - 1)

// SetUp registers the test classes before every test, because reading looks up each component's
// class by name.
class StreamingTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestClasses(); }
};

// Copies the whole buffer through Memory and Size, whatever the current position, so it can be
// called right after writing without rewinding.
std::string Bytes(TMemoryStream& S) { return std::string(static_cast<const char*>(S.Memory()), static_cast<size_t>(S.Size())); }

std::string BinaryOf(const TComponent& C) {
  TMemoryStream s;
  s.WriteComponent(&C);
  return Bytes(s);
}

std::string TextToBinary(const std::string& Text) {
  TStringStream in(Text);
  TMemoryStream out;
  ObjectTextToBinary(in, out);
  return Bytes(out);
}

std::string BinaryToText(const std::string& Binary) {
  TStringStream in(Binary);
  TStringStream out;
  ObjectBinaryToText(in, out);
  return out.DataString();
}

// Converts the text to binary, rewinds and reads. With an Instance, the reader fills it and the
// caller keeps it, so nothing is returned. Otherwise the new root is handed to a unique_ptr as T,
// and a root of another class yields a null pointer.
template <class T = TComponent>
std::unique_ptr<T> ReadText(const std::string& Text, TComponent* Instance = nullptr) {
  TStringStream in(Text);
  TMemoryStream bin;
  ObjectTextToBinary(in, bin);
  // ObjectTextToBinary left the position at the end of the binary form.
  bin.SetPosition(0);
  TComponent* c = bin.ReadComponent(Instance);
  if (Instance) return nullptr;
  return std::unique_ptr<T>(dynamic_cast<T*>(c));
}

// Gives every published property a non-default value so the writer must emit each one. Caption
// holds a quote and CR LF to exercise escaping, and Big is 5 << 32 = 21474836480, beyond 32 bits.
// Level 200 is above 127 but within a Byte, and Color 0xFF0000 is one of the named values.
void SetAll(TTestWidget& W) {
  W.SetName("Widget1");
  W.SetTag(-7);
  W.SetCount(300);
  W.SetEnabled(false);
  W.SetSeparator(';');
  W.SetShape(shTriangle);
  W.SetShapes({shNone, shSquare});
  W.SetScale(2.5);
  W.SetSmall(0.25f);
  W.SetCaption("It's\r\nhere");
  W.SetBig(Int64(5) << 32);
  W.SetLevel(200);
  W.SetColor(0xFF0000);
  W.Pen().SetWidth(4);
  W.Pen().SetRatio(-0.5);
}

// Compares every value SetAll sets; events and the read-only Hidden are left out.
void ExpectSame(const TTestWidget& A, const TTestWidget& B) {
  EXPECT_EQ(A.Name(), B.Name());
  EXPECT_EQ(A.Tag(), B.Tag());
  EXPECT_EQ(A.Count(), B.Count());
  EXPECT_EQ(A.Enabled(), B.Enabled());
  EXPECT_EQ(A.Separator(), B.Separator());
  EXPECT_EQ(A.Shape(), B.Shape());
  EXPECT_EQ(A.Shapes(), B.Shapes());
  EXPECT_EQ(A.Scale(), B.Scale());
  EXPECT_EQ(A.Small(), B.Small());
  EXPECT_EQ(A.Caption(), B.Caption());
  EXPECT_EQ(A.Big(), B.Big());
  EXPECT_EQ(A.Level(), B.Level());
  EXPECT_EQ(A.Color(), B.Color());
  EXPECT_EQ(A.Pen().Width(), B.Pen().Width());
  EXPECT_EQ(A.Pen().Ratio(), B.Pen().Ratio());
}

// ---- The binary form ----------------------------------------------------------------------------

TEST_F(StreamingTest, WriterSkipsDefaultsAsThePlatformDoes) {
  TTestWidget w(nullptr);
  // The expected literal below is split after \x05 because the C of Count is a hex digit and would
  // otherwise be taken into the escape.
  w.SetName("W1");
  // Only Count (no stored default) is written: Name is in the header, the rest are defaults.
  EXPECT_EQ(BinaryOf(w), BIN("TPF0\x0BTTestWidget\x02W1\x05" "Count\x02\x00\x00\x00"));
}

TEST_F(StreamingTest, EveryKindIsWrittenInThePlatformsTextForm) {
  TTestWidget w(nullptr);
  SetAll(w);
  TTestForm form(nullptr);
  // Bound through NamedMethod, so the writer has a method name to put in the form.
  w.OnChange = NamedMethod("WidgetChanged", &form, &TTestForm::WidgetChanged);
  w.OnValue = [](TObject*, Integer) {};  // no name: not stored
  // Hidden is published but read-only and does not appear; the pen's values appear under dotted
  // names after the widget's own.
  EXPECT_EQ(FormText(w),
            "object Widget1: TTestWidget\r\n"
            "  Tag = -7\r\n"
            "  Count = 300\r\n"
            "  Enabled = False\r\n"
            "  Separator = ';'\r\n"
            "  Shape = shTriangle\r\n"
            "  Shapes = [shNone, shSquare]\r\n"
            "  Scale = 2.5\r\n"
            "  Small = 0.25\r\n"
            "  Caption = 'It'#39's'#13#10'here'\r\n"
            "  Big = 21474836480\r\n"
            "  Level = 200\r\n"
            "  Color = tcBlue\r\n"
            "  Pen.Width = 4\r\n"
            "  Pen.Ratio = -0.5\r\n"
            "  OnChange = WidgetChanged\r\n"
            "end\r\n");
}

TEST_F(StreamingTest, ComponentsRoundTripThroughBothForms) {
  TTestWidget w(nullptr);
  SetAll(w);
  TMemoryStream bin;
  bin.WriteComponent(&w);
  bin.SetPosition(0);
  std::unique_ptr<TComponent> back(bin.ReadComponent(nullptr));
  auto* b = dynamic_cast<TTestWidget*>(back.get());
  ASSERT_NE(b, nullptr);
  ExpectSame(w, *b);
  // The reader must stop exactly where the writer's output ends.
  EXPECT_EQ(bin.Position(), bin.Size());

  // The same values, this time read through the text form.
  auto t = ReadText<TTestWidget>(FormText(w));
  ASSERT_NE(t, nullptr);
  ExpectSame(w, *t);
  // The text form converted back gives the same bytes.
  EXPECT_EQ(TextToBinary(FormText(w)), BinaryOf(w));
}

TEST_F(StreamingTest, ReadingIntoAnInstanceRunsTheSetters) {
  TTestWidget w(nullptr);
  // The text uses bare LF line ends and one-space indentation and sets Pen.Width twice. Reading
  // into an existing instance also applies the name from the header.
  ReadText("object X: TTestWidget\n Count = 5000\n Pen.Width = 3\n Pen.Width = 4\nend\n", &w);
  EXPECT_EQ(w.Name(), "X");
  EXPECT_EQ(w.Count(), 1000);  // SetCount clamped
  // Two values for Pen.Width mean two SetWidth calls, and the last one, 4, wins.
  EXPECT_EQ(w.Pen().SetCount, 2);
  EXPECT_EQ(w.Pen().Width(), 4);
}

TEST_F(StreamingTest, OwnedComponentsNestAndAreCreatedByClassName) {
  TTestForm form(nullptr);
  form.SetName("Form1");
  auto* a = new TTestWidget(&form);
  a->SetName("A");
  a->SetCount(1);
  a->OnChange = NamedMethod("WidgetChanged", &form, &TTestForm::WidgetChanged);
  auto* g = new TTestGadget(a);  // owned by A: nested in A
  g->SetName("G");
  g->SetNote("n");
  auto* b = new TTestWidget(&form);
  b->SetName("B");
  b->OnValue = NamedMethod("ValueSeen", &form, &TTestForm::ValueSeen);

  // B's Count is written as 0 because the widget's table gives Count no default. G's Count of 5
  // matches the gadget's default and is left out.
  const std::string text = FormText(form);
  EXPECT_EQ(text,
            "object Form1: TTestForm\r\n"
            "  object A: TTestWidget\r\n"
            "    Count = 1\r\n"
            "    OnChange = WidgetChanged\r\n"
            "    object G: TTestGadget\r\n"
            "      Note = 'n'\r\n"
            "    end\r\n"
            "  end\r\n"
            "  object B: TTestWidget\r\n"
            "    Count = 0\r\n"
            "    OnValue = ValueSeen\r\n"
            "  end\r\n"
            "end\r\n");

  auto back = ReadText<TTestForm>(text);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->ComponentCount(), 2);
  auto* ra = dynamic_cast<TTestWidget*>(back->Components(0));
  auto* rb = dynamic_cast<TTestWidget*>(back->Components(1));
  ASSERT_TRUE(ra && rb);
  EXPECT_EQ(ra->Name(), "A");
  EXPECT_EQ(rb->Name(), "B");
  ASSERT_EQ(ra->ComponentCount(), 1);
  auto* rg = dynamic_cast<TTestGadget*>(ra->Components(0));
  ASSERT_NE(rg, nullptr);
  EXPECT_EQ(rg->Note(), "n");
  EXPECT_EQ(rg->Count(), 5);  // its default, not written
  // Loaded ran once for the gadget read from the stream.
  EXPECT_EQ(rg->Loads, 1);
  // Events bound to the new root's methods.
  ra->OnChange(ra);
  // Calling ra's OnChange reached back's WidgetChanged, because reading bound the name to the root
  // being read, not to the form the text came from.
  EXPECT_EQ(back->Changes, 1);
  EXPECT_EQ(back->LastSender, ra);
  rb->OnValue(rb, 9);
  EXPECT_EQ(back->LastValue, 9);
  // Written again, the same text.
  EXPECT_EQ(FormText(*back), text);
}

TEST_F(StreamingTest, StoredRuleKeepsAPropertyOut) {
  TTestGadget g(nullptr);
  // NoteStored is false for "secret", so Note vanishes from the text; any other value is written.
  g.SetNote("secret");
  EXPECT_EQ(FormText(g).find("Note"), std::string::npos);
  g.SetNote("open");
  EXPECT_NE(FormText(g).find("Note = 'open'"), std::string::npos);
  // Count has the new default 5 in the descendant: skipped.
  EXPECT_EQ(FormText(g).find("Count"), std::string::npos);
}

TEST_F(StreamingTest, ValueWritersUseThePlatformsEncodings) {
  TMemoryStream s;
  {
    // The writer lives in its own scope so it is done with s before the bytes are taken.
    TWriter w(s);
    // The integers sit on range edges, so the expected encodings grow from 2 to 3, 5 and 9 bytes.
    // -128 and 128 fall on either side of the 8-bit range, -32769 lies below the 16-bit range, and
    // 1 << 31 = 2147483648 lies above Integer.
    w.WriteInteger(-128);
    w.WriteInteger(128);
    w.WriteInteger(-32769);
    w.WriteInteger(Int64(1) << 31);
    w.WriteFloat(1.5);
    w.WriteSingle(0.5f);
    w.WriteCurrency(Currency::FromScaled(15000));
    w.WriteDate(2.5);
    w.WriteString(std::string(256, 'x'));
    w.WriteWideString(u"\u00e9");
    // Read back, TRUE comes out as True, while nil, Null and clRed come back as written.
    w.WriteIdent("TRUE");
    w.WriteIdent("nil");
    w.WriteIdent("Null");
    w.WriteIdent("clRed");
    w.WriteBinary("\x01\x02", 2);
  }
  const std::string b = Bytes(s);
  const std::string expected = std::string("\x02\x80", 2) + std::string("\x03\x80\x00", 3) +
                               std::string("\x04\xFF\x7F\xFF\xFF", 5) +
                               std::string("\x13\x00\x00\x00\x80\x00\x00\x00\x00", 9) +
                               std::string("\x05\x00\x00\x00\x00\x00\x00\x00\xC0\xFF\x3F", 11) +
                               std::string("\x0F\x00\x00\x00\x3F", 5) +
                               std::string("\x10\x98\x3A\x00\x00\x00\x00\x00\x00", 9) +
                               std::string("\x11\x00\x00\x00\x00\x00\x00\x04\x40", 9) +
                               std::string("\x0C\x00\x01\x00\x00", 5) + std::string(256, 'x') +
                               std::string("\x12\x01\x00\x00\x00\xE9\x00", 7) + "\x09\x0D" +
                               std::string("\x00", 1) + std::string("\x07\x05" "clRed") +
                               std::string("\x0A\x02\x00\x00\x00\x01\x02", 7);
  EXPECT_EQ(b, expected);

  // Reads the same sequence back from the start.
  s.SetPosition(0);
  TReader r(s);
  EXPECT_EQ(r.ReadInteger(), -128);
  EXPECT_EQ(r.ReadInteger(), 128);
  EXPECT_EQ(r.ReadInteger(), -32769);
  EXPECT_THROW(r.ReadInteger(), EReadError);  // a vaInt64 is no Integer (and is stepped over)
  EXPECT_EQ(r.ReadFloat(), 1.5L);
  EXPECT_EQ(r.ReadFloat(), 0.5L);  // a Single reads as a float
  EXPECT_EQ(r.ReadCurrency().Scaled(), 15000);
  EXPECT_EQ(r.ReadDate(), 2.5);
  EXPECT_EQ(r.ReadString(), std::string(256, 'x'));
  EXPECT_EQ(r.ReadString(), "\xE9");  // wide to Windows-1252
  EXPECT_EQ(r.ReadIdent(), "True");
  EXPECT_EQ(r.ReadIdent(), "nil");
  EXPECT_EQ(r.ReadIdent(), "Null");
  EXPECT_EQ(r.ReadIdent(), "clRed");
  EXPECT_EQ(r.ReadBinary(), (std::vector<Byte>{1, 2}));
}

TEST_F(StreamingTest, ExtendedFloatsKeepEveryBit) {
  // Covers zero of both signs, values near both ends of the range, a denormal and infinity.
  for (Extended v : {0.0L, -0.0L, 1.0L, -2.75L, 0.1L, 1e-4940L, 1e4930L, 3.141592653589793238L,
                     std::numeric_limits<Extended>::denorm_min(), std::numeric_limits<Extended>::infinity()}) {
    TMemoryStream s;
    {
      TWriter w(s);
      w.WriteFloat(v);
    }
    s.SetPosition(0);
    TReader r(s);
    const Extended back = r.ReadFloat();
    EXPECT_EQ(back, v);
    // -0.0 compares equal to 0.0, so only signbit shows a lost sign.
    EXPECT_EQ(std::signbit(back), std::signbit(v));
  }
}

TEST_F(StreamingTest, ReaderGivesBackUnusedBytes) {
  TTestWidget w(nullptr);
  TMemoryStream s;
  s.WriteComponent(&w);
  const Int64 end = s.Size();
  // Four bytes after the component that the reader must leave in place.
  s.WriteBuffer("tail", 4);
  s.SetPosition(0);
  std::unique_ptr<TComponent> c(s.ReadComponent(nullptr));
  // The position stops at the component's end, before the trailing bytes.
  EXPECT_EQ(s.Position(), end);
}

// ---- Errors ---------------------------------------------------------------------------------------

TEST_F(StreamingTest, UnknownPropertyNamesTheObjectAndProperty) {
  try {
    ReadText("object W: TTestWidget\n  Colour = 1\nend\n");
    FAIL();
  } catch (const EReadError& e) {
    EXPECT_STREQ(e.what(), "Error reading W.Colour: Property Colour does not exist");
  }
  // Each line below is placed in a one-property widget form. 3000000000 exceeds a 32-bit Integer,
  // 256 exceeds a Byte, and 'ab' is two characters for a Char. 1 is not a boolean identifier, and
  // tcGreen is not among the colour names.
  struct Case {
    const char* Line;
    const char* Message;
  } cases[] = {
      {"Count = 'x'", "Error reading W.Count: Invalid property value"},
      {"Count = 3000000000", "Error reading W.Count: Invalid property value"},
      {"Level = 256", "Error reading W.Level: Invalid property value"},
      {"Shape = shHexagon", "Error reading W.Shape: Invalid property value"},
      {"Shapes = [shNone, shX]", "Error reading W.Shapes: Invalid property value"},
      {"Separator = 'ab'", "Error reading W.Separator: Invalid property value"},
      {"Enabled = 1", "Error reading W.Enabled: Invalid property value"},
      {"Hidden = 1", "Error reading W.Hidden: Property Hidden is read-only"},
      {"Count.X = 1", "Error reading W.Count.X: Property Count holds no object"},
      {"Pen.Nib = 1", "Error reading W.Pen.Nib: Property Nib does not exist"},
      {"OnChange = Nowhere", "Error reading W.OnChange: Method Nowhere not found"},
      {"Color = tcGreen", "Error reading W.Color: Invalid property value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    try {
      ReadText(std::string("object W: TTestWidget\n  ") + c.Line + "\nend\n");
      FAIL();
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
  }
}

TEST_F(StreamingTest, OnErrorSkipsBadPropertiesAndComponents) {
  // A has an unknown property whose value holds a nested list, and U is of an unregistered class
  // with a child V. B has an invalid Shape. Each bad part is followed by good ones.
  const std::string text =
      "object F: TTestForm\n"
      "  object A: TTestWidget\n"
      "    Colour = (1 2 (3))\n"
      "    Count = 7\n"
      "    OnChange = WidgetChanged\n"
      "  end\n"
      "  object U: TUnknownThing\n"
      "    X = 1\n"
      "    object V: TTestWidget\n"
      "    end\n"
      "  end\n"
      "  object B: TTestWidget\n"
      "    Shape = shX\n"
      "    Count = 8\n"
      "  end\n"
      "end\n";
  TStringStream in(text);
  TMemoryStream bin;
  ObjectTextToBinary(in, bin);
  bin.SetPosition(0);
  std::vector<std::string> messages;
  TReader reader(bin);
  // Marking each error handled lets the reader skip the bad property, or the whole component with
  // its children, and carry on.
  reader.OnError = [&](TReader*, const std::string& Message, bool& Handled) {
    messages.push_back(Message);
    Handled = true;
  };
  std::unique_ptr<TComponent> root(reader.ReadRootComponent(nullptr));
  // U was skipped together with V inside it, so only A and B reach the root.
  ASSERT_EQ(root->ComponentCount(), 2);
  auto* a = dynamic_cast<TTestWidget*>(root->Components(0));
  auto* b = dynamic_cast<TTestWidget*>(root->Components(1));
  // Count and OnChange come after A's bad property and were still read, so the whole nested list
  // value was stepped over.
  EXPECT_EQ(a->Count(), 7);
  EXPECT_TRUE(a->OnChange);
  EXPECT_EQ(b->Name(), "B");
  EXPECT_EQ(b->Count(), 8);
  // The unknown class gives the bare class message, without an object name in front.
  EXPECT_EQ(messages, (std::vector<std::string>{"Error reading A.Colour: Property Colour does not exist",
                                                "Class TUnknownThing not found",
                                                "Error reading B.Shape: Invalid property value"}));
}

TEST_F(StreamingTest, SteppingOverManyErrorsKeepsTheNestingCount) {
  // 300 components of an unknown class side by side, each stepped over: no false "too deep".
  std::string text = "object F: TTestForm\n";
  for (int i = 0; i < 300; ++i) text += "  object U" + std::to_string(i) + ": TUnknownThing\n    X = 1\n  end\n";
  text += "  object W: TTestWidget\n  end\nend\n";
  TStringStream in(text);
  TMemoryStream bin;
  ObjectTextToBinary(in, bin);
  bin.SetPosition(0);
  TReader reader(bin);
  int errors = 0;
  // Every error is marked handled while being counted, since ++errors > 0 is always true.
  reader.OnError = [&](TReader*, const std::string&, bool& Handled) { Handled = ++errors > 0; };
  std::unique_ptr<TComponent> root(reader.ReadRootComponent(nullptr));
  EXPECT_EQ(errors, 300);
  ASSERT_EQ(root->ComponentCount(), 1);
  EXPECT_EQ(root->Components(0)->Name(), "W");

  // Unknown components nested deeper than the limit are not stepped over without end.
  std::string deep = BIN("TPF0\x09TTestForm\x01" "F\x00");
  // Even with every error handled, the reader must throw once the depth limit is passed instead of
  // stepping over these records without end.
  for (int i = 0; i < 150; ++i) deep += BIN("\x0DTUnknownThing\x01U\x00");
  TStringStream d(deep);
  TReader deepReader(d);
  deepReader.OnError = [](TReader*, const std::string&, bool& Handled) { Handled = true; };
  try {
    deepReader.ReadRootComponent(nullptr);
    FAIL();
  } catch (const EReadError& e) {
    EXPECT_STREQ(e.what(), "Form nested too deeply");
  }
}

TEST_F(StreamingTest, UnknownClassRaisesClassNotFound) {
  try {
    ReadText("object F: TTestForm\n  object U: TUnknownThing\n  end\nend\n");
    FAIL();
  } catch (const EClassNotFound& e) {
    EXPECT_STREQ(e.what(), "Class TUnknownThing not found");
  }
  // A header with a class name and no object name still fails on the unknown class.
  EXPECT_THROW(ReadText("object TNoSuchRoot\nend\n"), EClassNotFound);
}

TEST_F(StreamingTest, OnFindComponentClassAndOnSetNameAndOnFindMethod) {
  const std::string text =
      "object F: TTestForm\n  object A: TOldWidget\n    OnChange = Renamed\n  end\nend\n";
  TStringStream in(text);
  TMemoryStream bin;
  ObjectTextToBinary(in, bin);
  bin.SetPosition(0);
  TReader reader(bin);
  // Supplies a class for a name the registry lacks; for other names Class is left as the reader
  // set it.
  reader.OnFindComponentClass = [](TReader*, const std::string& Name, TComponentClass& Class) {
    if (Name == "TOldWidget") Class = TTestWidget::ClassInfo();
  };
  // Appends 2 to every name the reader assigns, the root's included, hence F2 and A2.
  reader.OnSetName = [](TReader*, TComponent*, std::string& Name) { Name += "2"; };
  int calls = 0;
  // Renamed is not a published method of the form, so the handler is called with Error already
  // true. Giving Method a body and clearing Error accepts the binding.
  reader.OnFindMethod = [&](TReader*, const std::string& Name, TMethod& Method, bool& Error) {
    EXPECT_EQ(Name, "Renamed");
    EXPECT_TRUE(Error);
    Method.Code = TNotifyEvent([&](TObject*) { ++calls; });
    Error = false;
  };
  std::unique_ptr<TComponent> root(reader.ReadRootComponent(nullptr));
  EXPECT_EQ(root->Name(), "F2");
  auto* a = dynamic_cast<TTestWidget*>(root->Components(0));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Name(), "A2");
  a->OnChange(a);
  EXPECT_EQ(calls, 1);
  // The bound event still reports the name from the text, Renamed, although no such method exists
  // on the form.
  EXPECT_EQ(GetMethodProp(*a, "OnChange").Name, "Renamed");
}

TEST_F(StreamingTest, BadAndDuplicateComponentNamesAreRefused) {
  // A and a clash, so component names are compared without regard to case.
  EXPECT_THROW(ReadText("object F: TTestForm\n  object A: TTestWidget\n  end\n  object a: TTestWidget\n  end\nend\n"),
               EReadError);
  // A name that is no identifier only comes from a damaged binary form.
  TMemoryStream s;
  {
    TWriter w(s);
    w.WriteSignature();
    w.WriteStr("TTestWidget");
    w.WriteStr("a b");
    w.WriteListEnd();
    w.WriteListEnd();
  }
  s.SetPosition(0);
  EXPECT_THROW(s.ReadComponent(nullptr), EReadError);
}

TEST_F(StreamingTest, AHalfReadComponentLeavesItsOwner) {
  TTestForm form(nullptr);
  try {
    // The test keeps ownership of the instance form. B's bad Count comes after A has been read in
    // full.
    ReadText("object F: TTestForm\n  object A: TTestWidget\n  end\n  object B: TTestWidget\n    Count = 'x'\n  end\nend\n",
             &form);
    FAIL();
  } catch (const EReadError&) {
  }
  // A was read whole and stays; B went with its error.
  ASSERT_EQ(form.ComponentCount(), 1);
  EXPECT_EQ(form.Components(0)->Name(), "A");
}

TEST_F(StreamingTest, EveryTruncationIsAReadErrorWithoutLeaks) {
  TTestForm form(nullptr);
  form.SetName("F");
  auto* a = new TTestWidget(&form);
  SetAll(*a);
  // The gadget, owned by a, adds one more nesting level to the truncated forms.
  new TTestGadget(a);
  const std::string whole = BinaryOf(form);
  // Every prefix from empty to one byte short must fail in both the reader and the converter. Each
  // call gets a fresh stream that starts at byte 0.
  for (size_t n = 0; n < whole.size(); ++n) {
    SCOPED_TRACE(n);
    TStringStream s(whole.substr(0, n));
    EXPECT_THROW(s.ReadComponent(nullptr), EReadError);
    TStringStream t(whole.substr(0, n));
    TStringStream text;
    EXPECT_THROW(ObjectBinaryToText(t, text), EReadError);
  }
}

TEST_F(StreamingTest, CountsBeyondTheStreamAllocateNothing) {
  // A long string, a wide string and binary data claiming 2 GB with 3 bytes present.
  for (Byte kind : {Byte(vaLString), Byte(vaWString), Byte(vaUTF8String), Byte(vaBinary)}) {
    std::string b = BIN("TPF0\x0BTTestWidget\x01W\x07" "Caption");
    // Only the kind byte differs between the four cases; the oversized count after it is the same
    // in each.
    b += static_cast<char>(kind);
    b += BIN("\xFF\xFF\xFF\x7F" "abc");
    TStringStream s(b);
    EXPECT_THROW(s.ReadComponent(nullptr), EReadError);
    TStringStream t(b);
    TStringStream text;
    EXPECT_THROW(ObjectBinaryToText(t, text), EReadError);
  }
  // A negative count.
  TStringStream neg(BIN("TPF0\x0BTTestWidget\x01W\x07" "Caption\x0C\xFF\xFF\xFF\xFF"));
  EXPECT_THROW(neg.ReadComponent(nullptr), EReadError);
}

TEST_F(StreamingTest, DeepNestingIsRefused) {
  std::string text = "object F: TTestForm\n";
  // Nests 200 objects inside F and closes them with 201 ends, F's own included; the text parser
  // must refuse this depth with EParserError.
  for (int i = 0; i < 200; ++i) text += "object A" + std::to_string(i) + ": TTestForm\n";
  for (int i = 0; i <= 200; ++i) text += "end\n";
  TStringStream in(text);
  TMemoryStream out;
  EXPECT_THROW(ObjectTextToBinary(in, out), EParserError);
  // A list nested deeper than the limit in the binary form.
  std::string bin = BIN("TPF0\x0BTTestWidget\x01W\x01L");
  bin += std::string(5000, '\x01');
  TStringStream b1(bin);
  EXPECT_THROW(b1.ReadComponent(nullptr), EReadError);
  TStringStream b2(bin);
  TStringStream text2;
  EXPECT_THROW(ObjectBinaryToText(b2, text2), EReadError);
}

TEST_F(StreamingTest, SignatureAndValueKindsAreChecked) {
  // Differs from the valid signature only in its last character.
  TStringStream bad("TPF1");
  EXPECT_THROW(bad.ReadComponent(nullptr), EReadError);
  TStringStream unknownKind(BIN("TPF0\x0BTTestWidget\x01W\x01P\x63"));
  TStringStream text;
  try {
    ObjectBinaryToText(unknownKind, text);
    FAIL();
  } catch (const EReadError& e) {
    EXPECT_STREQ(e.what(), "Error reading W.P: Invalid value kind 99");
  }
}

// ---- The text form --------------------------------------------------------------------------------

TEST_F(StreamingTest, TextFormValueKindsConvertBothWays) {
  // Uses one instance of each value kind in the text form, including sets, lists, binary data,
  // collection items, a wide string and dotted names. It also covers an object header with a
  // bracketed number and the inherited and inline headers.
  const std::string text =
      "object Form1: TForm1\r\n"
      "  Left = 10\r\n"
      "  Big = 5000000000\r\n"
      "  Neg = -129\r\n"
      "  Hex = $FF\r\n"
      "  F = 1.5\r\n"
      "  S = 0.25s\r\n"
      "  C = 15000c\r\n"
      "  D = 2.5d\r\n"
      "  B = True\r\n"
      "  N = nil\r\n"
      "  E = clRed\r\n"
      "  R = Form1.Button1\r\n"
      "  St = [fsBold, fsItalic]\r\n"
      "  Empty = []\r\n"
      "  L = (\r\n"
      "    1\r\n"
      "    'a')\r\n"
      "  H = {0102ABFF}\r\n"
      "  Items = <\r\n"
      "    item\r\n"
      "      X = 1\r\n"
      "    end\r\n"
      "    item [3]\r\n"
      "      Y = 2\r\n"
      "    end>\r\n"
      "  W = #233'abc'\r\n"
      "  Q = 'It'#39's'\r\n"
      "  Font.Style = []\r\n"
      "  object Sub: TSub [2]\r\n"
      "    P.Q = -3\r\n"
      "  end\r\n"
      "  inherited Old: TOld\r\n"
      "  end\r\n"
      "  inline Frame: TFrame1\r\n"
      "  end\r\n"
      "end\r\n";
  // Text to binary and back must reproduce the text, except that a hexadecimal integer returns in
  // decimal: $FF becomes 255.
  const std::string bin = TextToBinary(text);
  const std::string back = BinaryToText(bin);
  // The platform writes Hex as 255 and the list's closing bracket after its last item.
  std::string expected = text;
  expected.replace(expected.find("$FF"), 3, "255");
  EXPECT_EQ(back, expected);
  // The regenerated text gives identical bytes, so only the hexadecimal spelling was lost.
  EXPECT_EQ(TextToBinary(back), bin);
  // A few bytes of the binary form.
  EXPECT_NE(bin.find(BIN("\x03" "Big\x13\x00\xF2\x05\x2A\x01\x00\x00\x00")), std::string::npos);
  EXPECT_NE(bin.find(BIN("\x01S\x0F\x00\x00\x80\x3E")), std::string::npos);
  EXPECT_NE(bin.find(BIN("\x01W\x12\x04\x00\x00\x00\xE9\x00" "a\x00" "b\x00" "c\x00")), std::string::npos);
  EXPECT_NE(bin.find(BIN("\xF2\x02\x02\x04" "TSub\x03" "Sub")), std::string::npos);
  EXPECT_NE(bin.find(BIN("\xF1\x04" "TOld\x03" "Old")), std::string::npos);
  EXPECT_NE(bin.find(BIN("\xF4\x07" "TFrame1")), std::string::npos);
}

TEST_F(StreamingTest, LongStringsBreakEvery64CharactersAndJoinAgain) {
  // 172 characters in all: 100 a, then CR LF, then 70 b.
  const std::string s = std::string(100, 'a') + "\r\n" + std::string(70, 'b');
  const std::string bin = BIN("TPF0\x03TXX\x00\x01S\x06\xAC") + s + BIN("\x00\x00");
  const std::string text = BinaryToText(bin);
  // Each piece holds 64 characters of the string, with CR and LF counted one each although written
  // as #13#10. That gives 64 a, then 36 a + 2 + 26 b = 64, then the last 44 b.
  EXPECT_EQ(text,
            "object TXX\r\n"
            "  S = \r\n"
            "    '" + std::string(64, 'a') + "' +\r\n"
            "    '" + std::string(36, 'a') + "'#13#10'" + std::string(26, 'b') + "' +\r\n"
            "    '" + std::string(44, 'b') + "'\r\n"
            "end\r\n");
  EXPECT_EQ(TextToBinary(text), bin);
}

TEST_F(StreamingTest, BinaryDataBreaksEvery32Bytes) {
  std::string data;
  for (int i = 0; i < 40; ++i) data.push_back(static_cast<char>(i));
  TMemoryStream s;
  {
    TWriter w(s);
    w.WriteSignature();
    w.WriteStr("TXX");
    // An empty object name gives a header with only the class, object TXX.
    w.WriteStr("");
    w.WriteStr("Data");
    w.WriteBinary(data.data(), 40);
    w.WriteListEnd();
    w.WriteListEnd();
  }
  const std::string text = BinaryToText(Bytes(s));
  // 40 bytes make 80 hex digits: 32 bytes on the first line and the other 8 on the second,
  // followed by the closing brace.
  EXPECT_EQ(text,
            "object TXX\r\n"
            "  Data = {\r\n"
            "    000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F\r\n"
            "    2021222324252627}\r\n"
            "end\r\n");
  EXPECT_EQ(TextToBinary(text), Bytes(s));
}

TEST_F(StreamingTest, TextErrorsNameTheLine) {
  struct Case {
    const char* Text;
    const char* Message;
  } cases[] = {
      {"objekt A: TA\nend\n", "OBJECT expected on line 1"},
      {"object A: TA\n  X = \n", "Invalid property value on line 3"},
      {"object A: TA\n  X 1\nend\n", "'=' expected on line 2"},
      {"object A: TA\n  X = 'abc\nend\n", "Invalid string constant on line 2"},
      {"object A: TA\n\n  X = {0G}\nend\n", "Invalid binary value on line 3"},
      {"object A: TA\n  X = {012}\nend\n", "Invalid binary value on line 2"},
      {"object A: TA\n  X = 99999999999999999999\nend\n", "'99999999999999999999' is not a valid integer value on line 2"},
      {"object A: TA\n  X = 1.5.5\nend\n", "'1.5.5' is not a valid floating point value on line 2"},
      {"object A: TA\n  X = [a b]\nend\n", "',' expected on line 2"},
      {"object A: TA\n  X = <\n  foo\n>\nend\n", "item expected on line 3"},
      {"object A: TA\n  X = 'a' + 1\nend\n", "String expected on line 2"},
      {"object A: TA\n  X = #\nend\n", "Invalid string constant on line 2"},
      {"object A: TA\n  X = #70000\nend\n", "Invalid string constant on line 2"},
      {"object : TA\nend\n", "Identifier expected on line 1"},
      {"object A: TA [x]\nend\n", "Number expected on line 1"},
      {"", "OBJECT expected on line 1"},
      // Found by fuzzing: a class name of 240 characters or more would read as an object
      // prefix, and Null would end a list in the binary form.
      {"object A: T_aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
       "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
       "aaaaaaaaaaaaaaaaaaaaaaaaaaa\nend\n",
       "Class name too long on line 1"},
      {"object A: TA\n  X = (1 Null)\nend\n", "Invalid property value on line 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    try {
      TextToBinary(c.Text);
      FAIL();
    } catch (const EParserError& e) {
      EXPECT_STREQ(e.what(), c.Message);
    }
  }
  try {
    TextToBinary("object A: TA\r\n\r\n\r\n  X = ?\r\nend\r\n");
    FAIL();
  } catch (const EParserError& e) {
    EXPECT_EQ(e.LineNumber(), 4);
  }
  // An identifier value of 256 characters is refused and one of 255 is accepted. Null is accepted
  // as a property value on its own, unlike inside a list.
  EXPECT_THROW(TextToBinary("object A: TA\n  X = " + std::string(256, 'n') + "\nend\n"), EParserError);
  EXPECT_NO_THROW(TextToBinary("object A: TA\n  X = " + std::string(255, 'n') + "\n  Y = Null\nend\n"));
}

TEST_F(StreamingTest, StringsJoinAndTurnWideWhereThePlatformDoes) {
  // 8-bit: quoted bytes and numbers up to 127; wide as soon as a number passes 127.
  EXPECT_EQ(TextToBinary("object A: TA\n X = 'a' + #66 + 'c'\nend"),
            BIN("TPF0\x02TA\x01" "A\x01X\x06\x03" "aBc\x00\x00"));
  // #8364 is above 127, so the whole joined string becomes wide and the quoted byte \xE9 becomes
  // U+00E9.
  EXPECT_EQ(TextToBinary("object A: TA\n X = 'caf\xE9' + #8364\nend"),
            BIN("TPF0\x02TA\x01" "A\x01X\x12\x05\x00\x00\x00" "c\x00" "a\x00" "f\x00\xE9\x00\xAC\x20\x00\x00"));
  // Quoted bytes keep their Windows-1252 meaning in a wide string.
  EXPECT_EQ(TextToBinary("object A: TA\n X = '\x80'#300\nend"),
            BIN("TPF0\x02TA\x01" "A\x01X\x12\x02\x00\x00\x00\xAC\x20\x2C\x01\x00\x00"));
  // In the text form written back, a wide string numbers everything above 127; an 8-bit one
  // keeps its bytes.
  EXPECT_EQ(BinaryToText(TextToBinary("object A: TA\n X = 'caf\xE9' + #8364\n Y = 'caf\xE9'\nend")),
            "object A: TA\r\n  X = 'caf'#233#8364\r\n  Y = 'caf\xE9'\r\nend\r\n");
}

TEST_F(StreamingTest, ResourceWrappers) {
  TTestWidget w(nullptr);
  w.SetName("W");
  w.SetCount(3);
  TMemoryStream res;
  res.WriteComponentRes("TTestWidget", &w);
  const std::string r = Bytes(res);
  const std::string bin = BinaryOf(w);
  // The resource form adds 3 bytes, then the upper-cased name TTESTWIDGET with its NUL (12 bytes),
  // then 6 more, before the unchanged binary form.
  ASSERT_EQ(r.size(), 3 + 12 + 6 + bin.size());
  // The four bytes before the binary form are its size, written as one byte and three zeros. This
  // expectation holds only while the binary form is under 256 bytes, as it is here.
  EXPECT_EQ(r.substr(0, 21), BIN("\xFF\x0A\x00" "TTESTWIDGET\x00\x30\x10") +
                                 std::string(1, static_cast<char>(bin.size())) + std::string(3, '\0'));
  EXPECT_EQ(r.substr(21), bin);
  res.SetPosition(0);
  TTestWidget back(nullptr);
  res.ReadComponentRes(&back);
  EXPECT_EQ(back.Count(), 3);

  // Text to resource and back.
  res.SetPosition(0);
  // ObjectResourceToText reads from the rewound resource.
  TStringStream text;
  ObjectResourceToText(res, text);
  EXPECT_EQ(text.DataString(), "object W: TTestWidget\r\n  Count = 3\r\nend\r\n");
  text.SetPosition(0);
  TMemoryStream res2;
  // Converting the text back must recreate the resource byte for byte, header included.
  ObjectTextToResource(text, res2);
  EXPECT_EQ(Bytes(res2), r);

  // A bare binary signature has no resource header.
  TStringStream notRes("TPF0");
  EXPECT_THROW(notRes.ReadResHeader(), EReadError);
}

TEST_F(StreamingTest, StreamFormatIsRecognised) {
  TStringStream bin("TPF0\x01x");
  EXPECT_EQ(TestStreamFormat(bin), sofBinary);
  // Leading spaces and a blank line are skipped, and the position is put back to 0 for the real
  // read.
  TStringStream text("  \r\nobject A: TA\r\nend");
  EXPECT_EQ(TestStreamFormat(text), sofText);
  EXPECT_EQ(text.Position(), 0);
  // The keyword is recognised without regard to case.
  TStringStream inh("Inherited A: TA");
  EXPECT_EQ(TestStreamFormat(inh), sofText);
  // Neither a signature nor a keyword gives sofUnknown.
  TStringStream other("hello");
  EXPECT_EQ(TestStreamFormat(other), sofUnknown);
}

}  // namespace
}  // namespace vyr::test
