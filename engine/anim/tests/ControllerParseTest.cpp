/*
 * Feeds controller JSON to AnimatorController and checks what it accepts, how the result is laid
 * out and what its errors say. The Parse tests work on strings: a table of broken inputs must each
 * yield no controller and a message with the file path and the faulty field, while one valid input
 * is checked for where its transitions end up. The Load test reads real files from a temporary
 * directory. It changes the resource root and the controller cache, which are shared by the whole
 * process, and so has to put them back before it ends.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "AnimTestSupport.h"
#include "engine/core/Resources.h"

using namespace eng;
using animtest::Controller;

namespace {

// One broken input and the text its error must contain. For input that fails as JSON there is no
// field to name, so `field` holds the phrase "not valid JSON" instead.
struct BadCase {
  const char* what;
  std::string json;
  std::string field;  // the path the message must name
};

TEST(AnimatorControllerParse, RefusesMalformedFilesNamingTheField) {
  // A valid state for the cases whose fault lies in the parameters, so that nothing else in the
  // input can be refused first.
  const std::string okState = R"({"name":"A","clip":"None"})";
  // Controller takes parameters, transitions and states, in that order, as JSON fragments. Indices
  // in the paths count from 0, and of two duplicates the second is blamed, as in
  // parameters[1].name. A number such as 1e400 is beyond the range of a double (about 1.8e308) and
  // already fails as JSON, even inside a known field.
  const BadCase cases[] = {
      {"not JSON", "{\"layers\": [", "not valid JSON"},
      {"number no double holds", "1e831", "not valid JSON"},
      {"number no double holds, inside a field", Controller(R"({"name":"F","type":"float","default":1e400})", "", okState),
       "not valid JSON"},
      {"no layers", R"({"layers":[]})", "layers"},
      {"unknown clip", Controller("", "", R"({"name":"A","clip":"Humanoid.Nope"})"), "layers[0].states[0].clip"},
      {"misspelt key", Controller("", "", R"({"name":"A","clip":"None","lop":true})"), "layers[0].states[0].lop"},
      {"bad parameter type", Controller(R"({"name":"P","type":"double"})", "", okState), "parameters[0].type"},
      {"duplicate parameter", Controller(R"({"name":"P","type":"bool"},{"name":"P","type":"float"})", "", okState),
       "parameters[1].name"},
      {"condition on unknown parameter",
       Controller("", R"({"from":"A","to":"B","conditions":[{"parameter":"Q","mode":"if"}]})"),
       "layers[0].transitions[0].conditions[0].parameter"},
      {"mode that does not fit the type",
       Controller(R"({"name":"T","type":"trigger"})",
                  R"({"from":"A","to":"B","conditions":[{"parameter":"T","mode":"greater","threshold":1}]})"),
       "layers[0].transitions[0].conditions[0].mode"},
      {"compare without threshold",
       Controller(R"({"name":"F","type":"float"})",
                  R"({"from":"A","to":"B","conditions":[{"parameter":"F","mode":"less"}]})"),
       "layers[0].transitions[0].conditions[0].threshold"},
      {"transition that would fire every frame", Controller("", R"({"from":"A","to":"B"})"),
       "layers[0].transitions[0]"},
      {"transition to unknown state", Controller("", R"({"from":"A","to":"C","exitTime":1})"),
       "layers[0].transitions[0].to"},
      {"transition from unknown state", Controller("", R"({"from":["A","Z"],"to":"B","exitTime":1})"),
       "layers[0].transitions[0].from[1]"},
      {"event outside the clip",
       Controller("", "", R"({"name":"A","clip":"None","events":[{"time":1.5,"function":"F"}]})"),
       "layers[0].states[0].events[0].time"},
      {"event without function", Controller("", "", R"({"name":"A","clip":"None","events":[{"time":0.5}]})"),
       "layers[0].states[0].events[0].function"},
      {"speed parameter of the wrong type",
       Controller(R"({"name":"B","type":"bool"})", "", R"({"name":"A","clip":"None","speedParameter":"B"})"),
       "layers[0].states[0].speedParameter"},
      {"weight above 1", R"({"layers":[{"name":"L","weight":2,"states":[{"name":"A","clip":"None"}]}]})",
       "layers[0].weight"},
      {"unknown default state", R"({"layers":[{"name":"L","defaultState":"X","states":[{"name":"A","clip":"None"}]}]})",
       "layers[0].defaultState"},
      {"duplicate state", Controller("", "", R"({"name":"A","clip":"None"},{"name":"A","clip":"None"})"),
       "layers[0].states[1].name"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = AnimatorController::Parse(c.json, "Test", "Animators/Test.json");
    // A refused file must give no controller at all, not one with the faulty part left out.
    EXPECT_FALSE(r.controller);
    EXPECT_NE(r.error.find("Animators/Test.json: "), std::string::npos) << r.error;
    // Matched as a substring, so the wording around the path is free to change.
    EXPECT_NE(r.error.find(c.field), std::string::npos) << r.error;
  }
}

TEST(AnimatorControllerParse, ReadsTransitionsFromListsAndAnyState) {
  auto r = AnimatorController::Parse(
      Controller(R"({"name":"Go","type":"trigger"},{"name":"Speed","type":"float","default":2.5})",
                 R"({"from":["A","B"],"to":"C","conditions":[{"parameter":"Go","mode":"if"}],"duration":0.2},
                    {"from":"Any State","to":"A","conditions":[{"parameter":"Speed","mode":"less","threshold":1}]})",
                 R"({"name":"A","clip":"None"},{"name":"B","clip":"None"},{"name":"C","clip":"Humanoid.Death"})"),
      "Test", "test.json");
  // Fatal on failure, because the lines below dereference the controller.
  ASSERT_TRUE(r.controller) << r.error;
  const AnimatorLayerDef& L = r.controller->Layers()[0];
  // Lists are indexed by source state in file order. The transition from ["A","B"] gives one entry
  // to A (0) and one to B (1), while C (2) is only a target and has none.
  EXPECT_EQ(L.stateTransitions[0].size(), 1u);
  EXPECT_EQ(L.stateTransitions[1].size(), 1u);
  EXPECT_EQ(L.stateTransitions[2].size(), 0u);
  // The Any State transition is kept in its own list and is not copied to the states, which is why
  // A still has just one entry above.
  ASSERT_EQ(L.anyStateTransitions.size(), 1u);
  EXPECT_FALSE(L.states[2].loop);  // the clip's own wrap mode when the state does not say
  EXPECT_EQ(r.controller->Parameters()[1].defaultFloat, 2.5f);
}

TEST(AnimatorControllerLoad, MissingOrMalformedFilesAreLoggedWithTheirPath) {
  namespace fs = std::filesystem;
  const std::string oldRoot = Resources::Root();
  // The process id in the name keeps test runs going on at the same time out of each other's
  // files.
  const fs::path dir = fs::temp_directory_path() / ("anim-load-" + std::to_string(::getpid()));
  fs::create_directories(dir / "Animators");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before Load reads it.
  std::ofstream(dir / "Animators" / "Bad.json") << Controller("", "", R"({"name":"A","clip":"Nope"})");
  Resources::SetRoot(dir.string());
  // Drops controllers loaded under the old root, so that Load has to look in the new one.
  AnimatorController::ClearCache();
  // Empties the recent log so that the messages found below come from these loads.
  Log::ClearRecent();

  // The checks from here on are EXPECTs, so a failure still reaches the lines that restore the
  // root and delete the directory.
  EXPECT_EQ(AnimatorController::Load("Bad"), nullptr);
  EXPECT_TRUE(Log::Contains("Animators/Bad.json: layers[0].states[0].clip"));
  EXPECT_EQ(AnimatorController::Load("Absent"), nullptr);
  EXPECT_TRUE(Log::Contains("Animators/Absent.json"));

  Resources::SetRoot(oldRoot);
  // Cleared again after the root is restored, so that later tests start without anything cached
  // from the temporary directory.
  AnimatorController::ClearCache();
  fs::remove_all(dir);
}

}  // namespace
