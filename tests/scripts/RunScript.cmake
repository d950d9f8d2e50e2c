# Runs the game binary on one scripted run in a fresh user folder; fails unless the exit status
# is the expected one. Arguments: -DGAME= -DSCRIPT= -DWORK= [-DEXPECT=0] [-DEXTRA=args]
# A script whose first line is "# args: …" runs with those command-line options too.
if(NOT DEFINED EXPECT)
  set(EXPECT 0)
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(SCRIPT)
  file(STRINGS ${SCRIPT} first_line LIMIT_COUNT 1)
  if(first_line MATCHES "^# args: (.*)$")
    set(EXTRA "${EXTRA} ${CMAKE_MATCH_1}")
  endif()
endif()
separate_arguments(extra UNIX_COMMAND "${EXTRA}")
if(SCRIPT)
  set(script_args --script ${SCRIPT})
endif()
execute_process(COMMAND ${GAME} --headless ${script_args} --user-dir ${WORK} ${extra}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT rc EQUAL ${EXPECT})
  message(FATAL_ERROR "exit status ${rc}, expected ${EXPECT}\n${err}")
endif()
