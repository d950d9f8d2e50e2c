#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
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

// Files that are not what they claim: a FIFO (which used to hang start-up waiting for a writer)
// and a file far over the size limit. Each is set aside with a reason, the backup (or an empty
// store) is used, the player is told once, and the next save works.
TEST_F(Storage, NonRegularOrOversizedFilesAreSetAsideWithoutWaiting) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> damage;
    const char* reason;
  } cases[] = {
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, "not a regular file"},
      {"over the size limit",
       [](const std::string& p) {
         std::ofstream(p) << "{\"k\": \"" << std::string(AtomicFile::kMaxFileBytes, 'x') << "\"}";
       },
       "over the limit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> problems;
    AtomicFile::SetProblemListener([&](StorageProblem p, const std::string& path) {
      problems.push_back((p == StorageProblem::FileSetAside ? "aside " : "failed ") + fs::path(path).filename().string());
    });
    const std::string save = SaveStore::FilePath(SaveStore::kDefaultFile);
    const std::string settings = UserFolder::File("settings.json");
    fs::remove(save);
    fs::remove(AtomicFile::BackupPath(save));
    fs::remove(settings);
    c.damage(save);
    c.damage(settings);
    Restart();
    Log::ClearRecent();
    alarm(10);  // a blocking open would hang here; the alarm ends the test program instead
    EXPECT_FALSE(SaveStore::KeyExists("k"));
    EXPECT_FLOAT_EQ(StoredSettings::GetFloat("Sensitivity", 0.3f), 0.3f);
    alarm(0);
    EXPECT_TRUE(Log::Contains(c.reason));
    EXPECT_EQ(problems, (std::vector<std::string>{"aside " + fs::path(save).filename().string(), "aside settings.json"}));
    EXPECT_TRUE(fs::is_regular_file(save) || !fs::exists(save));
    EXPECT_TRUE(SaveStore::Save("k", 1));
    StoredSettings::SetFloat("Sensitivity", 0.5f);
    EXPECT_TRUE(StoredSettings::Flush());
    Restart();
    EXPECT_EQ(SaveStore::LoadOr<int>("k", 0), 1);
    EXPECT_FLOAT_EQ(StoredSettings::GetFloat("Sensitivity", 0.3f), 0.5f);
    AtomicFile::SetProblemListener(nullptr);
  }
}

// A save larger than the limit is refused with a clear line and the file keeps what it had; a
// settings write that cannot happen is tried again only after the next change, not every frame.
TEST_F(Storage, WritesThatCannotHappenAreRefusedOnceAndReported) {
  int failed = 0;
  AtomicFile::SetProblemListener([&](StorageProblem p, const std::string&) { failed += p == StorageProblem::SaveFailed; });
  ASSERT_TRUE(SaveStore::Save("k", 1));
  EXPECT_FALSE(SaveStore::Save("big", std::string(AtomicFile::kMaxFileBytes, 'x')));
  EXPECT_TRUE(Log::Contains("bytes is over the limit of"));
  EXPECT_EQ(failed, 1);
  Restart();
  EXPECT_EQ(SaveStore::LoadOr<int>("k", 0), 1);
  EXPECT_FALSE(SaveStore::KeyExists("big"));

  // A folder where the temporary file must go makes every settings write fail.
  fs::create_directories(UserFolder::File("settings.json.tmp"));
  StoredSettings::SetInt("Volume", 1);
  EXPECT_FALSE(StoredSettings::Flush());
  EXPECT_FALSE(StoredSettings::Flush());
  EXPECT_FALSE(StoredSettings::Flush());
  EXPECT_EQ(failed, 2);
  StoredSettings::SetInt("Volume", 0);
  EXPECT_FALSE(StoredSettings::Flush());
  EXPECT_EQ(failed, 3);
  fs::remove(UserFolder::File("settings.json.tmp"));
  StoredSettings::SetInt("Volume", 2);
  EXPECT_TRUE(StoredSettings::Flush());
  AtomicFile::SetProblemListener(nullptr);
}

// Numbers a setting or saved value cannot hold read as the default instead of converting out of
// range (the saved one was found by the save-store fuzz harness).
TEST_F(Storage, NumbersOutOfRangeReadAsTheDefault) {
  std::ofstream(UserFolder::File("settings.json")) << R"({"f": 1e300, "i": 99999999999, "n": -1e39})";
  std::ofstream(SaveStore::FilePath(SaveStore::kDefaultFile)) << R"({"%": 555555555555555555555, "f": 1e300})";
  Restart();
  EXPECT_EQ(SaveStore::LoadOr<int>("%", 3), 3);
  EXPECT_FALSE(SaveStore::LoadAs<float>("f").has_value());
  EXPECT_FLOAT_EQ(StoredSettings::GetFloat("f", 0.25f), 0.25f);
  EXPECT_FLOAT_EQ(StoredSettings::GetFloat("n", 0.25f), 0.25f);
  EXPECT_EQ(StoredSettings::GetInt("i", 7), 7);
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
