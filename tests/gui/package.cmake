# The installable product (cases/package.py): the .deb installed, started from its desktop entry
# and removed, on X11 and Wayland, and a second app built from another document beside it. They
# package the build they belong to; the second app's case builds a tree of its own, so it has
# longer.
quillmere_gui_test(package deb_installs_starts_from_its_entry_and_removes_cleanly TIMEOUT 120)
quillmere_gui_test(package deb_entry_starts_the_program_on_wayland_with_its_app_id TIMEOUT 120
                   DISPLAY wayland)
quillmere_gui_test(package second_app_from_another_document_runs_beside_the_first TIMEOUT 420)
foreach(package_case IN ITEMS deb_installs_starts_from_its_entry_and_removes_cleanly
                              deb_entry_starts_the_program_on_wayland_with_its_app_id
                              second_app_from_another_document_runs_beside_the_first)
  set_property(TEST gui.package.${package_case} APPEND PROPERTY LABELS package)
  set_tests_properties(gui.package.${package_case} PROPERTIES
                       ENVIRONMENT "QUILLMERE_BUILD_DIR=${PROJECT_BINARY_DIR}")
endforeach()
