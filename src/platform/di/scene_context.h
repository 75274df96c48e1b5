// A scene's container: a component on one of the scene's root objects. When it wakes (or when
// Install() is called, if autoInstall is off) it runs the installers on its own object in
// order, marks the container built and raises OnPostInstall once.
//
//   struct GeneralInstaller : platform::Installer {
//     void InstallBindings(platform::DiContainer& c) override { ... }
//   };
//   auto* root = GameObject::Create("Context");
//   root->AddComponent<platform::SceneContext>();
//   root->AddComponent<GeneralInstaller>();       // same build: both exist before Awake
//   platform::SceneContext::ForScene(scene);        // first root carrying a context
#pragma once

#include "platform/di/di_container.h"
#include "platform/di/event.h"
#include "platform/runtime/component.h"

namespace platform {

class Scene;

class Installer : public Component {
 public:
  virtual void InstallBindings(DiContainer& container) = 0;
};

class SceneContext : public Component {
 public:
  bool autoInstall = true;

  DiContainer& Container() { return container_; }
  bool IsInstalled() const { return installed_; }
  // Raised once, after every installer has run.
  Event<>& OnPostInstall() { return postInstall_; }
  void Install();

  // The first root object of the scene (in the scene's order) that carries a SceneContext.
  static SceneContext* ForScene(Scene* scene);

 protected:
  void Awake() override;

 private:
  DiContainer container_;
  Event<> postInstall_;
  bool installed_ = false;
  bool installing_ = false;
};

}  // namespace platform
