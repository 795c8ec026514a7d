/*
 * Builds the published tables for the four test classes and registers the three component classes,
 * so the reader can create them by class name. Each PublishedInfo returns one function-local
 * static table, built on the first call and shared afterwards. The table lists properties with
 * their getters, setters, defaults and stored rules, or, for the form, the methods that events
 * bind to. The second template argument of PublishClass names the base whose table comes first.
 * The entries appear in the same order in the form text the streaming tests expect.
 */
#include "host/forms/form_test_classes.h"


namespace vyr::test {

const TPublishedClass& TTestPen::PublishedInfo() {
  // Default(1) matches the initial FWidth of 1, so a pen that was never changed writes no
  // Pen.Width.
  static const TPublishedClass Info = PublishClass<TTestPen, TPersistent>({
      Property("Width", &TTestPen::Width, &TTestPen::SetWidth).Default(1),
      Property("Ratio", &TTestPen::Ratio, &TTestPen::SetRatio),
      Property("OnChange", &TTestPen::OnChange),
  });
  return Info;
}

const TPublishedClass& TTestWidget::PublishedInfo() {
  // The defaults here match the initial field values in the header, which is why a fresh widget
  // writes only Count. The static_cast picks the non-const Pen() overload, because taking the
  // address of an overloaded member function needs a target type. Pen has no setter, so its own
  // properties are reached as dotted names. Hidden has only a getter, which makes it read-only.
  static const TPublishedClass Info = PublishClass<TTestWidget, TComponent>({
      Property("Count", &TTestWidget::Count, &TTestWidget::SetCount),
      Property("Enabled", &TTestWidget::Enabled, &TTestWidget::SetEnabled).Default(true),
      Property("Separator", &TTestWidget::Separator, &TTestWidget::SetSeparator).Default('.'),
      Property("Shape", &TTestWidget::Shape, &TTestWidget::SetShape).Default(shNone),
      Property("Shapes", &TTestWidget::Shapes, &TTestWidget::SetShapes).Default(TTestShapes{}),
      Property("Scale", &TTestWidget::Scale, &TTestWidget::SetScale),
      Property("Small", &TTestWidget::Small, &TTestWidget::SetSmall),
      Property("Caption", &TTestWidget::Caption, &TTestWidget::SetCaption),
      Property("Big", &TTestWidget::Big, &TTestWidget::SetBig),
      Property("Level", &TTestWidget::Level, &TTestWidget::SetLevel).Default(0),
      Property("Color", &TTestWidget::Color, &TTestWidget::SetColor).Type(TestColorType()).Default(0),
      Property("Pen", static_cast<TTestPen& (TTestWidget::*)()>(&TTestWidget::Pen)),
      Property("Hidden", &TTestWidget::Hidden),
      Property("OnChange", &TTestWidget::OnChange),
      Property("OnValue", &TTestWidget::OnValue),
  });
  return Info;
}

const TPublishedClass& TTestGadget::PublishedInfo() {
  // Only the additions are listed: Note with its stored rule, and Count again with default 5, so a
  // gadget left at 5 writes no Count.
  static const TPublishedClass Info = PublishClass<TTestGadget, TTestWidget>({
      Property("Note", &TTestGadget::Note, &TTestGadget::SetNote).Stored(&TTestGadget::NoteStored),
      Property("Count", &TTestGadget::Count, &TTestGadget::SetCount).Default(5),  // a new default
  });
  return Info;
}

const TPublishedClass& TTestForm::PublishedInfo() {
  // Publishes no properties of its own, only the two methods that event values in a form are bound
  // to by name.
  static const TPublishedClass Info = PublishClass<TTestForm, TComponent>(
      {}, {Method("WidgetChanged", &TTestForm::WidgetChanged), Method("ValueSeen", &TTestForm::ValueSeen)});
  return Info;
}

void RegisterTestClasses() {
  // Only component classes are registered; TTestPen is created only as a widget's member, never by
  // class name. SetUp calls this before every test.
  for (TComponentClass c : {TTestWidget::ClassInfo(), TTestGadget::ClassInfo(), TTestForm::ClassInfo()}) RegisterClass(c);
}

}  // namespace vyr::test
