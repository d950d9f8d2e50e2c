#pragma once
// A component that records its callbacks into a shared list, so tests can check their order.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng::test {

inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

class Recorder : public Component {
 public:
  std::string tag = "r";
  void Awake() override { Calls().push_back(tag + ".Awake"); }
  void OnEnable() override { Calls().push_back(tag + ".OnEnable"); }
  void Start() override { Calls().push_back(tag + ".Start"); }
  void FixedUpdate() override { Calls().push_back(tag + ".FixedUpdate"); }
  void Update() override { Calls().push_back(tag + ".Update"); }
  void LateUpdate() override { Calls().push_back(tag + ".LateUpdate"); }
  void OnDisable() override { Calls().push_back(tag + ".OnDisable"); }
  void OnDestroy() override { Calls().push_back(tag + ".OnDestroy"); }
};

/// Only the lifecycle events (no per-frame ones).
inline std::vector<std::string> LifecycleCalls() {
  std::vector<std::string> out;
  for (auto& c : Calls())
    if (c.find("Update") == std::string::npos) out.push_back(c);
  return out;
}

}  // namespace eng::test
