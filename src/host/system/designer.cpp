/*
 * Keeps a process-wide list of component classes, looked up by class name without regard to case.
 * RegisterClass ignores null and classes already listed; GetClass returns the first match in
 * registration order or null, and FindClass throws instead. RegisterComponents registers a group,
 * then hands the page and the group to an optional hook.
 */
#include "vyrkestrum/host/designer.h"

#include <algorithm>

#include "vyrkestrum/host/charcase.h"

namespace vyr {
namespace {

std::vector<TComponentClass>& Registry() {
  // A function-local static, so the list exists before any static object registers into it.
  static std::vector<TComponentClass> classes;
  return classes;
}

}  // namespace

void RegisterClass(TComponentClass Class) {
  if (!Class) return;
  auto& classes = Registry();
  if (std::find(classes.begin(), classes.end(), Class) == classes.end()) classes.push_back(Class);
}

TComponentClass GetClass(const std::string& ClassName) {
  for (TComponentClass c : Registry())
    if (SameText(c->ClassName(), ClassName)) return c;
  return nullptr;
}

TComponentClass FindClass(const std::string& ClassName) {
  if (TComponentClass c = GetClass(ClassName)) return c;
  throw EClassNotFound("Class " + ClassName + " not found");
}

void UnRegisterClass(TComponentClass Class) {
  auto& classes = Registry();
  classes.erase(std::remove(classes.begin(), classes.end(), Class), classes.end());
}

TRegisterComponentsProc RegisterComponentsProc;

void RegisterComponents(const std::string& Page, const std::vector<TComponentClass>& Classes) {
  for (TComponentClass c : Classes) RegisterClass(c);
  if (RegisterComponentsProc) RegisterComponentsProc(Page, Classes);
}

}  // namespace vyr
