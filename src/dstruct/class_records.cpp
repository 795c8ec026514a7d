// The class records of the module's palette components (see host/designer.h).

#include "vyrkestrum/dstruct/assoc_array.h"
#include "vyrkestrum/dstruct/bit_field.h"
#include "vyrkestrum/dstruct/byte_matrix.h"
#include "vyrkestrum/dstruct/fifo.h"
#include "vyrkestrum/dstruct/run_length.h"
#include "vyrkestrum/dstruct/stacks.h"
#include "vyrkestrum/dstruct/string_accu.h"
#include "vyrkestrum/dstruct/string_array.h"

namespace vyr {

TComponentClass T2DArrayStack::ClassInfo() { return ClassRecord<T2DArrayStack>("T2DArrayStack"); }
TComponentClass TAssocArray::ClassInfo() { return ClassRecord<TAssocArray>("TAssocArray"); }
TComponentClass TBitFld::ClassInfo() { return ClassRecord<TBitFld>("TBitFld"); }
TComponentClass TByteMatrix::ClassInfo() { return ClassRecord<TByteMatrix>("TByteMatrix"); }
TComponentClass TFifo::ClassInfo() { return ClassRecord<TFifo>("TFifo"); }
TComponentClass TRLEncoder::ClassInfo() { return ClassRecord<TRLEncoder>("TRLEncoder"); }
TComponentClass TStringAccu::ClassInfo() { return ClassRecord<TStringAccu>("TStringAccu"); }
TComponentClass TStringArray::ClassInfo() { return ClassRecord<TStringArray>("TStringArray"); }
TComponentClass TStringStack::ClassInfo() { return ClassRecord<TStringStack>("TStringStack"); }

}  // namespace vyr
