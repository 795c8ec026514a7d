// TFeatureMatrix: a table of features (rows) by objects (columns) holding every value as text,
// checked against the feature's kind by the typed reads and writes; its properties per feature
// (TFeatMatProps); naming from a template; and its line-oriented text file. Features and objects
// are numbered from 1. Usage and the file format: docs/dstruct-tables.md.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "vyrkestrum/foundation/types.h"
#include "vyrkestrum/host/classes.h"
#include "vyrkestrum/host/designer.h"
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/textfile.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

enum TFeatKind : Byte { fkUndefined, fkInteger, fkDouble, fkString, fkTriState };

class TFeatureMatrix;

// The properties of one feature, used as a plain record with public fields.
class VYR_API TFeatMatProps : public TComponent {
 public:
  // The owner is ignored: the feature matrix manages these objects itself.
  explicit TFeatMatProps(TComponent* AOwner);
  ~TFeatMatProps() override;

  // Back to the defaults below.
  void Clear();
  // From a TFeatMatProps: all seven fields; other sources: TPersistent::Assign.
  void Assign(const TPersistent* Source) override;
  void AssignTo(TPersistent* Dest) const override;

  Integer FeatNum = 0;
  std::string FeatName = "undefined";
  TFeatKind FeatKind = fkUndefined;
  std::string Comment;
  std::string Presets;
  Boolean Sorted = false;
  Integer GUIElem = 0;  // kept and copied, but not saved

 private:
  friend class TFeatureMatrix;
  friend class TFeatMatPropsPtr;
  // The matrix that holds this object in a feature slot (FHeld) or handed it out as a default
  // object; null for an object of the caller's own.
  TFeatureMatrix* FKeeper = nullptr;
  bool FHeld = false;
};

// What GetFeatProps hands out: the matrix's own property object of a feature (not owned), or a
// new object owned by the handle like a std::unique_ptr. It converts to a std::unique_ptr (a new
// object passes to it; the matrix's own object gives a copy, so that the matrix's slot is never
// freed twice) and to a plain pointer (the matrix's own object, or the new object, which the
// caller may delete and which otherwise goes with the matrix).
class VYR_API TFeatMatPropsPtr {
 public:
  TFeatMatPropsPtr(TFeatMatPropsPtr&& Other) noexcept;
  TFeatMatPropsPtr& operator=(TFeatMatPropsPtr&& Other) noexcept;
  ~TFeatMatPropsPtr();

  TFeatMatProps* get() const { return FProps; }
  TFeatMatProps* operator->() const { return FProps; }
  TFeatMatProps& operator*() const { return *FProps; }
  // True when the object is new and owned by this handle.
  bool OwnsObject() const { return FOwned; }

  operator std::unique_ptr<TFeatMatProps>() &&;
  // From a temporary handle a new object goes with the matrix unless the caller deletes it;
  // from a named handle the handle keeps owning it.
  operator TFeatMatProps*() &&;
  operator TFeatMatProps*() const& { return FProps; }

 private:
  friend class TFeatureMatrix;
  TFeatMatPropsPtr(TFeatMatProps* Props, bool Owned, TFeatureMatrix* Matrix)
      : FProps(Props), FOwned(Owned), FMatrix(Matrix) {}
  TFeatMatProps* FProps = nullptr;
  bool FOwned = false;
  TFeatureMatrix* FMatrix = nullptr;  // the matrix that made it; a handle does not outlive it
};

class VYR_API TFeatureMatrix : public TComponent {
  VYR_PUBLISHED  // the table: in the module's class_records.cpp
 public:
  // The class record the class registry knows it by.
  static TComponentClass ClassInfo();
  explicit TFeatureMatrix(TComponent* AOwner);
  ~TFeatureMatrix() override;

  // Fired (Sender = the matrix) by the changing operations, as documented per operation.
  TNotifyEvent OnChange;
  void Changed();

  // The largest feature and object count: every loop over them stays inside Integer, and larger
  // counts are refused (setters change nothing, Resize gives false, Load rejects the file).
  static constexpr Integer MaxCount = 0x3FFFFFFF;

  Integer NFeatures() const { return FNFeatures; }
  Integer GetNFeats() const { return FNFeatures; }
  // Fewer features drop the last ones; new features get default properties and empty values.
  // A count outside 0 .. MaxCount changes nothing; EOutOfMemory (nothing changed) when the
  // table cannot be had. Fires OnChange.
  void SetNFeats(Integer n);
  Integer NObjects() const { return FNObjects; }
  Integer GetNObjs() const { return FNObjects; }
  // Fewer objects drop the last ones; new objects get empty values. A negative count changes
  // nothing. A count outside 0 .. MaxCount changes nothing; EOutOfMemory (nothing changed) when
  // the table cannot be had. Fires OnChange.
  void SetNObjs(Integer n);
  // The object count becomes nObj (no event), then SetNFeats(nFeat), then OnChange (so two
  // events), and true. False for a count outside 0 .. MaxCount (nothing changes) or when memory
  // runs out (a step that ran out changed nothing).
  Boolean Resize(Integer nFeat, Integer nObj);

  // No features, no objects. Fires OnChange.
  void Clear();
  // Every value becomes its feature's kind default ("0" for fkInteger and fkDouble, "" else);
  // fires OnChange once per object.
  void ResetToDefault();

