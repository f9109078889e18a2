# `cmake --install`: the program under the name the document gives it, and
# with QUILLMERE_LINUX_PACKAGE the Linux package, .deb included.
include(GNUInstallDirs)

# The program's installed name is only known once the build has read the
# document, so a script run at install time copies it.
configure_file(cmake/InstallProgram.cmake.in install_program.cmake.in @ONLY)
file(GENERATE OUTPUT "${PROJECT_BINARY_DIR}/install_program.cmake"
     INPUT "${PROJECT_BINARY_DIR}/install_program.cmake.in")
install(SCRIPT "${PROJECT_BINARY_DIR}/install_program.cmake")

# cpack needs only what it packages built (see scripts/package.sh), not the tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

if(QUILLMERE_LINUX_PACKAGE)
  include(cmake/DebianPackage.cmake)
endif()
