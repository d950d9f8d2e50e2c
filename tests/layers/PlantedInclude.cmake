# Shows the include check catching a forbidden include: copies core/ and engine/ into WORK,
# checks the clean copy passes, then plants a core/ file including "sandbox/..." and an engine/
# file including "core/..." and requires the check to fail naming both files and lines.
# Arguments: -DPYTHON= -DCHECK= -DSOURCE= -DWORK=
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/docs)
file(COPY ${SOURCE}/core ${SOURCE}/engine DESTINATION ${WORK})
file(COPY ${SOURCE}/docs/architecture.md DESTINATION ${WORK}/docs)

execute_process(COMMAND ${PYTHON} ${CHECK} --root ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the clean copy should pass the check (status ${rc}):\n${out}")
endif()

# Plants one include at the end of a file; sets <var> to "file:line" of the planted line.
function(plant rel include var)
  file(READ ${WORK}/${rel} text)
  string(REGEX MATCH "\n$" ends "${text}")
  if(NOT ends)
    file(APPEND ${WORK}/${rel} "\n")
    string(APPEND text "\n")
  endif()
  string(REGEX MATCHALL "\n" newlines "${text}")
  list(LENGTH newlines n)
  file(APPEND ${WORK}/${rel} "#include \"${include}\"\n")
  math(EXPR at "${n} + 1")
  set(${var} "${rel}:${at}" PARENT_SCOPE)
endfunction()
plant(core/game/GameManager.h sandbox/spawn/PopupEditor.h core_at)
plant(engine/core/Log.h core/game/Singleton.h engine_at)

execute_process(COMMAND ${PYTHON} ${CHECK} --root ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out)
message("${out}")
if(rc EQUAL 0)
  message(FATAL_ERROR "the check passed a core/ file including sandbox/")
endif()
foreach(expect "${core_at}: includes \"sandbox/spawn/PopupEditor.h\": core/ includes only engine/ and core/"
               "${engine_at}: includes \"core/game/Singleton.h\": engine/ includes only engine/")
  string(FIND "${out}" "${expect}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the check did not report: ${expect}")
  endif()
endforeach()
