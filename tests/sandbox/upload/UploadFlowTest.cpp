// A player's picture as a nextbot, through the real screens: the chooser lists the picture
// folder, refused files change nothing and say why, a saved picture comes back after a restart
// as a card and a spawn-menu entry, and a placed nextbot wears (and keeps) its face.
#include <cstdio>
#include <filesystem>

#include "characters/nextbots/NextbotCharacter.h"
#include "core/level/LevelLoader.h"
#include "core/level/LevelManager.h"
#include "core/level/MapArrival.h"
#include "core/level/MapType.h"
#include "core/ui/hud/UIGameplay.h"
#include "core/ui/screens/UIManager.h"
#include "core/upload/UploadStore.h"
#include "engine/core/Log.h"
#include "engine/platform/GalleryPicker.h"
#include "engine/render/Jpeg.h"
#include "engine/render/Png.h"
#include "engine/storage/UserFolder.h"
#include "sandbox/models/NextbotFaces.h"
#include "sandbox/spawn/PopupEditor.h"
#include "sandbox/upload/ImageUploadedItem.h"
#include "sandbox/upload/UIUploadImage.h"
#include "sandbox/upload/UploadImage.h"
#include "tests/support/GameFixture.h"

namespace fs = std::filesystem;

namespace {

// Makes a picture of four flat colours, one per quarter, split at w / 2 and h / 2. In a 512 x 384
// picture, pixel (300, 10) has x past 256 and y below 192, so it is green.
eng::Image Quadrants(int w, int h) {
  eng::Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.SetPixel(x, y, y < h / 2 ? (x < w / 2 ? eng::Color(1, 0, 0) : eng::Color(0, 1, 0))
                                   : (x < w / 2 ? eng::Color(0, 0, 1) : eng::Color(1, 1, 0)));
  return img;
}

// Writes the bytes as they are, replacing a file of that name. An empty vector still makes an
// empty file; fwrite is skipped then because data() may be null. The folder has to exist
// beforehand.
void Write(const fs::path& p, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(p.string().c_str(), "wb");
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// Holds the steps the tests share: boot to the spawn menu, open the upload screen, pick a file,
// save under a name. They build on one another in that order. An ASSERT inside a helper ends only
// that helper, though the failure is still recorded for the test.
class UploadFlowTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    pictures_ = fs::path(UserDir()) / "Pictures";
    fs::create_directories(pictures_);
    Write(pictures_ / "photo.jpg", eng::EncodeJpeg(Quadrants(512, 384), 92));
    // Half of a real encoding still begins with the right signature, so the file is recognised as
    // a PNG and fails as damaged, not as an unknown format. The JPEG below is cut the same way.
    std::vector<uint8_t> png = eng::EncodePng(Quadrants(300, 200));
    Write(pictures_ / "truncated.png", std::vector<uint8_t>(png.begin(), png.begin() + long(png.size() / 2)));
    std::vector<uint8_t> jpg = eng::EncodeJpeg(Quadrants(300, 200));
    Write(pictures_ / "truncated.jpg", std::vector<uint8_t>(jpg.begin(), jpg.begin() + long(jpg.size() / 2)));
    const std::string text = "shopping list\n";
    // Plain text under a .png name: the name gets it into the chooser, and the contents get it
    // refused.
    Write(pictures_ / "notes.png", std::vector<uint8_t>(text.begin(), text.end()));
    // This has just 18000 pixels, far fewer than the accepted photo's 196608, so the "too large"
    // refusal must come from the side of 9000 and not from the pixel count.
    Write(pictures_ / "huge.png", eng::EncodePng(eng::Image(9000, 2, eng::Color::White())));
    eng::SetPictureFolderOverride(pictures_.string());
  }
  void TearDown() override {
    // The override is set by a free function and outlives the fixture object, so it is reset
    // before the next test runs.
    eng::SetPictureFolderOverride("");
    GameFixture::TearDown();
  }

