// Preset names and thumbnail stems, and records read back from damaged or edited files.
#include <gtest/gtest.h>

#include <csignal>
#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "core/level/preset/PresetData.h"
#include "core/level/preset/PresetStore.h"
#include "engine/core/Log.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/UserFolder.h"

namespace fs = std::filesystem;

// The cases depend on their order, because each stem joins the taken list seen by the next. "a/b"
// gets "a_b" first, so the name "a_b" has to become "a_b-2". In the same way ".." takes "__" and
// pushes the two-character Japanese name to "__-2".
TEST(PresetNames, StemsFollowTheRuleNeverCollideAndKeepTheDisplayName) {
  const std::string longName(200, 'n');
  struct Case {
    std::string name, stem;
  } cases[] = {
      {"My base", "My base"}, {"../../x", "______x"}, {"a/b", "a_b"},     {"a_b", "a_b-2"},
      {"..", "__"},           {"名前", "__-2"},        {longName, std::string(40, 'n')},
  };
  std::vector<std::string> taken;
  // Kept apart from `taken` so that uniqueness is judged by the test and not by the list handed to
  // Stem.
  std::set<std::string> seen;
  for (const Case& c : cases) {
    std::string stem = PresetNames::Stem(c.name, taken);
    EXPECT_EQ(stem, c.stem) << c.name;
    EXPECT_TRUE(PresetNames::IsSafeStem(stem)) << stem;
    EXPECT_EQ(stem.find('/'), std::string::npos);
    EXPECT_EQ(stem.find(".."), std::string::npos);
    EXPECT_TRUE(seen.insert(stem).second) << "two names share " << stem;
    taken.push_back(stem);
    // The file name reads back to the same stem.
    EXPECT_EQ(PresetNames::StemOfThumbnail(PresetNames::ThumbnailFile(stem)), stem);
  }
  // With nothing taken there is no suffix. The two characters are six bytes in UTF-8, so replacing
  // bytes would give six underscores.
  EXPECT_EQ(PresetNames::Stem("名前", {}), "__");  // one '_' per character, not per byte
  EXPECT_EQ(PresetNames::Clean("  My base  "), "My base");
  EXPECT_EQ(PresetNames::Clean("   "), "");
  EXPECT_EQ(PresetNames::Clean(std::string(50, 'x')), std::string(32, 'x'));
  // These 20 characters take 60 bytes and must come back whole, which shows that the limit of 32
  // counts characters. Cutting at 32 bytes would also split one in the middle.
  EXPECT_EQ(PresetNames::Clean("名前名前名前名前名前名前名前名前名前名前"), "名前名前名前名前名前名前名前名前名前名前");  // 20 characters
  // These names cover a folder before the prefix, a folder after it, an empty stem, a missing
  // prefix, a second extension and a stem that starts with a space.
  for (const char* bad : {"../CaptTxt_x.png", "CaptTxt_../x.png", "CaptTxt_a/b.png", "CaptTxt_.png", "x.png",
                          "CaptTxt_a.png.exe", "CaptTxt_ a.png"})
    EXPECT_FALSE(PresetNames::StemOfThumbnail(bad)) << bad;
}

