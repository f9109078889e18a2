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
