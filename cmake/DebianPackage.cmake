# The Linux package: the tree the build wrote from the document (desktop
# entry, metainfo, hicolor icons, manual page, changelog and copyright; the
# quillmere_product target) installed beside the program, and cpack's .deb of
# both.
install(DIRECTORY "${QUILLMERE_PRODUCT_DIR}/share/" DESTINATION "${CMAKE_INSTALL_DATADIR}")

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
