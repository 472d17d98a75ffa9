# Installs the build into a folder of the build tree (as a package would lay it out) and starts
# the installed binary headless from another folder: it must find its content by itself.
# -DBUILD_DIR=dir -DROOT=dir
file(REMOVE_RECURSE ${ROOT})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${ROOT} ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
foreach(f usr/bin/keyhole usr/share/keyhole/StreamingAssets usr/share/applications/com.keyhole.Keyhole.desktop
          usr/share/icons/hicolor/scalable/apps/com.keyhole.Keyhole.svg usr/share/metainfo/com.keyhole.Keyhole.metainfo.xml)
  if(NOT EXISTS ${ROOT}/${f})
    message(FATAL_ERROR "the install has no ${f}")
  endif()
endforeach()
file(MAKE_DIRECTORY ${ROOT}/elsewhere)
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=KEYHOLE_STREAMING_ASSETS
                        ${ROOT}/usr/bin/keyhole --headless --frames 5 --data-dir ${ROOT}/data --fresh-data
                WORKING_DIRECTORY ${ROOT}/elsewhere RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR out MATCHES "cannot read the bundle list")
  message(FATAL_ERROR "the installed binary did not start from another folder (${rc}):\n${out}")
endif()