  // Boots onto FlatGrass with the spawn menu open.
  void ToSpawnMenu() {
    // Booting is part of this helper, so after GameLoop::Shutdown a second call acts as a restart
    // on the same user folder.
    BootToMainMenu();
    ASSERT_TRUE(MapArrival::StartOnMap(MapType::FlatGrass));
    Frames(10);
    UIGameplay* hud = UIManager::Ins()->Find<UIGameplay>();
    ASSERT_NE(hud, nullptr);
    // The notice is not always up. When it is, it has to be answered before the editor button is
    // tapped.
    if (eng::GameObject* notice = hud->bombNotice.Get(); notice && notice->ActiveInHierarchy()) {
      ASSERT_EQ(Run("tap btnBombNoticeNo\nframes 2\n"), 0) << out_;
    }
    ASSERT_EQ(Run("tap btnEditor\nframes 3\nexpect screens contains PopupEditor\n"), 0) << out_;
  }

  // Each run replaces out_, so the text streamed after a failed assertion belongs to the latest
  // script.
  int Run(const std::string& text) { return RunScript(text, &out_); }
  // Gives null when the screen is not loaded. It also finds a screen that is loaded but not on
  // top, which lets tests read its state while the chooser or the game is in front.
  UIUploadImage* Screen() { return dynamic_cast<UIUploadImage*>(UIManager::Ins()->Loaded("UIUploadImage")); }

  // From the spawn menu: the upload entry, the chooser, a file, its loading.
  void PickFromChooser(const std::string& file) {
    // Expects the upload screen to be open already. The file is tapped by its bare name, and the
    // chooser must be gone one frame later.
    ASSERT_EQ(Run("tap btnUploadImage\nframes 2\nexpect screens contains UIPictureChooser\ntap " + file +
                  "\nframes 1\nexpect screens !contains UIPictureChooser\n"),
              0)
        << out_;
    // While the worker decodes, the screen says so.
  if (Screen()->Picker()->IsLoading()) {
    EXPECT_EQ(Screen()->Picker()->Status(), UploadImage::kLoadingText);
  }
  // Decoding runs on a worker, so the number of frames it takes varies; 600 is a ceiling that
  // keeps a stuck load from hanging the test. The extra frame afterwards lets the screen take up
  // the result.
  for (int i = 0; i < 600 && Screen()->Picker()->IsLoading(); ++i) Frames(1);
    Frames(1);
  }

  void SaveAs(const std::string& name) {
    // The name is quoted in the script so that one with a space, such as My Cat, is typed whole.
    ASSERT_EQ(Run("tap btnSave\nframes 1\ntap inputField\ntype \"" + name + "\"\ntap btnSaveWithName\nframes 1\n"), 0)
        << out_;
    WaitForSave();
  }

  // The picture file is written off the main thread; the record follows once it is on disk.
  void WaitForSave() {
    // A quick write can be finished by now, so the saving text is checked only while the save is
    // still running.
    if (Screen()->IsSaving()) {
      EXPECT_EQ(Screen()->Picker()->Status(), UIUploadImage::kSavingText);
    }
    // Waiting here matters because callers go on to read the record, the card and the menu entry,
    // which appear only after the write.
    ASSERT_EQ(Run("wait-upload 20\n"), 0) << out_;
    ASSERT_FALSE(Screen()->IsSaving());
  }

  void OpenUploadScreen() {
    // The upload entry is the last of the Nextbots grid: scroll the page down to it first.
    ASSERT_EQ(Run("drag 640 600 640 100 0.3\nframes 30\ndrag 640 600 640 100 0.3\nframes 30\ntap ImageUpload\n"
                  "frames 2\nexpect screens contains UIUploadImage\n"),
              0)
        << out_;
  }

  fs::path pictures_;
  std::string out_;
};

}  // namespace

