# pb_engine_module(NAME SOURCES... DEPS ...): a static library engine_NAME from the module's
# sources, with the repository root on the include path ("engine/core/Scene.h").
function(pb_engine_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(engine_${name} STATIC ${ARG_SOURCES})
  target_include_directories(engine_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(engine_${name} PUBLIC ${ARG_DEPS})
  pb_use_pch(engine_${name})
endfunction()

# pb_test(NAME SOURCES... DEPS ...): a GoogleTest program registered with CTest.
function(pb_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT PB_BUILD_TESTS)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  pb_use_pch(${name})
  target_compile_definitions(${name} PRIVATE PB_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
