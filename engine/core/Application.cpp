/*
 * Reports the program's version text, falling back to "0.0.0" when PB_VERSION is not defined at
 * compile time.
 */
#include "engine/core/Application.h"

namespace eng {
std::string Application::Version() {
#ifdef PB_VERSION
  return PB_VERSION;
#else
  return "0.0.0";
#endif
}
}  // namespace eng