TEST(PresetRecords, DamagedOrEditedRecordsAreRefusedOrTrimmedRowByRow) {
  using json = nlohmann::ordered_json;
  struct Case {
    json record;
    std::string error;  // "" when the record loads
  } cases[] = {
      {json("not an object"), "not a preset"},
      {json{{"spawnedObjects", json::array()}}, "names no map"},
      {json{{"mapType", 3}}, "names no map"},
      {json{{"mapType", "Atlantis"}}, "unknown map 'Atlantis'"},
      {json{{"mapType", "TheBackroom"}}, "not a sandbox map"},
      {json{{"mapType", "PropHunt"}}, "not a sandbox map"},
      {json{{"mapType", "Desert"}, {"spawnedObjects", "oops"}}, "object list is damaged"},
      {json{{"mapType", "Desert"}}, ""},
  };
  for (const Case& c : cases) {
    PresetRecordCheck r = ReadPresetRecord(c.record);
    // An empty expected error means the record must load. Only the last case does: a known sandbox
    // map with no object list at all is accepted, while a list of the wrong type is refused.
    EXPECT_EQ(r.ok, c.error.empty()) << c.record.dump();
    if (!c.error.empty()) {
      EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
  }
  // Bad rows are skipped one by one; the good ones stay in order.
  json rec = {{"mapType", "FlatGrass"},
              {"spawnedObjects",
               {{{"objectID", "Barrel"}, {"positionX", 1}, {"positionY", 0}, {"positionZ", 2}, {"scale", 1}},
                {{"objectID", "NoSuchThing"}, {"positionX", 0}, {"positionY", 0}, {"positionZ", 0}},
                {{"objectID", 7}},
                {{"objectID", "Pig"}, {"positionX", 1e300}, {"positionY", 0}, {"positionZ", 0}},
                {{"objectID", "Pig"}, {"positionX", "3"}, {"positionY", 0}, {"positionZ", 0}},
                "row",
                {{"objectID", "EnemySoldier01"}, {"positionX", -3}, {"positionY", 0.5}, {"positionZ", 4}}}},
              {"previewTexturePath", "CaptTxt_x.png"}};
  PresetRecordCheck r = ReadPresetRecord(rec);
  ASSERT_TRUE(r.ok);
  // Of seven rows the first and last survive. The five between them fail on an unknown kind, a
  // numeric label, a coordinate too large for a float, a coordinate given as text, and a row that
  // is no object.
  ASSERT_EQ(r.data.spawnedObjects.size(), 2u);
  EXPECT_EQ(r.data.spawnedObjects[0].objectID, "Barrel");
  // The last row of the file is now at index 1. It has no scale field, which is not a reason to
  // skip it.
  EXPECT_EQ(r.data.spawnedObjects[1].GetPosition(), eng::Vec3(-3, 0.5f, 4));
  EXPECT_EQ(r.skipped.size(), 5u);
}

namespace {
// Gives each test its own user folder and an empty save cache, so records reach a test only
// through its own saves.
class PresetStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run at the same time out of each other's
    // folders.
    dir_ = fs::temp_directory_path() / ("pb-presets-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    eng::UserFolder::SetOverride(dir_.string());
    // The cache must go once the folder has changed, or entries read from the previous folder
    // could still be served.
    eng::SaveStore::ClearCache();
  }
  void TearDown() override {
    eng::SaveStore::ClearCache();
    eng::UserFolder::SetOverride("");
    fs::remove_all(dir_);
  }
  // Map name and object count act as a fingerprint: the tests read them back to tell which save a
  // record came from.
  static JSONPresetData Scene(const std::string& map, int objects) {
    JSONPresetData d;
    d.mapType = map;
    for (int i = 0; i < objects; ++i) d.spawnedObjects.push_back({"Barrel", float(i), 0, 0, 1, {}});
    return d;
  }
  static eng::Image Thumb(eng::Color c) { return eng::Image(PresetStore::kThumbWidth, PresetStore::kThumbHeight, c); }
  fs::path dir_;
};
}  // namespace

