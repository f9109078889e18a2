foreach(shell_case IN ITEMS
    banner_once
    embedded_document_window
    content_size_is_in_logical_points
    opaque_fixed_size_window
    broken_document_exits_101_before_any_window
    starts_in_a_folder_holding_a_file_named_its_version
    close_request_from_the_window_manager_exits_0
    close_button_exits_0
    control_q_quits_at_once
    quit_item_with_the_mouse
    quit_signals_exit_0_and_end_the_engine
    hide_and_minimise_keys_minimise_without_output
    control_w_minimises_and_prints_two_lines
    close_window_item_with_the_mouse
    full_screen_through_the_menu_item
    full_screen_keys
    fixed_size_window_enters_full_screen_and_comes_back_fixed
    opens_in_full_screen
    full_screen_record_follows_start_and_window_manager
    full_screen_request_nobody_answers_leaves_nothing_waiting
    second_launch_shows_the_running_window
    second_launch_against_a_stopped_first_says_so_and_exits_101
    f10_opens_the_menu_for_the_arrow_keys_and_return
    escape_closes_the_menu_and_the_page_gets_the_keys_again
    window_controls_follow_the_desktops_button_layout_live
    window_controls_hide_in_full_screen_until_the_pointer_reaches_the_top
    window_controls_mirror_in_a_right_to_left_locale)
  quillmere_gui_test(shell ${shell_case} TIMEOUT 90)
endforeach()
# Ending on a signal releases the view and the window as Quit does: the
# sanitizer run picks it up as well.
set_property(TEST gui.shell.quit_signals_exit_0_and_end_the_engine APPEND
             PROPERTY LABELS sanitized-gui)
# The window's own controls come and go with full screen and the menu: their
# signal handlers run under the sanitizers as well.
set_property(TEST gui.shell.escape_closes_the_menu_and_the_page_gets_the_keys_again
                  gui.shell.window_controls_hide_in_full_screen_until_the_pointer_reaches_the_top
             APPEND PROPERTY LABELS sanitized-gui)
