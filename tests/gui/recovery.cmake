quillmere_gui_test(recovery unreachable_start_address_shows_our_page_and_retry_loads_it TIMEOUT 90)
quillmere_gui_test(recovery unreachable_link_offers_a_way_back TIMEOUT 120)
set_property(TEST gui.recovery.unreachable_link_offers_a_way_back APPEND
             PROPERTY LABELS sanitized-gui)
quillmere_gui_test(recovery killed_web_process_reloads_then_shows_our_page TIMEOUT 120)
# The sanitizer run picks this one up as well.
set_property(TEST gui.recovery.killed_web_process_reloads_then_shows_our_page APPEND
             PROPERTY LABELS sanitized-gui)
quillmere_gui_test(recovery runaway_page_is_stopped_at_the_memory_limit_and_reloaded TIMEOUT 120)
quillmere_gui_test(recovery network_coming_back_retries_the_failed_address TIMEOUT 120)
# A failed form sent again from its own page, through the script of our own world.
quillmere_gui_test(recovery retry_sends_a_failed_form_again_once_the_user_agrees TIMEOUT 120)
set_property(TEST gui.recovery.retry_sends_a_failed_form_again_once_the_user_agrees APPEND
             PROPERTY LABELS sanitized-gui)
add_test(NAME recovery.form_submissions_node_check
         COMMAND "${QUILLMERE_NODE}" --check "${PROJECT_SOURCE_DIR}/src/assets/form_submissions.js")
set_tests_properties(recovery.form_submissions_node_check PROPERTIES LABELS unit TIMEOUT 30)
