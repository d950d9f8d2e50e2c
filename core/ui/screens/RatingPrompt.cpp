/*
 * Tests the win count, the stored rating and the screen's registration in turn, and returns true
 * only if OpenUI gave back a screen.
 */
#include "core/ui/screens/RatingPrompt.h"

#include "core/ui/screens/ScreenNames.h"
#include "core/ui/screens/UIManager.h"
#include "engine/storage/StoredSettings.h"

bool RatingPrompt::AfterWin(int winCount) {
  if (winCount <= 0 || winCount % 5 != 0) return false;
  if (eng::StoredSettings::GetInt("RateGame", 0) != 0) return false;
  UIManager* ui = UIManager::Ins();
  if (!ui || !UIManager::IsScreenRegistered(kRatingScreen)) return false;
  return ui->OpenUI(kRatingScreen) != nullptr;
}
