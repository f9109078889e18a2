# The ways out with work in the page or a question on screen (cases/quitting.py).
foreach(quitting_case IN ITEMS
    each_way_out_asks_about_unsaved_work_and_stay_keeps_it
    control_q_at_the_quit_question_quits
    a_page_with_nothing_unsaved_quits_at_once
    a_page_that_never_answers_cannot_keep_the_program
    control_q_with_a_hand_over_question_open_quits_cleanly
    control_q_with_a_page_dialog_open_quits_cleanly
    the_window_managers_close_with_a_page_dialog_open_closes_it_and_quits
    a_window_destroyed_by_another_client_ends_the_program_cleanly)
  quillmere_gui_test(quitting ${quitting_case} TIMEOUT 90)
endforeach()
# Quitting with a question open releases what its answer reaches while the
# question goes: the sanitizer run checks each answer's lifetime.
set_property(TEST gui.quitting.control_q_with_a_hand_over_question_open_quits_cleanly
                  gui.quitting.control_q_with_a_page_dialog_open_quits_cleanly
                  gui.quitting.control_q_at_the_quit_question_quits
                  gui.quitting.a_window_destroyed_by_another_client_ends_the_program_cleanly
             APPEND PROPERTY LABELS sanitized-gui)
# With the real notes application (notes_app.cmake installs it).
quillmere_gui_test(quitting a_draft_in_the_notes_app_is_asked_about_and_stay_keeps_it TIMEOUT 180)
set_tests_properties(gui.quitting.a_draft_in_the_notes_app_is_asked_about_and_stay_keeps_it
                     PROPERTIES FIXTURES_REQUIRED notes_app
                                ENVIRONMENT "QUILLMERE_NOTES_APP_DIR=${quillmere_notes_app_dir}")
quillmere_gui_test(quitting on_wayland_quit_and_the_compositors_close_ask_about_unsaved_work
                   TIMEOUT 90 DISPLAY wayland)
