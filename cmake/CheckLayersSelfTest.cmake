# Proves CheckLayers.cmake fails where it should: plants faults in fresh copies of engine/ and
# game/ and their order files inside WORK_DIR (in the build tree) and expects the check to name each file,
# line and arrow. The unplanted copy must pass first, so a failure is the planted one's.
#   cmake -DSOURCE_DIR=<repo> -DWORK_DIR=<build>/layering-self-test -P CheckLayersSelfTest.cmake
cmake_minimum_required(VERSION 3.25)
set(checker "${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/cmake/layers")
foreach(root engine game)
  file(COPY "${SOURCE_DIR}/${root}" DESTINATION "${WORK_DIR}")
  file(COPY "${SOURCE_DIR}/cmake/layers/${root}.txt" DESTINATION "${WORK_DIR}/cmake/layers")
endforeach()

function(run_check root out_rc out_text)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK_DIR} -DROOT=${root} -DORDER=${WORK_DIR}/cmake/layers/${root}.txt
            -P ${checker}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # CMake wraps long messages; join them back to compare whole lines.
  string(REGEX REPLACE "[ \t]*\n[ \t]*" " " text "${out} ${err}")
  set(${out_rc} ${rc} PARENT_SCOPE)
  set(${out_text} "${text}" PARENT_SCOPE)
endfunction()

foreach(root engine game)
  run_check(${root} rc text)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the unplanted copy of ${root}/ should pass the check:\n${text}")
  endif()
endforeach()

# Each case: a planted file (path | content) and the report it must produce.
set(cases
  "engine/render/Planted.cpp|// planted\n#include \"engine/render/Renderer.h\"\n#include \"engine/ui/Canvas.h\"\n|engine/render/Planted.cpp:3 includes engine/ui/Canvas.h: render is below ui"
  "engine/scene/Planted.h|#pragma once\n#include <vector>\n\n#include \"game/core/GameManager.h\"\n|engine/scene/Planted.h:4 includes game/core/GameManager.h: engine never includes game/"
  "engine/platform/Planted.cpp|#include \"../app/App.h\"\n|engine/platform/Planted.cpp:1 includes engine/app/App.h: platform is below app"
  "engine/extra/Planted.h|#pragma once\n|engine/extra is not listed in cmake/layers/engine.txt"
  "game/data/Planted.cpp|// planted\n#include \"game/boot/GameManager.h\"\n|game/data/Planted.cpp:2 includes game/boot/GameManager.h: data is below boot"
  "game/ui/Planted.h|#pragma once\n#include \"game/title/Window_Start.h\"\n|game/ui/Planted.h:2 includes game/title/Window_Start.h: ui is below title")
set(failed "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 body)
  list(GET parts 2 expected)
  string(REGEX REPLACE "/.*$" "" root "${file}")
  string(REPLACE "\\n" "\n" body "${body}")
  string(REPLACE "\\\"" "\"" body "${body}")
  file(WRITE "${WORK_DIR}/${file}" "${body}")
  run_check(${root} rc text)
  file(REMOVE "${WORK_DIR}/${file}")
  get_filename_component(dir "${WORK_DIR}/${file}" DIRECTORY)
  file(GLOB left "${dir}/*")
  if(NOT left)
    file(REMOVE_RECURSE "${dir}")
  endif()
  string(FIND "${text}" "${expected}" at)
  if(rc EQUAL 0 OR at EQUAL -1)
    list(APPEND failed "planted ${file}: expected a failure naming '${expected}', got (exit ${rc}): ${text}")
  else()
    message(STATUS "refused as expected: ${expected}")
  endif()
endforeach()
if(failed)
  list(JOIN failed "\n" text)
  message(FATAL_ERROR "${text}")
endif()
