# The shell and the web view on Wayland: each case in its own headless sway (cases/wayland.py).
foreach(wayland_case IN ITEMS
    window_tied_to_its_desktop_entry_in_logical_points
    content_size_is_in_logical_points_on_a_scaled_output
    window_controls_are_drawn_and_close_exits_0
    window_controls_follow_gnomes_button_layout_live
    close_request_from_the_compositor_exits_0_silently
    control_q_and_the_quit_item_exit_0
    control_w_and_the_close_window_item_print_two_lines
    full_screen_keys_and_menu_item_both_ways
    fullscreen_message_switches_both_ways
    fullscreen_message_after_sway_changed_full_screen
    escape_leaves_the_full_screen_the_page_asked_for_only
    drag_window_moves_the_window_with_the_pointer
    no_move_starts_after_the_button_is_up
    second_launch_presents_the_running_window
    word_moves_stay_in_a_field_and_history_keys_navigate
    file_chooser_picks_files_and_cancel_picks_none
    camera_dialog_waits_for_the_users_answer
    a_confirm_is_asked_and_control_q_quits_from_its_dialog
    control_f_finds_in_the_page_and_escape_gives_the_keys_back)
  quillmere_gui_test(wayland ${wayland_case} TIMEOUT 90 DISPLAY wayland)
endforeach()
