#pragma once
// A scene object: name, layer, tag, active flag, transform and the components it owns.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace eng {

class Scene;
struct Template;

class GameObject : public Object {
 public:
  GameObject(Scene* scene, std::string name);
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  /// Sets the layer on this object and its whole subtree.
  void SetLayerRecursively(int layer);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(const std::string& t) const { return tag_ == t; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* GetScene() const { return scene_; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  /// Activates or deactivates the object; components below get Awake on first activation,
  /// OnEnable/OnDisable as their active-and-enabled state changes, and deactivation stops the
  /// routines of every component below.
  void SetActive(bool active);

  /// The template this object was made from, if any (so it can be made again).
  const Template* SourceTemplate() const { return sourceTemplate_; }
  void SetSourceTemplate(const Template* t) { sourceTemplate_ = t; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    static_cast<Component*>(raw)->contactCallbacks_ = ContactCallbacksOf<T>();
    AttachComponent(std::move(c));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  bool TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
  }
  /// Searches this object, then its parents.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->Parent())
      if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }
  /// Searches this object, then its subtree depth-first (active objects unless includeInactive).
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* c = GetComponent<T>()) return c;
    for (Transform* ch : transform_.Children())
      if (T* c = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  /// Every contact and trigger callback any component attached here ever overrode.
  uint8_t ContactCallbacks() const { return contactCallbacks_; }

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* ch : transform_.Children()) ch->gameObject()->CollectInChildren<T>(out, includeInactive);
  }
  void AttachComponent(std::unique_ptr<Component> c);
  void OnParentChanged();
  void RefreshActive(bool parentActive);

  Scene* scene_;
  std::string name_;
  int layer_ = 0;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // becomes true when the scene activates it
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  const Template* sourceTemplate_ = nullptr;
  bool tearingDown_ = false;  // inside DestroyImmediate: further destroys are ignored
  uint8_t contactCallbacks_ = 0;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace eng
