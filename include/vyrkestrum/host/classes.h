// The object model of the host layer: TObject, TPersistent and TComponent.
// Docs: docs/foundation-object-model.md
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/published.h"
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
  // The published properties of the object's class (host/published.h): none for TPersistent.
  // A class that publishes properties declares VYR_PUBLISHED, which overrides this.
  static const TPublishedClass& PublishedInfo();
  virtual const TPublishedClass& Published() const { return PublishedInfo(); }

  // Copies Source into this object; the base form hands over to Source's AssignTo.
  // A null Source raises EConvertError "Cannot assign a nil to a <this class>".
  virtual void Assign(const TPersistent* Source);

  // Copies this object into Dest; the base form raises EConvertError
  // "Cannot assign a <this class> to a <Dest class>".
  virtual void AssignTo(TPersistent* Dest) const;
};

class TReader;

// Published: Name (not stored: the form writes it in the object's header) and Tag (default 0).
class VYR_API TComponent : public TPersistent {
  VYR_PUBLISHED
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

  // The components form streaming writes as nested objects of this one: every owned component,
  // in the order of Components.
  virtual void GetChildren(const std::function<void(TComponent* Child)>& Proc) const;

 protected:
  // Called by the form reader once the whole form is read, for every component it read
  // (the root first, then the others in the order read); the base form does nothing.
  virtual void Loaded() {}

 private:
  friend class TReader;
  void InsertComponent(TComponent* C);
  void RemoveComponent(TComponent* C);

  TComponent* FOwner = nullptr;
  std::vector<TComponent*> FComponents;
  std::string FName;
  Integer FTag = 0;
};

}  // namespace vyr
