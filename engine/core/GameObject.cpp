/*
 * Keeps an object's effective active state in step with its own flag and its parent's, and tells
 * the scene which components that switches on or off. SetActive and a change of parent both end in
 * RefreshActive, which updates this object, then its components, then its children.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace eng {

GameObject::GameObject(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayerRecursively(int layer) {
  layer_ = layer;
  for (Transform* c : transform_.Children()) c->gameObject()->SetLayerRecursively(layer);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
  c->gameObject_ = this;
  contactCallbacks_ |= c->contactCallbacks_;
  Component* raw = c.get();
  // Stored before the scene is told, so an Awake run from there can already find this component
  // with GetComponent.
  components_.push_back(std::move(c));
  if (scene_) scene_->OnComponentAttached(raw);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Transform* p = transform_.Parent();
  // A root object counts as having an active parent.
  RefreshActive(p ? p->gameObject()->activeInHierarchy_ : true);
}

void GameObject::OnParentChanged() {
  Transform* p = transform_.Parent();
  RefreshActive(p ? p->gameObject()->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // No change here means none below either, so the walk stops; a child with its own flag off
  // shields its subtree this way.
  if (now == activeInHierarchy_) return;
  // Set before the callbacks so that they see the new state.
  activeInHierarchy_ = now;
  if (scene_) {
    // Components in attachment order; a callback may add components, so index, not iterate.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->destroyed_) continue;
      if (now)
        scene_->ActivateComponent(c);
      else
        scene_->DeactivateComponent(c, true);
    }
  }
  // A callback above may have changed this object's state again; children follow what is true now.
  std::vector<Transform*> kids = transform_.Children();
  for (Transform* ch : kids) ch->gameObject()->RefreshActive(activeInHierarchy_);
}

}  // namespace eng