TEST_F(UploadFlowTest, RefusedFilesAndACancelChangeNothingAndAPickedPhotoIsFramed) {
  ToSpawnMenu();
  OpenUploadScreen();
  ASSERT_EQ(Run("tap btnUploadImage\nframes 2\nprint chooser\ntap btnCancel\nframes 1\n"), 0) << out_;
  // All five files are listed, broken ones included, because the chooser goes by file name; the
  // contents are judged after the pick.
  EXPECT_NE(out_.find("chooser: huge.png,notes.png,photo.jpg,truncated.jpg,truncated.png"), std::string::npos) << out_;
  UIUploadImage* screen = Screen();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->Picker()->uploaded) << "a cancel picks nothing";
  struct Case {
    const char* file;
    const char* says;
  };
  // The cases run one after another on the same screen with nothing picked yet, so the preview has
  // to stay hidden after every one of them.
  for (const Case& c : {Case{"truncated.png", "damaged or incomplete"}, Case{"truncated.jpg", "damaged or incomplete"},
                        Case{"notes.png", "not a PNG or JPEG"}, Case{"huge.png", "too large"}}) {
    PickFromChooser(c.file);
    EXPECT_NE(screen->Picker()->Status().find(c.says), std::string::npos) << c.file << ": " << screen->Picker()->Status();
    EXPECT_FALSE(screen->Picker()->uploaded) << c.file << " changed the preview";
    EXPECT_FALSE(screen->previewImage->gameObject()->ActiveSelf()) << c.file;
    EXPECT_TRUE(LogHas("Couldn't load texture from")) << c.file;
  }
  PickFromChooser("photo.jpg");
  EXPECT_EQ(screen->Picker()->Status(), "");
  ASSERT_TRUE(screen->Picker()->uploaded);
  EXPECT_TRUE(screen->previewImage->gameObject()->ActiveSelf());
  // The photo is scaled to a height of 512 with its proportions kept: 512 * 512 / 384 = 682.67,
  // rounded to 683.
  EXPECT_EQ(screen->previewImage->GetComponent<eng::ui::RectTransform>()->sizeDelta, eng::Vec2(683, 512));
  EXPECT_TRUE(LogHas("Permission result: Granted"));
  EXPECT_TRUE(LogHas("Image path: " + (pictures_ / "photo.jpg").string()));
  EXPECT_TRUE(LogHas("Loaded texture size: Width: 512, Height: 384"));
  // Zoomed to 2, a drag of 90 screen pixels to the left moves the picture with the finger:
  // 135 canvas units at this window's 2/3 scale.
  screen->imageSizeSlider->SetValue(2);
  ASSERT_EQ(Run("drag 300 333 210 333 0.3\nframes 2\n"), 0) << out_;
  auto* rt = screen->previewImage->GetComponent<eng::ui::RectTransform>();
  // Twice the 683 x 512 of zoom 1.
  EXPECT_EQ(rt->sizeDelta, eng::Vec2(1366, 1024));
  EXPECT_NEAR(rt->anchoredPosition.x, -135.f, 1.5f);
  // The drag is level, so the picture must not shift vertically.
  EXPECT_NEAR(rt->anchoredPosition.y, 0.f, 0.5f);
  // A bad file after a good one leaves the good one in place.
  PickFromChooser("notes.png");
  EXPECT_TRUE(screen->Picker()->uploaded);
  // 512 is the width of photo.jpg, so the earlier picture is still the one held.
  EXPECT_EQ(screen->Picker()->uploaded->Width(), 512);
  // A picture file that cannot be written stores no record that would name it.
  fs::create_directories(fs::path(UserDir()) / "UpTxt_Blocked.png" / "in the way");
  // A folder with something in it now occupies the name UpTxt_Blocked.png, so the picture file can
  // neither be opened there nor take its place.
  SaveAs("Blocked");
  EXPECT_EQ(screen->Picker()->Status(), "The picture could not be saved.");
  // Both places a record would show up are checked: the list of uploads and the spawn menu.
  ASSERT_EQ(Run("expect uploads == \"\"\nexpect entries Nextbots !contains Uploaded_Blocked\n"), 0) << out_;
}

