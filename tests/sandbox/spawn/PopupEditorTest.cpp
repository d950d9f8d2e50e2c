// The spawn menu: tabs and entries in catalogue order, the choice paths and their events, the
// image-upload entry kept last, and the stat editor's sliders.
#include "SpawnWorld.h"
#include "core/game/NextbotSpawnData.h"
#include "core/types/SyringeType.h"
#include "core/types/WeaponType.h"
#include "core/ui/screens/UIManager.h"
#include "engine/core/EnumTable.h"
#include "sandbox/spawn/PopupEditor.h"
#include "sandbox/spawn/UIEditorStat.h"

// Checks the spawn menu and the stat editor against the real catalogue and figures. PopupEditor
// fills its tabs from the catalogue, and pressing an entry posts events that tell the rest of the
// game which weapon, template, nextbot or syringe to use; the tests record these events and
// compare their payloads with the entry. Tabs other than Nextbots are filled when first selected,
// so a test has to select a tab before reading its entries. The stat editor works on the live
// figures in DataManager and saves them when it closes.
class PopupEditorTest : public SpawnWorld {
 protected:
  PopupEditor* Popup() { return UIManager::Create(S())->PreloadUI<PopupEditor>(); }
  const SpawnItemData& Catalogue() { return DataManager::Ins()->SpawnItemData(); }
  SpawnableItem* Entry(PopupEditor& p, SpawnItemCategory c, SpawnItemType t) {
    for (SpawnableItem* i : p.Items(c))
      if (i->_type == t) return i;
    return nullptr;
  }
};

TEST_F(PopupEditorTest, ListsEveryCategoryAndEntryInAuthoredOrder) {
  PopupEditor* p = Popup();
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->tabControl.Get(), nullptr);
  ASSERT_EQ(p->tabControl.Get()->tabButtons.size(), eng::EnumCount<SpawnItemCategory>());
  EXPECT_FALSE(p->Items(SpawnItemCategory::Nextbots).empty()) << "the Nextbots tab is built at preload";
  EXPECT_TRUE(p->Items(SpawnItemCategory::Enemies).empty()) << "other tabs wait until shown";
  size_t total = 0;
  for (const auto& e : eng::EnumEntries<SpawnItemCategory>()) {
    TabContent* tab = p->Tab(e.value);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->gameObject()->Name(), eng::EnumName(e.value)) << "tappable by category label";
    // Selecting the tab is what builds its entries; without this the list read below would be
    // empty for the tabs not built at preload.
    p->tabControl.Get()->SelectTab(int(e.value));
    const SpawnItemMap* map = Catalogue().GetSpawnItemMap(e.value);
    ASSERT_NE(map, nullptr);
    std::vector<SpawnItemType> expected;
    // CustomNextbot is in the catalogue but has no entry of its own in a fresh menu, since such
    // entries come from uploads.
    for (const auto& [type, stat] : *map)
      if (type != SpawnItemType::CustomNextbot) expected.push_back(type);
    std::vector<SpawnItemType> shown;
    // Walks the children of the tab's content, not Items, so the order tested is the one on
    // screen. Children without a SpawnableItem are passed over.
    for (eng::Transform* ch : tab->ItemParentContent()->Children())
      if (auto* item = ch->gameObject()->GetComponent<SpawnableItem>()) {
        shown.push_back(item->_type);
        EXPECT_EQ(ch->gameObject()->Name(), eng::EnumName(item->_type));
      }
    // The upload entry goes last; the rest keep the authored order.
    auto it = std::find(expected.begin(), expected.end(), SpawnItemType::ImageUpload);
    // Rotating by one from the upload entry moves it to the end and keeps the others in order: A,
    // Upload, B, C becomes A, B, C, Upload.
    if (it != expected.end()) std::rotate(it, it + 1, expected.end());
    EXPECT_EQ(shown, expected) << eng::EnumName(e.value);
    total += shown.size();
  }
  EXPECT_GE(total, 200u);
}

