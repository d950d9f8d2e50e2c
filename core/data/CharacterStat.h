#pragma once
// One character's editable figures. Characters hold the shared record from DataManager, so the
// stat editor's changes reach them at once.

struct CharacterStat {
  /// Hit points.
  int hp = 100;
  /// Damage of its attack.
  int atk = 10;
};
