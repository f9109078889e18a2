# Warning and sanitizer flags shared by every target of the project.
add_library(quillmere_options INTERFACE)
target_compile_options(quillmere_options INTERFACE -Wall -Wextra -Wpedantic)
if(QUILLMERE_WERROR)
  target_compile_options(quillmere_options INTERFACE -Werror)
endif()

if(QUILLMERE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Our executables export no symbols. GModule's pkg-config flags ask for
# --export-dynamic, which exports every function our code instantiates,
# standard library templates included, and the engine's libraries then bind to
# our copies rather than their own: in the sanitizer build that runs the
# sanitizers' type checks on the engine's objects, built without RTTI. GCC's
# sanitizers live in shared libraries and need no exports; clang's static
# runtimes export their interceptors from the executable, so clang builds keep
# the linker's default. Linkers without version scripts (Apple's) keep theirs.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  include(CheckLinkerFlag)
  set(exports_map "${CMAKE_CURRENT_LIST_DIR}/executable_exports.map")
  check_linker_flag(CXX "LINKER:--version-script=${exports_map}" linker_takes_version_script)
  if(linker_takes_version_script)
    add_link_options(
      "$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-Wl,--version-script=${exports_map}>")
  endif()
endif()

# libFuzzer's coverage counters in every object of the fuzz build, so that a
# fuzz target gets feedback from the libraries it drives; only the targets
# themselves link libFuzzer (tests/fuzz/).
if(QUILLMERE_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Clang 16 compiles libstdc++ 12's <expected>, but reports a concepts level
# below the one that header asks for; drop this once the fuzz preset's clang
# reports 202002L itself.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 16)
  add_compile_options(-D__cpp_concepts=202002L -Wno-macro-redefined)
endif()
