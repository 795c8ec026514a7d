// The form designer's side of the host layer: class records (a class's name and its virtual
// constructor), the class registry that finds a class by its name, and RegisterComponents, which
// a designer plug-in calls to put classes on a palette page. Docs: docs/registration.md.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "vyrkestrum/host/classes.h"
#include "vyrkestrum/host/export.h"

namespace vyr {

// A class record: what the framework knows of a registrable component class.
class VYR_API TComponentClassRecord {
 public:
  using TCreator = TComponent* (*)(TComponent* Owner);
  constexpr TComponentClassRecord(const char* Name, TCreator Creator) : FName(Name), FCreator(Creator) {}
  std::string ClassName() const { return FName; }
  // A new component of the class, owned by Owner (which frees it with itself), or by the caller
  // when Owner is null.
  TComponent* Create(TComponent* Owner) const { return FCreator(Owner); }

 private:
  const char* FName;
  TCreator FCreator;
};
using TComponentClass = const TComponentClassRecord*;

// The record of component class T named Name; a class's static ClassInfo() returns it.
template <class T>
TComponentClass ClassRecord(const char* Name) {
  static const TComponentClassRecord Record(Name, [](TComponent* Owner) -> TComponent* { return new T(Owner); });
  return &Record;
}

// ---- Class registry ----

// Makes the class findable by its name (registering it again changes nothing).
VYR_API void RegisterClass(TComponentClass Class);
// The registered class of that name (compared without regard to ASCII case), or null.
VYR_API TComponentClass GetClass(const std::string& ClassName);
// As GetClass, but a missing class raises EClassNotFound "Class <name> not found".
VYR_API TComponentClass FindClass(const std::string& ClassName);
// Forgets a class (a plug-in that is unloaded takes its classes with it).
VYR_API void UnRegisterClass(TComponentClass Class);

class VYR_API EClassNotFound : public EFilerError {
 public:
  using EFilerError::EFilerError;
};

// ---- Palette registration ----

using TRegisterComponentsProc =
    std::function<void(const std::string& Page, const std::vector<TComponentClass>& Classes)>;
// Set by the designer; empty outside one.
extern VYR_API TRegisterComponentsProc RegisterComponentsProc;
// Registers the classes in the class registry and hands page and classes to
// RegisterComponentsProc when one is set.
VYR_API void RegisterComponents(const std::string& Page, const std::vector<TComponentClass>& Classes);

}  // namespace vyr