  // For 1 <= f <= NFeatures the matrix's own properties of feature f (changes act on the
  // matrix). Otherwise a new object with default values, owned by the caller (see
  // TFeatMatPropsPtr; taken as a plain pointer it goes with the matrix unless deleted).
  TFeatMatPropsPtr GetFeatProps(Integer f);
  // For 1 <= f <= NFeatures and a non-null props: props becomes feature f's property object,
  // owned by the matrix from then on (the one it replaces is freed), and OnChange fires. An
  // object that already belongs to a feature (of any matrix) is copied instead. Otherwise nothing.
  void SetFeatProps(Integer f, TFeatMatProps* props);

  // Typed reads; f and o outside the matrix give 0, tsUndefined or "". EVYRDStructError when
  // the stored text does not fit; GetFeatValDouble raises EConvertError for a text that starts
  // with a number but does not convert as a whole.
  Int64 GetFeatValInt(Integer f, Integer o) const;
  Double GetFeatValDouble(Integer f, Integer o) const;
  TTriState GetFeatValTriState(Integer f, Integer o) const;
  std::string GetFeatValStr(Integer f, Integer o) const;

  // Typed writes, checked against the feature's kind (EVYRDStructError when it does not fit);
  // nothing happens outside the matrix. A stored value fires OnChange.
  void SetFeatValint(Integer f, Integer o, Int64 value);
  void SetFeatValDouble(Integer f, Integer o, Double value);
  void SetFeatValTriState(Integer f, Integer o, TTriState value);
  void SetFeatValStr(Integer f, Integer o, const std::string& value);

  // The same value in every object of feature f; false when f is outside the matrix. A number
  // or tri-state needs the matching kind; the text form refuses "" for numeric kinds.
  Boolean Fill(Integer f, const std::string& value);
  Boolean Fill(Integer f, Int64 value);
  Boolean Fill(Integer f, Integer value) { return Fill(f, static_cast<Int64>(value)); }
  Boolean Fill(Integer f, Double value);
  Boolean Fill(Integer f, TTriState value);

  // Feature ranges: first = last = 0 means all features; otherwise both are clamped to
  // 1 .. NFeatures and ordered. No events.
  void RenumberFeatures(Integer first, Integer last, Integer start, Integer step);
  void SetFeatType(Integer first, Integer last, TFeatKind kind);
  // Names features first .. last (0, 0: all; no clamping: -1 when outside) from template with
  // the placeholders <%D w%> (counter), <%I w%> (feature number), <%H w%> (counter in
  // hexadecimal) and <%T format%> (the current date and time). -2 when a name fails (the names
  // set before stay), else 0. No event.
  Integer GenerateFeatNames(const std::string& templ, Integer first, Integer last, Integer start, Integer step);
  // The lowest feature whose name equals name without regard to ASCII case / whose number is
  // num; -1 when none.
  Integer FindFeatName(const std::string& name) const;
  Integer FindFeatNum(Integer num) const;

  // Moves; each fires OnChange when it acts (see docs/dstruct-tables.md for the ranges).
  void InsertObject(Integer o);
  void RemoveObject(Integer o);
  void InsertFeature(Integer f);
  void RemoveFeature(Integer f);
  void ClearObject(Integer o);
  void ClearFeature(Integer f);
  void CopyObject(Integer src, Integer dst);

  // Writes the matrix as a text file (EInOutError when creating, writing or closing fails).
  void Save(const std::string& fileName);
  void SaveToOpenFile(TextFile& F);
  // Reads a matrix file: 0 success, -1 the file does not exist, -2 no section line, -3 a
  // reading error or a file the writer cannot have produced. EInOutError when the file exists
  // but cannot be opened or closed.
  Integer Load(const std::string& fileName);
  // As Load on an open file, with the codes 0, -1 (no section) and -2 (error).
  Integer LoadFromOpenFile(TextFile& F);

  // From a TFeatureMatrix: counts, properties, values and its OnChange handler.
  void Assign(const TPersistent* Source) override;
  void AssignTo(TPersistent* Dest) const override;

 private:
  friend class TFeatMatProps;
  friend class TFeatMatPropsPtr;
  struct FileReader;

  bool FeatInRange(Integer f) const { return f >= 1 && f <= FNFeatures; }
  bool ObjInRange(Integer o) const { return o >= 1 && o <= FNObjects; }
  const std::string& Cell(Integer f, Integer o) const;
  std::string& Cell(Integer f, Integer o);
  TFeatKind KindOf(Integer f) const;
  std::string KindDefault(Integer f) const;
  [[noreturn]] void Fail(const std::string& text) const;
  // The kind check of SetFeatValStr and Fill(f, string).
  void CheckText(Integer f, const std::string& value, bool emptyNumbers) const;
  void StoreAll(Integer f, const std::string& value);
  // Stores text at (f, o) when f's kind is in the bit set kinds, else raises refusal.
  void StoreTyped(Integer f, Integer o, unsigned kinds, const char* refusal, std::string text);
  bool FeatureRange(Integer first, Integer last, Integer& lo, Integer& hi) const;

  // The sizing work of the setters, without events; strong guarantee on failure.
  void SizeFeatures(Integer n);
  void SizeObjects(Integer n);
  void DropAll();
  std::unique_ptr<TFeatMatProps> NewHeldProps();
  void ForgetLoose(TFeatMatProps* props);

  Integer FNFeatures = 0;
  Integer FNObjects = 0;
  std::vector<std::unique_ptr<TFeatMatProps>> FProps;  // one per feature
  std::vector<std::vector<std::string>> FValues;       // [f - 1][o - 1]
  std::vector<TFeatMatProps*> FLoose;                  // default objects handed out and not yet deleted
};

}  // namespace vyr
