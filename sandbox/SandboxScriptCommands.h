#pragma once
// Scripted runs: commands and queries about placed objects and the physics gun.
//   mark LABEL      remembers where the first live object placed from LABEL is now, and its turn
//   moved LABEL     its distance from the marked place (world units)
//   turned LABEL    the angle between its turn now and the marked one (degrees)
//   position LABEL  its position (x,y,z)
//   distance LABEL  its distance from the active player body
//   spawngun.color  the spawn gun's beam colour as 0-255 "r,g,b"
//   held          the name of the object the physics gun holds, or none
void RegisterSandboxScriptCommands();
