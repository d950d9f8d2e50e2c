#pragma once
// Templates: named recipes (JSON data plus a registered builder) that Scene::Instantiate turns
// into fresh object trees. Builders are C++ functions registered by name; template data lives
// in resources or is registered from code.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class GameObject;
struct Template;

/// Fills a freshly made root object (already named after the template) from the template.
using TemplateBuilder = std::function<void(GameObject& root, const Template& tpl)>;

struct Template {
  std::string name;
  std::string builderName;
  nlohmann::json data;
  TemplateBuilder builder;
};

class Templates {
 public:
  static void RegisterBuilder(const std::string& name, TemplateBuilder builder);
  /// Adds or replaces a template; the returned pointer stays valid for the run.
  static const Template* Add(std::string name, std::string builderName, nlohmann::json data = {});
  /// Adds a template with its own builder function.
  static const Template* Add(std::string name, TemplateBuilder builder, nlohmann::json data = {});
  static const Template* Find(const std::string& name);
  static std::vector<const Template*> All();
  static void Clear();
};

}  // namespace eng
