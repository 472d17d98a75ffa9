# A flag named in code goes through its class's declaration: the declared name compiles, a
# misspelt one is a compile error naming the reason.
# cmake -DCXX=... -DSOURCE_DIR=... -P check_flag_spelling.cmake
set(probe ${SOURCE_DIR}/tests/content/flag_spelling.cpp.in)
foreach(case declared misspelt)
  if(case STREQUAL declared)
    set(name OpenM1Door)
  else()
    set(name OpenM1Dor)
  endif()
  execute_process(
    COMMAND ${CXX} -std=c++20 -fsyntax-only -I${SOURCE_DIR} "-DFLAG_NAME=\"${name}\"" -x c++ ${probe}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(case STREQUAL declared AND NOT rc EQUAL 0)
    message(FATAL_ERROR "the declared flag does not compile:\n${out}")
  endif()
  if(case STREQUAL misspelt)
    if(rc EQUAL 0)
      message(FATAL_ERROR "a misspelt flag compiled")
    endif()
    if(NOT out MATCHES "not a flag this class declares")
      message(FATAL_ERROR "a misspelt flag failed for another reason:\n${out}")
    endif()
    message(STATUS "a misspelt flag does not compile, as it should")
  endif()
endforeach()
