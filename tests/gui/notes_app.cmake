# A real notes web application for the window tests (harness/notes_app.py). CTest installs it
# from npm into the build tree first, as a test of its own that the cases using it need, so that
# a fresh machine gets it from the test command alone; an install that is already there is kept.
set(quillmere_notes_app_dir ${PROJECT_BINARY_DIR}/tests/gui/notes_app)
add_test(NAME gui.notes_app.install
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/notes_app/install.sh ${quillmere_notes_app_dir})
set_tests_properties(gui.notes_app.install PROPERTIES FIXTURES_SETUP notes_app LABELS gui
                                                      TIMEOUT 600)

# The app in the program's window (cases/notes_app.py).
quillmere_gui_test(notes_app works_as_in_a_browser TIMEOUT 180)
quillmere_gui_test(notes_app find_bar_finds_in_the_notes_and_the_apps_own_keys_stay TIMEOUT 120)
quillmere_gui_test(notes_app on_wayland_a_note_is_typed_found_zoomed_and_asked_about_at_close
                   TIMEOUT 180 DISPLAY wayland)
set_tests_properties(gui.notes_app.works_as_in_a_browser
                     gui.notes_app.find_bar_finds_in_the_notes_and_the_apps_own_keys_stay
                     gui.notes_app.on_wayland_a_note_is_typed_found_zoomed_and_asked_about_at_close
                     PROPERTIES
                     FIXTURES_REQUIRED notes_app
                     ENVIRONMENT "QUILLMERE_NOTES_APP_DIR=${quillmere_notes_app_dir}")
