#pragma once
// The sandbox's start-up registrations that the composition root calls.

/// Lets the screens open the sandbox's own screens by name (the main menu's character editor).
void RegisterSandboxScreens();
