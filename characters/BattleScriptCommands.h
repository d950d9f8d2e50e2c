#pragma once
// Scripted-run queries of the battle: "allies", "enemies", "neutrals" (list sizes) and
// "count LABEL" (live placed objects of a catalogue entry).
void RegisterBattleScriptCommands();