TEST_F(PresetStoreTest, CardPictureIsTheBottomOfTheThumbnailOrNothing) {
  eng::Image thumb = Thumb(eng::Color(0, 0, 1, 1));
  // The red band marks the top of the thumbnail. If the card were cropped from there, its first
  // row would come out red.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < thumb.Width(); ++x) thumb.SetPixel(x, y, eng::Color(1, 0, 0, 1));  // top rows red
  ASSERT_TRUE(PresetStore::Save("a", Scene("Desert", 1), thumb).ok);
  // Save picks the thumbnail's file name itself, so the record is read back to learn the path.
  PresetRecordCheck rec = PresetStore::Check("a");
  ASSERT_TRUE(rec.ok);
  eng::ImagePtr card = PresetStore::CardPicture(rec.data);
  ASSERT_TRUE(card);
  EXPECT_EQ(card->Width(), 192);
  EXPECT_EQ(card->Height(), 108);
  EXPECT_EQ(card->GetPixel(5, 0), eng::Color(0, 0, 1, 1));  // the red top rows are cut away
  // A missing, undersized or escaping file leaves the card without a picture.
  JSONPresetData edited = rec.data;
  edited.previewTexturePath = "../" + rec.data.previewTexturePath;
  EXPECT_FALSE(PresetStore::CardPicture(edited));
  // A missing file would also leave the card empty. The log line shows that the name itself was
  // refused.
  EXPECT_TRUE(eng::Log::Contains("is not a thumbnail name"));
  // The save succeeds with a picture of the wrong size, and only the card does without it.
  ASSERT_TRUE(PresetStore::Save("small", Scene("Desert", 1), eng::Image(40, 40, eng::Color::White())).ok);
  EXPECT_FALSE(PresetStore::CardPicture(PresetStore::Check("small").data));
  fs::remove(dir_ / rec.data.previewTexturePath);
  EXPECT_FALSE(PresetStore::CardPicture(rec.data));
}

TEST_F(PresetStoreTest, OverwriteKeepsOneNameAndItsStemAndDeleteRemovesBothKeys) {
  ASSERT_TRUE(PresetStore::Save("a/b", Scene("Desert", 1), Thumb(eng::Color::White())).ok);
  ASSERT_TRUE(PresetStore::Save("a_b", Scene("Farm", 2), Thumb(eng::Color::White())).ok);
  // Both names reduce to the stem "a_b". The one saved first keeps it and the second gets the
  // suffix.
  EXPECT_EQ(PresetStore::Check("a/b").data.previewTexturePath, "CaptTxt_a_b.png");
  EXPECT_EQ(PresetStore::Check("a_b").data.previewTexturePath, "CaptTxt_a_b-2.png");
  // An overwrite must reuse the name's own stem. If its own file counted as taken, the picture
  // would move to another name and the old one would stay behind.
  ASSERT_TRUE(PresetStore::Save("a/b", Scene("Winter", 3), Thumb(eng::Color::Black())).ok);
  // The overwritten name keeps its place in the list and is not added again at the end.
  EXPECT_EQ(PresetStore::Names(), (std::vector<std::string>{"a/b", "a_b"}));
  PresetRecordCheck rec = PresetStore::Check("a/b");
  EXPECT_EQ(rec.data.mapType, "Winter");
  EXPECT_EQ(rec.data.previewTexturePath, "CaptTxt_a_b.png");
  EXPECT_EQ(PresetStore::CardPicture(rec.data)->GetPixel(0, 0), eng::Color::Black());
  EXPECT_EQ(PresetStore::Check("a_b").data.mapType, "Farm");
  PresetStore::Delete("a/b");
  EXPECT_FALSE(PresetStore::Listed("a/b"));
  EXPECT_FALSE(eng::SaveStore::KeyExists(PresetStore::RecordKey("a/b")));
  EXPECT_TRUE(eng::Log::Contains("Delete preset data: a/b"));
  EXPECT_TRUE(eng::Log::Contains("Delete preset key: a/b"));
  EXPECT_EQ(PresetStore::Names(), (std::vector<std::string>{"a_b"}));
}