TEST_F(UploadFlowTest, SavedPictureReturnsAfterARestartAndAPlacedNextbotKeepsItsFace) {
  ToSpawnMenu();
  OpenUploadScreen();
  PickFromChooser("photo.jpg");
  SaveAs("My Cat");
  ASSERT_EQ(Run("expect uploads == \"My Cat\"\nexpect entries Nextbots contains Uploaded_My Cat\n"), 0) << out_;
  EXPECT_TRUE(fs::exists(fs::path(UserDir()) / "UpTxt_My Cat.png"));
  // A record naming a file outside the user folder, written by hand.
  UploadedImageData evil;
  // The path climbs out of the user folder. Storing the record directly goes round the upload
  // screen, so the refusal has to happen when the record is read back.
  evil.texturePath = "../x.png";
  evil.cutSize = 4;
  UploadStore::SaveRecord("Evil", evil);

  GameLoop::Shutdown();
  // The boot helper waits for the main menu's log line, and the first boot's line would still be
  // there. Clearing also limits the refusal count below to the second boot.
  eng::Log::ClearRecent();  // the restart is awaited by its own log lines
  ToSpawnMenu();
  // The refused record stays in the list of uploads, where it can be deleted, but gets no
  // spawn-menu entry.
  ASSERT_EQ(Run("expect uploads == \"My Cat,Evil\"\nexpect entries Nextbots contains Uploaded_My Cat\n"
                "expect entries Nextbots !contains Uploaded_Evil\n"),
            0)
      << out_;
  int refusals = 0;
  // Each matching line adds 1, since the comparison yields a bool.
  for (const auto& line : eng::Log::Recent()) refusals += line.text.find("Refused picture name \"../x.png\"") != std::string::npos;
  EXPECT_EQ(refusals, 1) << "refused and said so once";
  // The upload screen has not been opened since the restart, yet it must already be loaded with
  // its cards filled from the stored records.
  UIUploadImage* screen = Screen();
  ASSERT_NE(screen, nullptr);
  ImageUploadedItem* card = screen->Card("My Cat");
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->Picture()) << "the card shows the stored picture";
  ASSERT_NE(screen->Card("Evil"), nullptr);
  EXPECT_FALSE(screen->Card("Evil")->Picture()) << "no picture for a refused record";

  // Choose the entry, close the menu, fire the spawn gun at the ground.
  ASSERT_EQ(Run("drag 640 600 640 100 0.3\nframes 30\ndrag 640 600 640 100 0.3\nframes 30\n"
                "tap \"Uploaded_My Cat\"\nframes 2\ntap btnClose\nframes 2\nlook 0 40\nframes 2\n"
                "hold btnFire 0.1\nframes 5\nexpect registry == 1\nexpect count CustomNextbot == 1\n"),
            0)
      << out_;
  NextbotCharacter* bot = Scene()->FindObjectOfType<NextbotCharacter>();
  ASSERT_NE(bot, nullptr);
  EXPECT_NEAR(bot->facePixelsPerUnit, 26.67f, 0.01f) << "512 wide";
  const eng::PixelRect placed = bot->_renderer->sprite.Rect();
  // The face is the largest centred square of the 512 x 384 photo: 384 on a side, starting at x =
  // (512 - 384) / 2 = 64.
  EXPECT_EQ(placed.w, 384);
  EXPECT_EQ(placed.x, 64);
  // Kept so that the check after the overwrite can compare it with the picture the bot wears then.
  const eng::ImagePtr placedPicture = bot->_renderer->sprite.Image();

  // Framed again (zoomed) and saved over the same name: one entry, the placed face stays.
  ASSERT_EQ(Run("tap btnEditor\nframes 3\n"), 0) << out_;
  OpenUploadScreen();
  ASSERT_EQ(Run("tap \"Card_My Cat\"\nframes 1\n"), 0) << out_;
  screen->imageSizeSlider->SetValue(2);
  Frames(2);
  // SaveAs does not fit here: the name is taken, so the save has to be confirmed with btnOverwrite
  // before the writing starts.
  ASSERT_EQ(Run("tap btnSave\nframes 1\ntap inputField\ntype \"My Cat\"\ntap btnSaveWithName\nframes 1\n"
                "tap btnOverwrite\nframes 1\n"),
            0)
      << out_;
  WaitForSave();
  ASSERT_EQ(Run("expect uploads == \"My Cat,Evil\"\n"), 0) << out_;
  int entriesNamed = 0;
  // The script's "contains" check would pass with two entries of the same name, so the objects are
  // counted one by one.
  for (SpawnableItem* item : Scene()->FindObjectsOfType<SpawnableItem>())
    entriesNamed += item->gameObject()->Name() == "Uploaded_My Cat";
  EXPECT_EQ(entriesNamed, 1) << "the entry of the name is replaced, not added";
  // At zoom 2 the square covers half as much of the picture each way: 384 / 2 = 192.
  EXPECT_EQ(UploadStore::LoadRecord("My Cat")->cutSize, 192) << "zoom 2 halves the square";
  // The record now says 192 while the bot placed earlier still shows 384, so the overwrite did not
  // reach it.
  EXPECT_EQ(bot->_renderer->sprite.Rect().w, placed.w) << "the placed nextbot keeps its own face";
  EXPECT_EQ(bot->_renderer->sprite.Image(), placedPicture);

  // Deleting removes the card at once; the menu entry stays until the next start.
  ASSERT_EQ(Run("tap \"Card_My Cat\"\nframes 1\ntap btnDelete\nframes 1\nexpect uploads == Evil\n"
                "expect entries Nextbots contains \"Uploaded_My Cat\"\n"),
            0)
      << out_;
  EXPECT_EQ(screen->Card("My Cat"), nullptr);
  EXPECT_TRUE(fs::exists(fs::path(UserDir()) / "UpTxt_My Cat.png")) << "the picture file is never deleted";
}

