#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "engine/storage/UserFolder.h"

namespace fs = std::filesystem;
using namespace eng;

namespace {

class Storage : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "pb-storage-XXXXXX").string();
    dir_ = mkdtemp(tmpl.data());
    UserFolder::SetOverride(dir_);
    StoredSettings::Reload();
    SaveStore::ClearCache();
    Log::ClearRecent();
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Restart() {
    StoredSettings::Reload();
    SaveStore::ClearCache();
  }
  std::string dir_;
};

TEST_F(Storage, SaveStoreKeepsKeysInInsertionOrderAcrossRestart) {
  ASSERT_TRUE(SaveStore::Save("zeta", 1));
  ASSERT_TRUE(SaveStore::Save("alpha", "two"));
  ASSERT_TRUE(SaveStore::Save("mid", nlohmann::ordered_json{{"x", 3}}, "Other.es3"));
  ASSERT_TRUE(SaveStore::Save("zeta", 5));  // overwrite keeps the place
  Restart();
  EXPECT_EQ(SaveStore::GetKeys(), (std::vector<std::string>{"zeta", "alpha"}));
  EXPECT_EQ(SaveStore::LoadOr<int>("zeta", 0), 5);
  EXPECT_EQ(SaveStore::LoadOr<std::string>("alpha", ""), "two");
  EXPECT_FALSE(SaveStore::KeyExists("mid"));
  EXPECT_TRUE(SaveStore::KeyExists("mid", "Other.es3"));
  EXPECT_TRUE(SaveStore::DeleteKey("alpha"));
  Restart();
  EXPECT_FALSE(SaveStore::KeyExists("alpha"));
  EXPECT_FALSE(SaveStore::LoadAs<int>("alpha").has_value());
}

TEST_F(Storage, SettingsPersistOnFlushWithDefaultsWhenAbsent) {
  EXPECT_FLOAT_EQ(StoredSettings::GetFloat("Sensitivity", 0.3f), 0.3f);
  StoredSettings::SetFloat("Sensitivity", 0.7f);
  StoredSettings::SetInt("Volume", 1);
  StoredSettings::SetString("GameVersion", "1.2");
  ASSERT_TRUE(StoredSettings::Flush());
  Restart();
  EXPECT_FLOAT_EQ(StoredSettings::GetFloat("Sensitivity", 0.3f), 0.7f);
  EXPECT_EQ(StoredSettings::GetInt("Volume", 0), 1);
  EXPECT_EQ(StoredSettings::GetString("GameVersion"), "1.2");
  EXPECT_EQ(StoredSettings::GetInt("GameVersion", 9), 9);  // wrong type reads as the default
}

TEST_F(Storage, DamagedFileIsSetAsideAndBackupUsed) {
  ASSERT_TRUE(SaveStore::Save("k", 1));
  ASSERT_TRUE(SaveStore::Save("k", 2));  // the backup now holds k = 1
  std::string path = SaveStore::FilePath(SaveStore::kDefaultFile);
  { std::ofstream(path, std::ios::trunc) << "{\"k\": 2, tru"; }
  Restart();
  EXPECT_EQ(SaveStore::LoadOr<int>("k", 0), 1);
  EXPECT_TRUE(Log::Contains("is damaged; kept aside as"));
  EXPECT_TRUE(fs::exists(path + ".corrupt-1"));
  // With no usable backup, the store starts empty and still saves.
  { std::ofstream(path, std::ios::trunc) << "garbage"; }
  fs::remove(AtomicFile::BackupPath(path));
  Restart();
  EXPECT_FALSE(SaveStore::KeyExists("k"));
  EXPECT_TRUE(SaveStore::Save("k", 3));
  EXPECT_TRUE(fs::exists(path + ".corrupt-2"));
}

TEST_F(Storage, FileNamesFromPlayersArePassedThroughAWhitelist) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"My House", "My House"},   {"../../etc/passwd", "etcpasswd"}, {"a/b\\c", "abc"},
      {"..", "_"},                {"", "_"},                         {"  spaced  ", "spaced"},
      {"ok_name-1", "ok_name-1"}, {std::string(100, 'x'), std::string(48, 'x')},
  };
  for (auto& c : cases) EXPECT_EQ(UserFolder::SafeName(c.in), c.out) << c.in;
  EXPECT_TRUE(SaveStore::FilePath("../escape.es3").empty());
  EXPECT_FALSE(SaveStore::Save("k", 1, "sub/dir.es3"));
}

// A child process saves alternating contents as fast as it can and is killed at random
// moments; every time, the store must load as one of the two contents, never neither.
TEST_F(Storage, SurvivesKillDuringSave) {
  const std::string bigA(20000, 'a'), bigB(20000, 'b');
  ASSERT_TRUE(SaveStore::Save("payload", bigA));
  std::mt19937 rng(7);
  for (int round = 0; round < 200; ++round) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      SaveStore::ClearCache();
      for (int i = 0;; ++i) SaveStore::Save("payload", (i % 2) ? bigA : bigB);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200 + rng() % 3000));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    SaveStore::ClearCache();
    auto v = SaveStore::LoadAs<std::string>("payload");
    ASSERT_TRUE(v.has_value()) << "round " << round;
    ASSERT_TRUE(*v == bigA || *v == bigB) << "round " << round;
  }
}

}  // namespace