TEST_F(PresetStoreTest, AFailedWriteLeavesTheOldRecordPictureAndList) {
  ASSERT_TRUE(PresetStore::Save("keep", Scene("Desert", 2), Thumb(eng::Color::White())).ok);
  // The store's temporary file cannot be made (a folder sits in its place, which stops root
  // too): the record cannot be written, as on a full disk.
  fs::create_directory(dir_ / "SaveFile.es3.tmp");
  eng::SaveStore::ClearCache();
  // The two saves fail on different paths: one would replace an existing record, the other would
  // add a new name.
  PresetStore::SaveResult r = PresetStore::Save("keep", Scene("Farm", 5), Thumb(eng::Color::Black()));
  PresetStore::SaveResult fresh = PresetStore::Save("new", Scene("Farm", 5), Thumb(eng::Color::Black()));
  fs::remove(dir_ / "SaveFile.es3.tmp");
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
  EXPECT_FALSE(fresh.ok);
  // Without this the checks could be answered from memory and would not show what is on disk.
  eng::SaveStore::ClearCache();
  PresetRecordCheck rec = PresetStore::Check("keep");
  EXPECT_EQ(rec.data.mapType, "Desert");
  // The failed save carried a black picture, so white proves that the old file was not replaced
  // before the record was safely written.
  EXPECT_EQ(PresetStore::CardPicture(rec.data)->GetPixel(0, 0), eng::Color::White());
  EXPECT_EQ(PresetStore::Names(), (std::vector<std::string>{"keep"}));
  // Neither a picture for the unlisted name nor a pending one for the old name may be left over.
  EXPECT_FALSE(fs::exists(dir_ / "CaptTxt_new.png"));
  EXPECT_FALSE(fs::exists(dir_ / "CaptTxt_keep.png.pending"));
}

// A child process saves one of two scenes over and over and is killed at random moments: every
// listed name must then load, as the old scene or the new one.
TEST_F(PresetStoreTest, EveryListedNameLoadsAfterAKillDuringSave) {
  // The base scene has 3 objects and the child's scenes have 3 or 4, so a complete record never
  // has fewer than 3, whichever save it came from.
  ASSERT_TRUE(PresetStore::Save("base", Scene("Desert", 3), Thumb(eng::Color::White())).ok);
  // The fixed seed repeats the delays, but where the kill lands still depends on scheduling, hence
  // the many rounds.
  std::mt19937 rng(11);
  for (int round = 0; round < 50; ++round) {
    pid_t pid = fork();
    // This must stop the test on a failed fork: with a pid of -1, the kill below would signal
    // every process the user may signal.
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      eng::SaveStore::ClearCache();
      // The child never leaves this loop, so it cannot return into gtest and run the remaining
      // tests a second time.
      for (int i = 0;; ++i) {
        // Every third save goes to one of up to seven other names, as with i = 9, which writes
        // "other 2". The rest overwrite "base", so kills can land in both new and replacing saves.
        const std::string name = (i % 3 == 0) ? "other " + std::to_string(i % 7) : "base";
        PresetStore::Save(name, Scene(i % 2 ? "Farm" : "Winter", 3 + i % 2), Thumb(eng::Color::Black()));
      }
    }
    // Waits between 300 and 4299 microseconds. SIGKILL cannot be caught, so the child gets no
    // chance to flush or tidy up.
    std::this_thread::sleep_for(std::chrono::microseconds(300 + rng() % 4000));
    kill(pid, SIGKILL);
    int status = 0;
    // Waiting reaps the child and makes sure it is gone before its files are read.
    waitpid(pid, &status, 0);
    // The child wrote from another process, so the parent's cache knows nothing of those saves.
    // The folder is not reset, and each round starts from whatever the last kill left.
    eng::SaveStore::ClearCache();
    for (const std::string& name : PresetStore::Names()) {
      PresetRecordCheck rec = PresetStore::Check(name);
      ASSERT_TRUE(rec.ok) << "round " << round << ": " << name << ": " << rec.error;
      ASSERT_GE(rec.data.spawnedObjects.size(), 3u);
    }
    // The loop above would pass on an empty list, so this checks that the name saved before the
    // first round has not been lost.
    ASSERT_TRUE(PresetStore::Listed("base"));
  }
}
