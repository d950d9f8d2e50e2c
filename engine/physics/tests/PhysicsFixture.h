/*
 * Gives each test a fresh scene and lets it build and step bodies in a few calls. SetUp creates
 * the scene, fetches its PhysicsWorld and makes the scene active; the helpers then add objects to
 * it and Steps advances it. ContactLog turns callbacks into text, so tests can compare and count
 * events as strings.
 */
#pragma once
// A scene with a physics world, stepped at the fixed rate, and helpers that build bodies.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace eng::test {

// A derived fixture that overrides SetUp must call this one first, since the helpers need the
// scene. Objects returned by the helpers belong to the scene and are gone after TearDown.
class PhysicsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Time and the layer matrix are reached through static calls and outlive a scene, so they are
    // reset here to keep one test's changes out of the next.
    Time::Reset();
    Physics::ResetLayerCollisions();
    scene = std::make_unique<Scene>("physics");
    world = &scene->System<PhysicsWorld>();
    SceneManager::SetActiveScene(scene.get());
  }
  void TearDown() override {
    // Cleared before the scene is destroyed, so the manager is not left pointing at a dead scene.
    SceneManager::SetActiveScene(nullptr);
    scene.reset();
  }

  /// A box; with mass > 0 a dynamic rigidbody, else static.
  GameObject* Box(const std::string& name, const Vec3& pos, const Vec3& size, float mass = 0, int layer = 0) {
    // The collider is added last, when layer, pose and any Rigidbody are already in place.
    GameObject* go = scene->CreateGameObject(name);
    go->SetLayer(layer);
    go->transform().SetPosition(pos);
    if (mass > 0) go->AddComponent<Rigidbody>()->SetMass(mass);
    go->AddComponent<BoxCollider>(Vec3(0), size);
    return go;
  }
  // Unlike a Box, a Ball is dynamic by default; pass a mass of 0 for a static one.
  GameObject* Ball(const std::string& name, const Vec3& pos, float radius, float mass = 1, int layer = 0) {
    GameObject* go = scene->CreateGameObject(name);
    go->SetLayer(layer);
    go->transform().SetPosition(pos);
    if (mass > 0) go->AddComponent<Rigidbody>()->SetMass(mass);
    go->AddComponent<SphereCollider>(radius);
    return go;
  }
  // The centre at -0.5 and height 1 put the top face at y = 0, so a ball of radius 0.5 rests at y
  // = 0.5.
  GameObject* Ground(float size = 50) { return Box("Ground", Vec3(0, -0.5f, 0), Vec3(size, 1, size)); }
  // One tick of exactly the fixed step per count, so 50 steps are one second at 0.02 s.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) scene->Tick(Time::FixedDeltaTime());
  }

  std::unique_ptr<Scene> scene;
  // Borrowed from the scene, and valid until TearDown.
  PhysicsWorld* world = nullptr;
};

/// Writes every contact callback it receives as "tag:kind:other" lines.
class ContactLog : public Component {
 public:
  // The vector is not owned and must outlive the callbacks that write to it.
  ContactLog(std::vector<std::string>* out, std::string tag) : out_(out), tag_(std::move(tag)) {}
  void OnCollisionEnter(const Collision& c) override { Add("enter", c.collider); }
  void OnCollisionStay(const Collision& c) override { Add("stay", c.collider); }
  void OnCollisionExit(const Collision& c) override { Add("exit", c.collider); }
  void OnTriggerEnter(Collider& c) override { Add("tenter", &c); }
  void OnTriggerStay(Collider& c) override { Add("tstay", &c); }
  void OnTriggerExit(Collider& c) override { Add("texit", &c); }

 private:
  // Names the other object by its collider's own GameObject, as in "zone:tenter:Probe". Objects
  // that share a name give identical lines.
  void Add(const char* kind, Collider* c) { out_->push_back(tag_ + ":" + kind + ":" + c->gameObject()->Name()); }
  std::vector<std::string>* out_;
  std::string tag_;
};

}  // namespace eng::test
