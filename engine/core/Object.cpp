#include "engine/core/Object.h"

#include <cassert>

namespace eng {
namespace {

struct Slot {
  Object* obj = nullptr;
  uint32_t generation = 0;
};

struct Registry {
  std::vector<Slot> slots;
  std::vector<uint32_t> freeList;
  size_t live = 0;
};

// Never destroyed: objects held in other statics (caches, tools) may be released during static
// destruction, after this translation unit's statics would be gone.
Registry& Reg() {
  static Registry* r = new Registry;
  return *r;
}

}  // namespace

ObjectId ObjectRegistry::Allocate(Object* obj) {
  Registry& r = Reg();
  uint32_t index;
  if (!r.freeList.empty()) {
    index = r.freeList.back();
    r.freeList.pop_back();
  } else {
    index = uint32_t(r.slots.size());
    r.slots.push_back({});
  }
  Slot& s = r.slots[index];
  s.obj = obj;
  ++s.generation;  // a fresh generation for every tenant, so ids are never reused
  ++r.live;
  return {index + 1, s.generation};
}

void ObjectRegistry::Release(ObjectId id) {
  if (id.IsNone()) return;
  Registry& r = Reg();
  Slot& s = r.slots[id.index - 1];
  if (s.generation != id.generation || !s.obj) return;
  s.obj = nullptr;
  --r.live;
  if (s.generation != UINT32_MAX) r.freeList.push_back(id.index - 1);  // a worn-out slot retires
}

Object* ObjectRegistry::Resolve(ObjectId id) {
  Registry& r = Reg();
  if (id.index == 0 || id.index > r.slots.size()) return nullptr;
  const Slot& s = r.slots[id.index - 1];
  return s.generation == id.generation ? s.obj : nullptr;
}

size_t ObjectRegistry::LiveCount() { return Reg().live; }

Object::Object() : id_(ObjectRegistry::Allocate(this)) {}
Object::~Object() { ObjectRegistry::Release(id_); }

}  // namespace eng
