/*
 * Does the untemplated work for SceneSingleton when no manager is found: it shortens the type's
 * name, then creates the hidden, persistent object that carries it.
 */
#include "core/di/scene_singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Kestrum::DI::detail {

platform::GameObject* CreateHiddenManagerObject(const std::string& name) {
  platform::GameObject* go = platform::GameObject::Create(name);
  go->hidden = true;
  platform::GameObject::DontDestroyOnLoad(go);
  return go;
}

std::string ReadableTypeName(const char* mangled) {
  int status = 0;
  // __cxa_demangle returns malloc memory, hence std::free as the deleter; on failure the mangled
  // name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
  // Keep the class name only: "plumvale::PopupManager" -> "PopupManager".
  if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
  return name;
}

}  // namespace Kestrum::DI::detail
