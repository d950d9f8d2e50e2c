#pragma once
// After a mode's win: every fifth win of the whole game asks for a rating, until the player
// has rated (the stored setting "RateGame" is 1 from then on).
namespace RatingPrompt {
/// Opens the rating popup when `winCount` is a multiple of 5 and the player has not rated.
/// True when it opened.
bool AfterWin(int winCount);
}  // namespace RatingPrompt
