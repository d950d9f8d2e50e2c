#pragma once
// The two ways out of a finished or lost backroom round, shared by the dead and win screens:
// back to the main menu, or the round again from the pre-round count.
namespace BackroomEnd {
/// The main menu opens, the backroom HUD closes, the round and the map are cleared, state
/// MainMenu.
void ToMenu();
/// The map is reset (the body back at spawn point 0), the round cleared, state
/// BackroomPrepare, and the HUD opened again (its pre-round count starts).
void Restart();
}  // namespace BackroomEnd
