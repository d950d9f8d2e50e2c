#pragma once
// The settings screen: look sensitivity, sound and music switches, the bomb-impact switch, the
// physics gun's beam colour, the version, and (during play) the button back to the main menu.
#include "core/ui/screens/UICanvas.h"

#include "core/ui/widgets/ReadColorOnClick.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class UISetting : public UICanvas {
 public:
  eng::Handle<eng::ui::Button> btnClose;
  /// Look sensitivity, 0 to 1.
  eng::Handle<eng::ui::Slider> sensitivitySlider;
  eng::Handle<eng::ui::Button> btnMenu;
  /// Opens the testers' debug log.
  eng::Handle<eng::ui::Button> btnDebugLog;
  /// Sound and music on/off switches.
  eng::Handle<eng::ui::Toggle> btnVolume, btnMusic;
  /// Whether bomb blasts push the player.
  eng::Handle<eng::ui::Toggle> btnBombImpact;
  eng::Handle<eng::ui::Text> versionText;
  /// The physics gun's beam-colour chart.
  eng::Handle<ReadColorOnClick> colorPicker;

  /// Binds the widgets and applies the stored sound and music choices (each switch's action
  /// runs, storing it again with a click).
  void Awake() override;
  /// Hidden, with the slider at the stored sensitivity (posted as OnChangeSensitivity).
  void Preload() override;
  /// Shown in front; the menu button only outside the main menu.
  void Open() override;
  /// The bomb-impact switch shows the stored value each time the screen shows.
  void OnEnable() override;

 private:
  void OnClose();
  void OnMenu();
  void OnDebugLog();
  void OnSlider(float value);
  void OnVolume(bool on);
  void OnMusic(bool on);
  void OnBombImpact(bool on);
};
