#pragma once
// The end of a prop-hunt game: the win and the lose screen, each with play again and menu.
#include "core/ui/screens/UICanvas.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

class UIPropHuntResult : public UICanvas {
 public:
  eng::Handle<eng::ui::Button> btnPlayAgain, btnMenu;
  eng::Handle<eng::GameObject> mainPanel;

  void Awake() override;
  /// Pauses the gameplay countdown; the lose screen also grows its panel in and hides the
  /// on-foot controls.
  void Open() override;

 protected:
  virtual bool IsLose() const = 0;

 private:
  void OnPlayAgain();
  void OnMenu();
};

class UIWinPropHunt : public UIPropHuntResult {
 protected:
  bool IsLose() const override { return false; }
};

class UILosePropHunt : public UIPropHuntResult {
 protected:
  bool IsLose() const override { return true; }
};

/// A game's side choice: hunt (the default each time it opens) or prop, then play.
class PopupSelectSidePropHunt : public UICanvas {
 public:
  eng::Handle<eng::ui::Button> btnPropSide, btnHuntSide, btnBack, btnPlay;
  eng::Handle<eng::GameObject> huntHighlight, propHighlight;
  bool isHuntSide = true;

  void Awake() override;
  void Open() override;
  void BackKey() override { OnBack(); }

 private:
  void Select(bool hunt);
  void OnPropSide();
  void OnHuntSide();
  void OnBack();
  void OnPlay();
};

/// The one-page tutorial before a hunt-side game; closing it opens the HUD.
class PopupTutPropHunt : public UICanvas {
 public:
  eng::Handle<eng::ui::Button> btnClose;
  eng::Handle<eng::GameObject> panel;

  void Awake() override;
  void Open() override;

 private:
  void OnClose();
};
