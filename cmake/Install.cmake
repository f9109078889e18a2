# `cmake --install` and the .deb: the program under the name the document
# gives it, and the tree the build wrote from the document (desktop entry,
# metainfo, hicolor icons, changelog and copyright).
include(GNUInstallDirs)

install(DIRECTORY "${QUILLMERE_PRODUCT_DIR}/share/" DESTINATION "${CMAKE_INSTALL_DATADIR}")

# The program's installed name is only known once the build has read the
# document, so a script run at install time copies it.
configure_file(cmake/InstallProgram.cmake.in install_program.cmake.in @ONLY)
file(GENERATE OUTPUT "${PROJECT_BINARY_DIR}/install_program.cmake"
     INPUT "${PROJECT_BINARY_DIR}/install_program.cmake.in")
install(SCRIPT "${PROJECT_BINARY_DIR}/install_program.cmake")

# cpack needs only the program built (see scripts/package.sh), not the tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "${QUILLMERE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
# Runtime dependencies are what dpkg-shlibdeps finds the program linked to,
# and xdg-open, which opens addresses in the user's browser.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS xdg-utils)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY "${PROJECT_BINARY_DIR}/package")
configure_file(cmake/CPackProduct.cmake.in CPackProduct.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_BINARY_DIR}/CPackProduct.cmake")
include(CPack)
