/*
 * Gives the object model its runtime basics: class names from RTTI, Assign/AssignTo double
 * dispatch and component ownership. Assign passes control to the source's AssignTo, whose base
 * version throws, so a copy happens only where an override accepts the destination. A component
 * joins its owner's list when it is constructed. On destruction it deletes its own children, then
 * leaves its owner's list.
 */
#include "vyrkestrum/host/classes.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace vyr {

// Demangles through the Itanium ABI and keeps only the text after the last "::", so a namespaced
// class yields its bare name. If demangling fails, the raw name is used instead.
std::string ClassNameOf(const std::type_info& Type) {
  const char* raw = Type.name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
  std::string name = (status == 0 && demangled) ? demangled.get() : raw;
  const auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::string TObject::ClassName() const { return ClassNameOf(typeid(*this)); }

void TPersistent::Assign(const TPersistent* Source) {
  if (Source == nullptr) throw EConvertError("Cannot assign a nil to a " + ClassName());
  Source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* Dest) const {
  throw EConvertError("Cannot assign a " + ClassName() + " to a " + (Dest ? Dest->ClassName() : std::string("nil")));
}

TComponent::TComponent(TComponent* AOwner) {
  if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  // Owned components go first, newest first; each one leaves our list as it dies.
  while (!FComponents.empty()) delete FComponents.back();
  if (FOwner) FOwner->RemoveComponent(this);
}

TComponent* TComponent::Components(Integer Index) const {
  // An index out of range gives nullptr rather than throwing.
  if (Index < 0 || Index >= ComponentCount()) return nullptr;
  return FComponents[static_cast<size_t>(Index)];
}

void TComponent::GetChildren(const std::function<void(TComponent* Child)>& Proc) const {
  // A copy: Proc may not change the list, but a copy keeps a misbehaving one from invalidating
  // the loop.
  const std::vector<TComponent*> children = FComponents;
  for (TComponent* c : children) Proc(c);
}

void TComponent::InsertComponent(TComponent* C) {
  FComponents.push_back(C);
  C->FOwner = this;
}

void TComponent::RemoveComponent(TComponent* C) {
  auto it = std::find(FComponents.begin(), FComponents.end(), C);
  if (it != FComponents.end()) FComponents.erase(it);
  C->FOwner = nullptr;
}

}  // namespace vyr
