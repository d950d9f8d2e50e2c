/*
 * Stores builders and templates in two maps and links them by builder name, in whichever order
 * they arrive. Adding a template looks its builder up, and registering a builder hands it to the
 * templates that name it.
 */
#include "engine/core/Template.h"

#include <map>

#include "engine/core/Log.h"

namespace eng {
namespace {
struct Store {
  std::map<std::string, TemplateBuilder> builders;
  std::map<std::string, std::unique_ptr<Template>> templates;
};
Store& S() {
  static Store s;
  return s;
}
}  // namespace

void Templates::RegisterBuilder(const std::string& name, TemplateBuilder builder) {
  S().builders[name] = std::move(builder);
  // Templates added before their builder pick it up now.
  for (auto& [_, t] : S().templates)
    if (t->builderName == name) t->builder = S().builders[name];
}

const Template* Templates::Add(std::string name, std::string builderName, nlohmann::json data) {
  // A repeated name refills the same Template object, so pointers handed out earlier stay valid
  // and see the new content.
  auto& slot = S().templates[name];
  if (!slot) slot = std::make_unique<Template>();
  slot->name = std::move(name);
  slot->builderName = std::move(builderName);
  slot->data = std::move(data);
  auto it = S().builders.find(slot->builderName);
  // An unknown builder name leaves an empty function here until RegisterBuilder supplies one.
  slot->builder = it != S().builders.end() ? it->second : TemplateBuilder{};
  if (!slot->builder) Log::Debug("core", "Template " + slot->name + " waits for builder " + slot->builderName);
  return slot.get();
}

const Template* Templates::Add(std::string name, TemplateBuilder builder, nlohmann::json data) {
  auto& slot = S().templates[name];
  if (!slot) slot = std::make_unique<Template>();
  slot->name = std::move(name);
  // Without a builder name, a later RegisterBuilder under some other name leaves this template's
  // own function in place.
  slot->builderName.clear();
  slot->data = std::move(data);
  slot->builder = std::move(builder);
  return slot.get();
}

const Template* Templates::Find(const std::string& name) {
  auto it = S().templates.find(name);
  return it == S().templates.end() ? nullptr : it->second.get();
}

std::vector<const Template*> Templates::All() {
  std::vector<const Template*> out;
  for (auto& [_, t] : S().templates) out.push_back(t.get());
  return out;
}

// Destroys the templates, which ends the pointers from Add and Find; registered builders stay.
void Templates::Clear() { S().templates.clear(); }

}  // namespace eng
