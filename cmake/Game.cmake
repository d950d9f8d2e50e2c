# The game library: every .cpp under the game's subsystem folders. New files are picked up
# at the next build (CONFIGURE_DEPENDS), so adding a behaviour needs no CMake edit.
set(PB_GAME_DIRS core sandbox characters player vehicles backroom prophunt services game)
set(PB_GAME_SOURCES)
foreach(dir ${PB_GAME_DIRS})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  list(APPEND PB_GAME_SOURCES ${_srcs})
endforeach()

# Work in progress can be left out of a local build: -DPB_GAME_SKIP="player;core/ui/screens"
# drops those folders (and their tests under tests/).
set(PB_GAME_SKIP "" CACHE STRING "Game folders to leave out of this build (work in progress)")
foreach(skip ${PB_GAME_SKIP})
  list(FILTER PB_GAME_SOURCES EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${skip}/")
endforeach()

add_library(physbox_game STATIC ${PB_GAME_SOURCES})
pb_use_pch(physbox_game)
target_include_directories(physbox_game PUBLIC ${PROJECT_SOURCE_DIR})
set(PB_ENGINE_LIBS)
foreach(mod core storage platform render physics nav ui input audio tween fx anim)
  if(TARGET engine_${mod})
    list(APPEND PB_ENGINE_LIBS engine_${mod})
  endif()
endforeach()
target_link_libraries(physbox_game PUBLIC ${PB_ENGINE_LIBS})
target_compile_definitions(physbox_game PUBLIC PB_VERSION="${PROJECT_VERSION}")
