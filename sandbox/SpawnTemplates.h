#pragma once
// Templates of the placeable kinds. Every catalogue entry names a template; each such template
// is built by the steps subsystems register at start-up (core/data/SpawnBuildSteps.h), before
// RegisterSpawnTemplates runs.
#include "core/data/SpawnBuildSteps.h"

/// Creates one eng::Template per template name of the catalogue that has none yet (steps are
/// looked up when a template is instantiated, so steps registered later still apply). Entries
/// that share a template name (all nextbots share one) share the template; its data records the
/// first entry's category and type. Returns the number of templates made.
int RegisterSpawnTemplates();
