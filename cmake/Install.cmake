# `cmake --install BUILD --prefix PREFIX` and `cpack -G DEB`: the game with
# its Assets/ and shaders/ in PREFIX/lib/gloomcatcher (it reads them beside
# its executable), a launcher in PREFIX/bin, the desktop entry, the icons and
# the AppStream metainfo.
set(GLOOM_APP_ID net.quillmere.Gloomcatcher)
set(GLOOM_GAME_DIR lib/gloomcatcher)

install(TARGETS gloomcatcher RUNTIME DESTINATION ${GLOOM_GAME_DIR})
# The copies beside the built executable, the font included.
install(DIRECTORY ${GLOOM_RUNTIME_DIR}/Assets ${GLOOM_RUNTIME_DIR}/shaders DESTINATION ${GLOOM_GAME_DIR})
install(PROGRAMS ${CMAKE_SOURCE_DIR}/packaging/gloomcatcher.sh DESTINATION bin RENAME gloomcatcher)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${GLOOM_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${GLOOM_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/packaging/icons/ DESTINATION share/icons)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/screenshot-kernel-core.png DESTINATION share/gloomcatcher)
install(FILES ${CMAKE_SOURCE_DIR}/Assets/Fonts/ThaleahFat_TTF-LICENSE.txt DESTINATION share/doc/gloomcatcher
        RENAME font-licence.txt)

set(CPACK_PACKAGE_NAME gloomcatcher)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_VENDOR Quillmere)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Ghost-hunting game played in windows over your own desktop")
set(CPACK_PACKAGE_CONTACT "Quillmere <games@quillmere.net>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The runtime libraries the executable links, found by dpkg-shlibdeps, and
# the OpenGL driver Mesa gives when there is no other.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri | libgl1")
set(CPACK_GENERATOR DEB)
include(CPack)
