# Three choices, made apart:
# - the system the program is built for: CMake's own CMAKE_SYSTEM_NAME
#   (Linux; Darwin for macOS), which picks the system's implementations
#   (src/process/linux/, say) and the default backend;
# - the backend (QUILLMERE_PLATFORM): a folder of src/platform/ that builds
#   quillmere_platform, the system's own by default (gtk on Linux, macos on
#   Darwin once it exists), or headless on any system;
# - whether the Linux package is made (QUILLMERE_LINUX_PACKAGE): the desktop
#   entry, metainfo, icons and texts of the .deb, and its install rules. On
#   by default on Linux with the GTK backend.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(system_backend gtk)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Darwin")
  set(system_backend macos)
endif()
set(QUILLMERE_PLATFORM "${system_backend}" CACHE STRING
    "The backend the program is built on: gtk (Linux), macos (Darwin) or headless (no toolkit)")
set_property(CACHE QUILLMERE_PLATFORM PROPERTY STRINGS gtk macos headless)

# A backend over AppKit and WebKit is written in Objective-C++ (.mm files).
# The language is enabled only for such a backend, so that building on
# Linux asks for no Objective-C compiler.
set(objective_cxx_backends macos)
if(QUILLMERE_PLATFORM IN_LIST objective_cxx_backends)
  enable_language(OBJCXX)
  set(CMAKE_OBJCXX_STANDARD 23)
  set(CMAKE_OBJCXX_STANDARD_REQUIRED ON)
  set(CMAKE_OBJCXX_EXTENSIONS OFF)
endif()

set(linux_package_by_default OFF)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND QUILLMERE_PLATFORM STREQUAL "gtk")
  set(linux_package_by_default ON)
endif()
option(QUILLMERE_LINUX_PACKAGE
       "Make the Linux package: desktop entry, metainfo, icons, .deb and its install rules"
       ${linux_package_by_default})
