// The class records of the module's components (host/designer.h) and their published
// properties (host/published.h), in declaration order.

#include "vyrkestrum/dstruct/assoc_array.h"
#include "vyrkestrum/dstruct/bit_field.h"
#include "vyrkestrum/dstruct/byte_matrix.h"
#include "vyrkestrum/dstruct/feature_matrix.h"
#include "vyrkestrum/dstruct/fifo.h"
#include "vyrkestrum/dstruct/run_length.h"
#include "vyrkestrum/dstruct/stacks.h"
#include "vyrkestrum/dstruct/string_accu.h"
#include "vyrkestrum/dstruct/string_array.h"

namespace vyr {

// Each ClassInfo returns the class record that ClassRecord builds from the component type and its
// name string.
TComponentClass T2DArrayStack::ClassInfo() { return ClassRecord<T2DArrayStack>("T2DArrayStack"); }
TComponentClass TAssocArray::ClassInfo() { return ClassRecord<TAssocArray>("TAssocArray"); }
TComponentClass TBitFld::ClassInfo() { return ClassRecord<TBitFld>("TBitFld"); }
TComponentClass TByteMatrix::ClassInfo() { return ClassRecord<TByteMatrix>("TByteMatrix"); }
TComponentClass TFifo::ClassInfo() { return ClassRecord<TFifo>("TFifo"); }
TComponentClass TRLEncoder::ClassInfo() { return ClassRecord<TRLEncoder>("TRLEncoder"); }
TComponentClass TStringAccu::ClassInfo() { return ClassRecord<TStringAccu>("TStringAccu"); }
TComponentClass TStringArray::ClassInfo() { return ClassRecord<TStringArray>("TStringArray"); }
TComponentClass TStringStack::ClassInfo() { return ClassRecord<TStringStack>("TStringStack"); }

TComponentClass TFeatureMatrix::ClassInfo() { return ClassRecord<TFeatureMatrix>("TFeatureMatrix"); }

// ---- Published properties (none with a stored default; the contents are never stored) ----

// AllocRowsBy, NrOfColumns, NrOfRows and three events.
const TPublishedClass& TStringArray::PublishedInfo() {
  // Built once, on the first call, as a function-local static and returned by reference
  // afterwards; each property names a getter and a setter, each event only its member.
  static const TPublishedClass Info = PublishClass<TStringArray, TComponent>({
      Property("AllocRowsBy", &TStringArray::AllocRowsBy, &TStringArray::SetAllocRowsBy),
      Property("NrOfColumns", &TStringArray::NrOfColumns, &TStringArray::SetNrCols),
      Property("NrOfRows", &TStringArray::NrOfRows, &TStringArray::SetNrRows),
      Property("OnChange", &TStringArray::OnChange),
      Property("OnPercentDone", &TStringArray::OnPercentDone),
      Property("OnBeforeSortExchange", &TStringArray::OnBeforeSortExchange),
  });
  return Info;
}

const TPublishedClass& TFeatureMatrix::PublishedInfo() {
  // The published names differ from the accessors: NFeatures goes through GetNFeats and SetNFeats,
  // NObjects through GetNObjs and SetNObjs.
  static const TPublishedClass Info = PublishClass<TFeatureMatrix, TComponent>({
      Property("NFeatures", &TFeatureMatrix::GetNFeats, &TFeatureMatrix::SetNFeats),
      Property("NObjects", &TFeatureMatrix::GetNObjs, &TFeatureMatrix::SetNObjs),
      Property("OnChange", &TFeatureMatrix::OnChange),
  });
  return Info;
}

const TPublishedClass& TAssocArray::PublishedInfo() {
  // DataID, IgnoreCase and Granularity, each read directly and written through its own setter; no
  // events.
  static const TPublishedClass Info = PublishClass<TAssocArray, TComponent>({
      Property("DataID", &TAssocArray::DataID, &TAssocArray::SetDataID),
      Property("IgnoreCase", &TAssocArray::IgnoreCase, &TAssocArray::SetIgnoreCase),
      Property("Granularity", &TAssocArray::Granularity, &TAssocArray::SetGranularity),
  });
  return Info;
}

const TPublishedClass& T2DArrayStack::PublishedInfo() {
  // MaxSize is written through SetStackSize, so published name and setter differ; TStringStack
  // below does the same.
  static const TPublishedClass Info = PublishClass<T2DArrayStack, TComponent>({
      Property("MaxSize", &T2DArrayStack::MaxSize, &T2DArrayStack::SetStackSize),
  });
  return Info;
}

const TPublishedClass& TStringStack::PublishedInfo() {
  static const TPublishedClass Info = PublishClass<TStringStack, TComponent>({
      Property("MaxSize", &TStringStack::MaxSize, &TStringStack::SetStackSize),
  });
  return Info;
}

const TPublishedClass& TBitFld::PublishedInfo() {
  // Size only, written through SetSize, which ignores negative values and the current size.
  static const TPublishedClass Info = PublishClass<TBitFld, TComponent>({
      Property("Size", &TBitFld::Size, &TBitFld::SetSize),
  });
  return Info;
}

const TPublishedClass& TByteMatrix::PublishedInfo() {
  // Rows are listed before columns here, unlike TStringArray; writing either goes through
  // SetNrRows or SetNrCols, which raise values below 1 to 1.
  static const TPublishedClass Info = PublishClass<TByteMatrix, TComponent>({
      Property("DefaultValue", &TByteMatrix::DefaultValue, &TByteMatrix::SetDefaultValue),
      Property("NrOfRows", &TByteMatrix::NrOfRows, &TByteMatrix::SetNrRows),
      Property("NrOfColumns", &TByteMatrix::NrOfColumns, &TByteMatrix::SetNrCols),
      Property("OnChange", &TByteMatrix::OnChange),
  });
  return Info;
}

const TPublishedClass& TFifo::PublishedInfo() {
  // Size only, read and written through Size and SetSize.
  static const TPublishedClass Info = PublishClass<TFifo, TComponent>({
      Property("Size", &TFifo::Size, &TFifo::SetSize),
  });
  return Info;
}

const TPublishedClass& TRLEncoder::PublishedInfo() {
  // BufLeng only, written through SetBufLeng.
  static const TPublishedClass Info = PublishClass<TRLEncoder, TComponent>({
      Property("BufLeng", &TRLEncoder::BufLeng, &TRLEncoder::SetBufLeng),
  });
  return Info;
}

}  // namespace vyr
