// Built navigation data kept between runs: a later run loads it, and a damaged or foreign file
// is built again with one log line and replaced.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/level/MapBuilder.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshData.h"

namespace fs = std::filesystem;

namespace {

class NavigationCache : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "physbox-navcache-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl + "/";
    MapBuilder::ClearCache();
    MapBuilder::SetNavigationCacheFolder(dir_);
    eng::Log::ClearRecent();
  }
  void TearDown() override {
    MapBuilder::SetNavigationCacheFolder("");
    MapBuilder::ClearCache();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // The map's data as a fresh run gets it (the run's own copy forgotten first).
  std::shared_ptr<eng::NavMeshData> Load() {
    MapBuilder::ClearCache();
    return MapBuilder::NavigationData(MapType::PropHunt);
  }
  std::string File() const { return dir_ + "PropHunt.nav"; }
  std::string Read() const {
    std::ifstream in(File(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void Write(const std::string& bytes) const { std::ofstream(File(), std::ios::binary | std::ios::trunc) << bytes; }
  size_t Rebuilds() const {
    size_t n = 0;
    for (const auto& line : eng::Log::Recent())
      if (line.text.find("PropHunt: kept navigation data") != std::string::npos) ++n;
    return n;
  }
  std::string dir_;
};

TEST_F(NavigationCache, ALaterRunLoadsTheKeptDataAndABadFileIsBuiltAgainOnce) {
  auto built = Load();
  ASSERT_TRUE(built && built->Valid());
  ASSERT_TRUE(fs::exists(File()));
  const std::string good = Read();
  // Loaded from the file: the same mesh, no rebuild.
  auto kept = Load();
  ASSERT_TRUE(kept && kept->Valid());
  EXPECT_EQ(kept->PolygonCount(), built->PolygonCount());
  EXPECT_EQ(kept->TileCount(), built->TileCount());
  EXPECT_EQ(Rebuilds(), 0u);

  // Damaged bytes, a cut-off file, and a file made for another layout or other settings (its
  // key changed): each is built again with one line and replaced by a good file.
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string flipped = good;
  flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x5a);
  std::string foreign = good;
  foreign[8] = char(foreign[8] ^ 1);  // the key, right after the magic and the format
  const Case cases[] = {{"damaged", flipped}, {"cut off", good.substr(0, good.size() / 3)}, {"foreign", foreign},
                        {"empty", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Log::ClearRecent();
    Write(c.bytes);
    auto again = Load();
    ASSERT_TRUE(again && again->Valid());
    EXPECT_EQ(again->PolygonCount(), built->PolygonCount());
    EXPECT_EQ(Rebuilds(), 1u);
    EXPECT_EQ(Read(), good);
  }
}

TEST_F(NavigationCache, WithoutAFolderNothingIsKept) {
  MapBuilder::SetNavigationCacheFolder("");
  ASSERT_TRUE(Load());
  EXPECT_TRUE(fs::is_empty(dir_));
}

}  // namespace
