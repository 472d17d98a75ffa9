# Where `cmake --install` puts the game on a desktop, and the Debian package built from the same
# rules (`cpack -G DEB`): the binary in bin/, the bundles under share/keyhole/, the desktop entry,
# the icon in the hicolor theme and the AppStream metainfo. The installed binary finds its
# content from its own location (bin/../share/keyhole/StreamingAssets).
include(GNUInstallDirs)

install(TARGETS keyhole RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# What ships carries no symbols (the build tree keeps them for debugging).
if(CMAKE_STRIP)
  install(CODE "execute_process(COMMAND ${CMAKE_STRIP} --strip-all
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/keyhole\")")
endif()
install(DIRECTORY ${CMAKE_BINARY_DIR}/StreamingAssets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/keyhole/StreamingAssets)
install(FILES ${CMAKE_SOURCE_DIR}/dist/linux/com.keyhole.Keyhole.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/linux/keyhole.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME com.keyhole.Keyhole.svg)
install(FILES ${CMAKE_SOURCE_DIR}/dist/linux/com.keyhole.Keyhole.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_PACKAGE_NAME keyhole)
set(CPACK_PACKAGE_VENDOR "The Keyhole team")
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A point-and-click escape adventure in five chapters")
set(CPACK_PACKAGE_CONTACT "The Keyhole team <maintainers@users.noreply.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the binary links, as the system resolves them (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

if(KEYHOLE_TESTS)
  add_test(NAME install_layout_starts_from_another_folder
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DROOT=${CMAKE_BINARY_DIR}/install-test
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckInstall.cmake)
  find_program(APPSTREAMCLI appstreamcli)
  if(APPSTREAMCLI)
    add_test(NAME install_metainfo_validates
      COMMAND ${APPSTREAMCLI} validate --no-net ${CMAKE_SOURCE_DIR}/dist/linux/com.keyhole.Keyhole.metainfo.xml)
  endif()
endif()
