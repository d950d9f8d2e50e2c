# Finds the Debian packages the game builds on and wraps the ones without CMake configs
# into imported targets, so modules link them by name.
find_package(PkgConfig REQUIRED)

pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
add_library(pb::bullet ALIAS PkgConfig::BULLET)

pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# stb is included as a system header: its implementation warns under -Wextra.
add_library(pb_stb INTERFACE)
target_include_directories(pb_stb SYSTEM INTERFACE ${STB_INCLUDE_DIRS})
target_link_libraries(pb_stb INTERFACE ${STB_LINK_LIBRARIES})
add_library(pb::stb ALIAS pb_stb)

pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
add_library(pb::epoxy ALIAS PkgConfig::EPOXY)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  find_library(RECAST_${lib}_LIB ${lib} REQUIRED)
endforeach()
add_library(pb_recast INTERFACE)
target_include_directories(pb_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(pb_recast INTERFACE ${RECAST_DetourCrowd_LIB} ${RECAST_DetourTileCache_LIB}
  ${RECAST_Detour_LIB} ${RECAST_Recast_LIB})
add_library(pb::recast ALIAS pb_recast)

find_package(SDL2 REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS EGL)
find_package(glm REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(PNG REQUIRED)
# libjpeg-turbo (Debian libjpeg62-turbo-dev): gallery pictures are mostly JPEG.
find_package(JPEG REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest)
find_package(benchmark)
