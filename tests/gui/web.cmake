foreach(web_case IN ITEMS
    user_agent_on_first_request_and_in_page
    ipc_shim_precedes_page_scripts_in_every_frame
    messages_arrive_in_order_as_strings
    fullscreen_message_switches_both_ways
    fullscreen_without_the_users_action_does_nothing_from_any_frame
    fullscreen_after_the_user_left_it_waits_for_the_users_next_action
    drag_window_moves_the_window_with_the_pointer
    open_browser_runs_xdg_open_only_for_web_addresses
    failing_xdg_open_is_reported_on_stderr
    open_browser_needs_a_click_before_it_and_is_rate_bound
    a_key_press_the_page_hands_back_allows_one_open
    xdg_open_runs_beside_the_window_with_the_users_environment
    page_messages_over_the_length_limit_are_dropped_with_one_line
    window_open_opens_nothing_and_the_page_stays
    relative_start_address_fails_before_any_window
    view_has_the_focus_and_menu_keys_work_on_the_page
    page_takes_editing_keys_before_the_menu
    window_keys_reach_the_page_and_always_run
    window_keys_run_once_when_the_page_answers_late
    misspelled_words_are_flagged_and_correct_ones_are_not
    page_and_window_follow_the_desktop_appearance
    a_portal_that_never_answers_delays_nothing
    view_follows_resize_and_full_screen
    test_proxy_answers_for_other_host_names
    file_chooser_picks_files_and_cancel_picks_none
    camera_waits_for_the_users_answer
    first_click_on_an_inactive_window_reaches_the_page)
  quillmere_gui_test(web ${web_case} TIMEOUT 90)
endforeach()
quillmere_gui_test(web local_storage_survives_a_restart TIMEOUT 120)
quillmere_gui_test(web messages_arrive_after_a_quiet_spell_and_control_q_exits_0 TIMEOUT 90)
# Also run under the sanitizers: many messages, children and refusals at once.
quillmere_gui_test(web a_burst_of_browser_opens_leaves_the_window_responsive_and_no_zombie
                   TIMEOUT 120)
set_property(TEST gui.web.a_burst_of_browser_opens_leaves_the_window_responsive_and_no_zombie
             APPEND PROPERTY LABELS sanitized-gui)
# A contributor's desktop may prefer languages through LANGUAGE; the case's own locales hold.
set_property(TEST gui.web.misspelled_words_are_flagged_and_correct_ones_are_not APPEND
             PROPERTY ENVIRONMENT "LANGUAGE=de_DE")