TEST_F(PopupEditorTest, ChoicesPostTheirEventsAndMoveTheSelection) {
  PopupEditor* p = Popup();
  // Opens every tab once so that all entries exist before one of each kind is looked for.
  for (const auto& e : eng::EnumEntries<SpawnItemCategory>()) p->tabControl.Get()->SelectTab(int(e.value));
  // The recorders are set up before the first press. Their lists live in a std::map, whose
  // elements do not move when others are added, so these references stay valid.
  auto& items = Record(EventID::OnChangeSpawnItem);
  auto& weapons = Record(EventID::OnChangeWeapon);
  auto& nextbots = Record(EventID::OnChangeSpawnNextbot);
  auto& syringes = Record(EventID::OnChangeSyringeType);
  auto& tints = Record(EventID::OnChangeToolGunImage);

  // One entry of every kind that the catalogue has, chosen in turn.
  std::map<SpawnItemSpecialize, SpawnableItem*> byKind;
  std::map<SpawnableItem*, SpawnItemCategory> tabOf;
  for (const auto& e : eng::EnumEntries<SpawnItemCategory>())
    for (SpawnableItem* i : p->Items(e.value))
      if (!byKind.count(i->_specialize)) {
        // Only the first entry of a kind is kept, together with its tab, which has to be open
        // again when the entry is pressed.
        byKind[i->_specialize] = i;
        tabOf[i] = e.value;
      }
  // Kinds missing from the catalogue are skipped in the loop below, so these three are required
  // here to keep the test from passing with nothing pressed.
  ASSERT_TRUE(byKind.count(SpawnItemSpecialize::Spawnable));
  ASSERT_TRUE(byKind.count(SpawnItemSpecialize::ToolGun));
  ASSERT_TRUE(byKind.count(SpawnItemSpecialize::Nextbot));

  struct Case {
    SpawnItemSpecialize kind;
    // An empty value means that the choice must leave the held weapon alone, as for the image
    // upload.
    std::optional<WeaponType> weapon;
    // Whether the choice posts a template, nextbot data and a syringe type. A nextbot posts both
    // of the first two, since it is spawned from a template and also needs its own data.
    bool item, nextbot, syringe;
  } cases[] = {
      {SpawnItemSpecialize::Spawnable, WeaponType::SpawnGun, true, false, false},
      {SpawnItemSpecialize::ToolGun, WeaponType::ToolGun, false, false, true},
      {SpawnItemSpecialize::FlameThrower, WeaponType::FlameThrower, false, false, false},
      {SpawnItemSpecialize::WaterGun, WeaponType::WaterGun, false, false, false},
      {SpawnItemSpecialize::Nextbot, WeaponType::SpawnGun, true, true, false},
      {SpawnItemSpecialize::PortalGun, WeaponType::PortalGun, false, false, false},
      {SpawnItemSpecialize::ImageUpload, std::nullopt, false, false, false},
      {SpawnItemSpecialize::BalloonGun, WeaponType::BalloonGun, false, false, false},
      {SpawnItemSpecialize::WormThumper, WeaponType::WormThumper, false, false, false},
  };
  for (const Case& c : cases) {
    if (!byKind.count(c.kind)) continue;
    SpawnableItem* entry = byKind[c.kind];
    // The lists keep growing between presses, so they are emptied to let the counts below speak
    // for this entry alone.
    items.clear(), weapons.clear(), nextbots.clear(), syringes.clear(), tints.clear();
    // The flag is cleared so that every entry is pressed in the same state, whatever the catalogue
    // gave it.
    entry->isAds = false;
    // A player can only press entries of the open tab.
    p->tabControl.Get()->SelectTab(int(tabOf[entry]));
    ASSERT_NE(entry->btn.Get(), nullptr) << eng::EnumName(entry->_type);
    entry->btn.Get()->onClick.Invoke();
    SCOPED_TRACE(eng::EnumName(entry->_type));
    ASSERT_EQ(weapons.size(), c.weapon ? 1u : 0u);
    if (c.weapon) {
      // any_cast throws unless the payload has exactly this type, so the type posted is tested
      // along with the value. The size check above has to come first, because it guards the index.
      EXPECT_EQ(std::any_cast<WeaponType>(weapons[0]), *c.weapon);
    }
    ASSERT_EQ(items.size(), c.item ? 1u : 0u);
    if (c.item) {
      EXPECT_EQ(std::any_cast<const eng::Template*>(items[0]), entry->spawnTemplate);
    }
    ASSERT_EQ(nextbots.size(), c.nextbot ? 1u : 0u);
    if (c.nextbot) {
      auto data = std::any_cast<NextbotSpawnData>(nextbots[0]);
      // The two enums are different types that share their numbers for nextbots, hence the
      // comparison as integers.
      EXPECT_EQ(int(data.type), int(entry->_type));
      EXPECT_FALSE(data.uploadImageData);
    }
    ASSERT_EQ(syringes.size(), c.syringe ? 1u : 0u);
    if (c.syringe) {
      EXPECT_EQ(eng::EnumName(std::any_cast<SyringeType>(syringes[0])), entry->_name);
      EXPECT_EQ(std::any_cast<eng::Color>(tints[0]), entry->_color);
    }
    // Exactly the chosen entry shows its frame.
    int framed = 0;
    // The bool adds 0 or 1, and the sum runs over every tab, so a frame left on an entry chosen
    // earlier in another tab would raise it to 2.
    for (const auto& e : eng::EnumEntries<SpawnItemCategory>())
      for (SpawnableItem* i : p->Items(e.value)) framed += i->IsSelectedShown();
    EXPECT_EQ(framed, 1);
    EXPECT_TRUE(entry->IsSelectedShown());
  }
}

