# Runs the launches of one multi-launch script test in order, each a separate process of the
# game on one data folder; only the first starts it empty. Stops at the first failing launch.
# Screenshots with relative paths land in OUTPUT_DIR.
# -DKEYHOLE=exe -DDATA_DIR=dir -DOUTPUT_DIR=dir -DSCRIPTS=a.1.ks|a.2.ks|...
string(REPLACE "|" ";" scripts "${SCRIPTS}")
set(launch 0)
foreach(script ${scripts})
  math(EXPR launch "${launch} + 1")
  file(STRINGS ${script} first_line LIMIT_COUNT 1)
  set(flags "")
  if(first_line MATCHES "^# flags: (.*)$")
    separate_arguments(flags UNIX_COMMAND "${CMAKE_MATCH_1}")
  endif()
  set(fresh "")
  if(launch EQUAL 1)
    set(fresh --fresh-data)
  endif()
  message(STATUS "launch ${launch}: ${script}")
  execute_process(
    COMMAND ${KEYHOLE} --headless --data-dir ${DATA_DIR} ${fresh} ${flags} --output-dir ${OUTPUT_DIR} --script ${script}
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "launch ${launch} (${script}) failed: ${rc}")
  endif()
endforeach()
