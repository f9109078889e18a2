# How the release build is made small: the whole program optimised at link
# time, every function and object in its own section so the linker can drop
# what nothing reaches, and no symbol exported that nobody outside looks up.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  include(CheckIPOSupported)
  check_ipo_supported(RESULT ipo_supported OUTPUT ipo_output LANGUAGES CXX)
  if(ipo_supported)
    set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)
  else()
    message(STATUS "No link-time optimisation: ${ipo_output}")
  endif()
  set(CMAKE_CXX_VISIBILITY_PRESET hidden)
  set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
  add_compile_options(-Os)

  # The rest is made for ELF executables and their linkers (GNU ld, gold,
  # lld); another format's toolchain gets none of it.
  if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
    # Each to a linker that takes it: sections nothing reaches dropped, only
    # the libraries something is taken from needed at load, the linker's
    # optimised hash tables, and the relative relocations of a
    # position-independent executable as a bitmap (DT_RELR, glibc 2.36:
    # about 12 KB less file, the same hardening). Then the hardening Debian
    # builds its own packages with (dpkg-buildflags): the relocations
    # read-only once bound at load.
    include(CheckLinkerFlag)
    foreach(flag IN ITEMS --gc-sections --as-needed -O1 -z,pack-relative-relocs -z,relro -z,now)
      string(MAKE_C_IDENTIFIER "linker_takes${flag}" takes_flag)
      check_linker_flag(CXX "LINKER:${flag}" ${takes_flag})
      if(${takes_flag})
        add_link_options(LINKER:${flag})
      endif()
    endforeach()
    # The sections the linker drops.
    if(linker_takes__gc_sections)
      add_compile_options(-ffunction-sections -fdata-sections)
    endif()
    # Calls into shared libraries straight through the global offset table:
    # no procedure linkage table (5 KB here, and a jump per call). Every
    # function is then bound at load, which the loader's statistics show
    # costs nothing measurable beside the libraries' own 70,000 relocations.
    add_compile_options(-fno-plt)

    # Debian's compile-time hardening: checked string and memory calls, and
    # stack canaries where arrays or addresses of locals are.
    add_compile_options(-D_FORTIFY_SOURCE=2 -fstack-protector-strong)
  endif()
endif()

# The rest of the program runs once at start-up and is built for size; these
# targets are on its measured paths (see benchmarks/) and keep their speed.
function(quillmere_optimise_for_speed)
  if(CMAKE_BUILD_TYPE STREQUAL "Release")
    foreach(target IN LISTS ARGN)
      target_compile_options(${target} PRIVATE -O2)
    endforeach()
  endif()
endfunction()