TEST_F(PopupEditorTest, UploadedNextbotsStayBeforeTheUploadEntry) {
  PopupEditor* p = Popup();
  auto& items = Record(EventID::OnChangeSpawnItem);
  auto& weapons = Record(EventID::OnChangeWeapon);
  auto& nextbots = Record(EventID::OnChangeSpawnNextbot);
  UploadedImageData data;
  data.texturePath = "UpTxt_cat.png";
  SpawnableItem* custom = p->AddUploadedNextbot(nullptr, data);
  ASSERT_NE(custom, nullptr);
  // A second upload with the same data checks that the upload entry is still last after repeated
  // additions.
  p->AddUploadedNextbot(nullptr, data);
  TabContent* tab = p->Tab(SpawnItemCategory::Nextbots);
  auto& children = tab->ItemParentContent()->Children();
  ASSERT_NE(p->specialItem.Get(), nullptr);
  EXPECT_EQ(children.back(), &p->specialItem.Get()->transform());
  EXPECT_FALSE(custom->textBar.Get()->ActiveSelf()) << "no name strip";
  custom->btn.Get()->onClick.Invoke();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(std::any_cast<const eng::Template*>(items[0]), p->nextbotTemplate);
  ASSERT_EQ(nextbots.size(), 1u);
  auto spawn = std::any_cast<NextbotSpawnData>(nextbots[0]);
  // An uploaded nextbot has the shared custom type; the image path carried in the payload is what
  // tells one from another.
  EXPECT_EQ(spawn.type, NextbotType::CustomNextbot);
  ASSERT_TRUE(spawn.uploadImageData);
  EXPECT_EQ(spawn.uploadImageData->texturePath, "UpTxt_cat.png");
  EXPECT_TRUE(weapons.empty()) << "the held weapon stays";
}

TEST_F(PopupEditorTest, StatEditorKeepsFiguresOnOpenAndWritesThemOnClose) {
  DataManager* dm = DataManager::Ins();
  // The first figure is read through begin() below, which needs a map that is not empty.
  ASSERT_FALSE(dm->CharacterStatMap().Empty());
  // A figure above any usual slider range must survive the opening.
  SpawnItemType first = dm->CharacterStatMap().begin()->first;
  dm->OnChangeCharacterStat(first, {98765, 4321});
  std::map<SpawnItemType, CharacterStat> before;
  // Copies the figures by value, because the map hands out pointers to live ones that the editor
  // could change.
  for (const auto& [type, stat] : dm->CharacterStatMap()) before[type] = *stat;
  UIEditorStat* editor = UIManager::Create(S())->OpenUI<UIEditorStat>();
  ASSERT_NE(editor, nullptr);
  ASSERT_FALSE(editor->statItems.empty());
  // Opening sets up the sliders, and a slider that clamped its value and reported it back would
  // overwrite 98765 with its maximum. Every figure is compared, not just the large one.
  for (const auto& [type, stat] : dm->CharacterStatMap()) {
    EXPECT_EQ(stat->hp, before[type].hp) << eng::EnumName(type);
    EXPECT_EQ(stat->atk, before[type].atk) << eng::EnumName(type);
  }
  EditorStatItem* row = editor->statItems.front().Get();
  // The slider gives a fraction and the figure is whole: 57.9 is cut to 57, not rounded to 58.
  row->OnHpChanged(57.9f);
  EXPECT_EQ(dm->GetCharacterStat(row->spawnItemType)->hp, 57);
  editor->CloseDirectly();
  // Reads the stored data back instead of asking DataManager, whose live figure had already
  // changed before the close.
  auto saved = eng::SaveStore::Load(DataManager::kCharacterDataKey);
  ASSERT_TRUE(saved);
  EXPECT_NE(saved->dump().find("57"), std::string::npos);
}