TEST_F(UploadFlowTest, PresetBringsBackTheCustomNextbotWithItsPictureAndOthersWithTheirTypesFace) {
  ToSpawnMenu();
  OpenUploadScreen();
  PickFromChooser("photo.jpg");
  SaveAs("Pal");
  // Dragging from y 250 down to 660 moves the page back towards its top. OpenUploadScreen left it
  // scrolled down, so this is repeated before NextbotRage01 is tapped.
  const std::string scrollUp = "drag 640 250 640 660 0.3\nframes 30\n";
  // The first btnClose leaves the upload screen and the second closes the spawn menu, so the shot
  // reaches the ground. The view is turned before the second shot.
  ASSERT_EQ(Run("tap btnClose\nframes 2\ntap \"Uploaded_Pal\"\nframes 2\ntap btnClose\nframes 2\nlook 0 40\nframes 2\n"
                "hold btnFire 0.1\nframes 3\ntap btnEditor\nframes 3\n" +
                scrollUp + scrollUp + scrollUp +
                "tap NextbotRage01\nframes 2\ntap btnClose\nframes 2\nlook 40 0\nframes 2\nhold btnFire 0.1\n"
                "frames 3\nexpect count CustomNextbot == 1\nexpect count NextbotRage01 == 1\n"),
            0)
      << out_;
  LevelLoader* loader = LevelManager::Ins()->Loader();
  ASSERT_TRUE(loader->SavePreset("Bots").ok);
  // Loading must rebuild both bots from the preset alone, so they are looked up again below
  // instead of through older pointers.
  ASSERT_TRUE(loader->LoadPreset("Bots").ok);
  Frames(2);
  int custom = 0, rage = 0;
  for (NextbotCharacter* bot : Scene()->FindObjectsOfType<NextbotCharacter>()) {
    // Dead or inactive bots can still be found in the scene, so they are left out of the counts.
    if (bot->IsDead() || !bot->gameObject()->ActiveInHierarchy()) continue;
    if (bot->Type() == SpawnItemType::CustomNextbot) {
      ++custom;
      // This has to stop the test when there is no upload data, because the next line dereferences
      // it.
      ASSERT_TRUE(bot->UploadImageData());
      EXPECT_EQ(bot->UploadImageData()->texturePath, "UpTxt_Pal.png");
      EXPECT_EQ(bot->_renderer->sprite.Rect().w, 384) << "the saved square";
      EXPECT_NEAR(bot->facePixelsPerUnit, 26.67f, 0.01f);
    } else if (bot->Type() == SpawnItemType::NextbotRage01) {
      ++rage;
      EXPECT_EQ(bot->FacePicture(), NextbotFace(NextbotType::NextbotRage01)) << "its type's face, not the template's";
      // The custom bot's upload data must not leak into a bot of an ordinary type.
      EXPECT_FALSE(bot->UploadImageData());
    }
  }
  EXPECT_EQ(custom, 1);
  EXPECT_EQ(rage, 1);
}
