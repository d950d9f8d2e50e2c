#pragma once
// Gives every template that syringe darts affect (armed characters, nextbots, zombies,
// animals) its SyringeHandler.

/// Registers the syringe handler as a behaviour step of those categories. Call at start-up,
/// before the templates are made.
void RegisterSyringeBehaviours();
