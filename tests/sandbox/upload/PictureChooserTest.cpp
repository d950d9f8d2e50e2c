// The desktop picture chooser: it starts from the player's picture folders (XDG pictures,
// ~/Pictures, ~/Downloads), walks into folders and up again, opens a typed path, and answers
// its caller exactly once.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/ui/screens/UIManager.h"
#include "engine/platform/GalleryPicker.h"
#include "sandbox/upload/UIPictureChooser.h"
#include "tests/support/GameFixture.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own home folder inside the fixture's temporary user folder, so the listing
// depends on the files made here and not on the machine's real pictures. HOME and XDG_CONFIG_HOME
// belong to the whole process, so their old values are kept for TearDown.
class PictureChooserTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    home_ = fs::path(UserDir()) / "home";
    oldHome_ = std::getenv("HOME") ? std::getenv("HOME") : "";
    oldConfig_ = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    setenv("HOME", home_.string().c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    // The folders come first because an ofstream does not create missing parents.
    for (const char* d : {"Photos/Trip", "Pictures", "Downloads", ".config"}) fs::create_directories(home_ / d);
    // The configured folder is called Photos, not Pictures, so the test can tell the XDG entry
    // from the plain ~/Pictures one.
    std::ofstream(home_ / ".config/user-dirs.dirs") << "# written by the desktop\nXDG_PICTURES_DIR=\"$HOME/Photos\"\n";
    // notes.txt and .hidden.png must stay out of the listing, while beach.JPG must be in it
    // despite its capitals. One "x" is enough content, since the chooser only hands back a path.
    for (const char* f : {"Photos/beach.JPG", "Photos/cat.png", "Photos/notes.txt", "Photos/.hidden.png",
                          "Photos/Trip/hill.jpeg", "Downloads/meme.png"})
      std::ofstream(home_ / f) << "x";
  }
  void TearDown() override {
    setenv("HOME", oldHome_.c_str(), 1);
    if (!oldConfig_.empty()) setenv("XDG_CONFIG_HOME", oldConfig_.c_str(), 1);
    GameFixture::TearDown();
  }
  fs::path home_;
  std::string oldHome_, oldConfig_;
};

}  // namespace

TEST_F(PictureChooserTest, ListsPictureFoldersWalksThemAndAnswersOnce) {
  const std::vector<std::string> roots = eng::UserPictureFolders();
  ASSERT_EQ(roots.size(), 3u);
  EXPECT_EQ(fs::path(roots[0]).filename(), "Photos") << "the XDG pictures folder comes first";
  EXPECT_EQ(fs::path(roots[1]).filename(), "Pictures");
  EXPECT_EQ(fs::path(roots[2]).filename(), "Downloads");

  BootToMainMenu();
  std::vector<eng::GalleryPick> answers;
  eng::GalleryPicker* picker = eng::GalleryPicker::Current();
  ASSERT_NE(picker, nullptr) << "made at start-up";
  // The return value reports the permission at once; the picture itself comes later through the
  // callback. The callback holds a reference to answers, which therefore has to outlive the
  // request.
  EXPECT_EQ(picker->PickImage("image/*", "", [&](const eng::GalleryPick& p) { answers.push_back(p); }), "Granted");
  Frames(2);
  std::string out;
  ASSERT_EQ(RunScript("expect screens contains UIPictureChooser\nexpect chooser == Photos,Pictures,Downloads\n"
                      "tap Photos\nexpect chooser == Trip,beach.JPG,cat.png\ntap Trip\nexpect chooser == hill.jpeg\n"
                      "tap btnUp\ntap btnUp\nexpect chooser == Photos,Pictures,Downloads\n",
                      &out),
            0)
      << out;
  // Walking into folders and up again must not count as an answer.
  EXPECT_TRUE(answers.empty());
  // The typed path starts with ~, which has to resolve to the HOME set in SetUp for meme.png to be
  // listed.
  ASSERT_EQ(RunScript("tap inputPath\ntype ~/Downloads\ntap btnOpenPath\nexpect chooser == meme.png\ntap meme.png\n"
                      "expect screens !contains UIPictureChooser\n",
                      &out),
            0)
      << out;
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].status, eng::GalleryPick::Status::Picked);
  EXPECT_EQ(fs::path(answers[0].path), home_ / "Downloads/meme.png");

  // Closed another way, the caller hears a cancel, once.
  picker->PickImage("image/*", "", [&](const eng::GalleryPick& p) { answers.push_back(p); });
  Frames(1);
  // The screen is closed through the manager, without a tap on any of its buttons.
  UIManager::Ins()->CloseUI("UIPictureChooser");
  Frames(1);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[1].status, eng::GalleryPick::Status::Cancelled);

  // Asked for something other than pictures: a failure, on a later frame.
  picker->PickImage("text/*", "", [&](const eng::GalleryPick& p) { answers.push_back(p); });
  EXPECT_EQ(answers.size(), 2u) << "not during the request";
  Frames(1);
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[2].status, eng::GalleryPick::Status::Failed);
}
