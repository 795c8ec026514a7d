// The object model of the host layer: TObject, TPersistent and TComponent.
// Docs: docs/foundation-object-model.md
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/sysutils.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

class VYR_API TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  // The class name without namespace, e.g. "TStringArray".
  std::string ClassName() const;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

class VYR_API TPersistent : public TObject {
 public:
  // Copies Source into this object; the base form hands over to Source's AssignTo.
  // A null Source raises EConvertError "Cannot assign a nil to a <this class>".
  virtual void Assign(const TPersistent* Source);

  // Copies this object into Dest; the base form raises EConvertError
  // "Cannot assign a <this class> to a <Dest class>".
  virtual void AssignTo(TPersistent* Dest) const;
};

class VYR_API TComponent : public TPersistent {
 public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;

  TComponent* Owner() const { return FOwner; }
  Integer ComponentCount() const { return static_cast<Integer>(FComponents.size()); }
  // The owned component at zero-based Index, or nullptr outside the range.
  TComponent* Components(Integer Index) const;

  const std::string& Name() const { return FName; }
  virtual void SetName(const std::string& Value) { FName = Value; }
  Integer Tag() const { return FTag; }
  void SetTag(Integer Value) { FTag = Value; }

 private:
  void InsertComponent(TComponent* C);
  void RemoveComponent(TComponent* C);

  TComponent* FOwner = nullptr;
  std::vector<TComponent*> FComponents;
  std::string FName;
  Integer FTag = 0;
};

}  // namespace vyr
