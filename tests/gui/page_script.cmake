# The injected page script: a syntax check in Node, of the document's text and of the text
# this build compiles in, then the cases of cases/page_script.py in the program's own web view.
find_program(QUILLMERE_NODE NAMES node nodejs REQUIRED)
add_test(NAME page_script.node_check
         COMMAND "${QUILLMERE_NODE}" --check "${PROJECT_SOURCE_DIR}/src/assets/page_script.js")
add_test(NAME page_script.node_check_compiled_in
         COMMAND "${QUILLMERE_NODE}" --check
                 "$<TARGET_PROPERTY:quillmere_assets,PAGE_SCRIPT_FILE>")
# The drag strip of the document's text and of the text this build compiles in, in Node.
add_test(NAME page_script.top_strip
         COMMAND "${QUILLMERE_NODE}" --test "${PROJECT_SOURCE_DIR}/tests/page_script/top_strip_test.js")
set_tests_properties(page_script.top_strip PROPERTIES ENVIRONMENT
    "PAGE_SCRIPT=${PROJECT_SOURCE_DIR}/src/assets/page_script.js;LINUX_PAGE_SCRIPT=$<TARGET_PROPERTY:quillmere_assets,PAGE_SCRIPT_FILE>")
set_tests_properties(page_script.node_check page_script.node_check_compiled_in
                     page_script.top_strip PROPERTIES LABELS unit TIMEOUT 30)

quillmere_gui_test(page_script zoom_steps_and_limits TIMEOUT 120)
quillmere_gui_test(page_script zoom_remembered_per_origin_across_restarts TIMEOUT 240)
quillmere_gui_test(page_script zoom_starts_from_100_whatever_the_page_set)
quillmere_gui_test(page_script zoom_counts_a_junk_stored_value_as_100 TIMEOUT 120)
quillmere_gui_test(page_script top_edge_and_its_corners_take_the_pages_clicks_in_the_page_and_a_frame)
quillmere_gui_test(page_script three_quick_clicks_at_a_frames_top_stay_out_of_full_screen)
quillmere_gui_test(page_script history_keys_buttons_and_reload TIMEOUT 120)
# The program's own handling of those keys and buttons runs under the sanitizers too.
set_property(TEST gui.page_script.history_keys_buttons_and_reload APPEND
             PROPERTY LABELS sanitized-gui)
quillmere_gui_test(page_script reload_key_left_to_a_page_that_takes_it)
quillmere_gui_test(page_script shortcuts_scroll_to_the_ends_out_of_fields)
quillmere_gui_test(page_script editing_keys_stay_in_text_fields TIMEOUT 120)
quillmere_gui_test(page_script editing_keys_stay_in_a_real_code_editor)
quillmere_gui_test(page_script links_open_in_the_view TIMEOUT 120)
quillmere_gui_test(page_script links_leaving_the_outbound_host_go_to_the_browser TIMEOUT 120)
quillmere_gui_test(page_script frames_get_their_own_zoom_and_no_strip)
quillmere_gui_test(page_script style_rules_apply)
