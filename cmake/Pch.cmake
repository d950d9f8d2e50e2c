# Precompiled headers: the JSON library, the maths library and the standard headers nearly
# every file of the game and the engine reads are parsed once per target instead of once per
# file, which roughly halves a clean build on two cores (CI builds the tree twice).
set(PB_PCH_HEADERS
  <algorithm> <any> <array> <functional> <map> <memory> <optional> <string> <string_view>
  <unordered_map> <vector>
  <nlohmann/json.hpp>
  "${PROJECT_SOURCE_DIR}/engine/core/Math.h")
option(PB_USE_PCH "Build with precompiled headers" ON)
function(pb_use_pch target)
  if(PB_USE_PCH)
    target_precompile_headers(${target} PRIVATE ${PB_PCH_HEADERS})
  endif()
endfunction()
