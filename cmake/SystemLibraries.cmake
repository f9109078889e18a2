# ICU's common library and SQLite, for the portable libraries, as the targets
# quillmere_icu_uc and quillmere_sqlite3. CMake's own find modules come
# first: they need only the headers and the libraries, so they work where
# there is no pkg-config (macOS as it comes). An installation that only
# pkg-config knows of is found through it.
find_package(PkgConfig)

add_library(quillmere_icu_uc INTERFACE)
find_package(ICU COMPONENTS uc)
if(ICU_FOUND)
  target_link_libraries(quillmere_icu_uc INTERFACE ICU::uc)
else()
  pkg_check_modules(ICU_UC REQUIRED IMPORTED_TARGET icu-uc)
  target_link_libraries(quillmere_icu_uc INTERFACE PkgConfig::ICU_UC)
endif()

add_library(quillmere_sqlite3 INTERFACE)
find_package(SQLite3)
if(SQLite3_FOUND)
  target_link_libraries(quillmere_sqlite3 INTERFACE SQLite::SQLite3)
else()
  pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
  target_link_libraries(quillmere_sqlite3 INTERFACE PkgConfig::SQLITE3)
endif()
