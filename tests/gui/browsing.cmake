# The menu's browsing section, the find bar, printing and the context menu (cases/browsing.py).
foreach(browsing_case IN ITEMS
    control_f_finds_in_the_page_and_its_frame_with_the_count
    a_page_that_takes_control_f_and_control_p_keeps_them
    control_p_opens_the_print_dialog_of_window_print
    print_to_file_proposes_the_pages_title_and_keeps_the_choices_made
    menu_zoom_is_the_page_scripts_and_survives_a_restart
    menu_history_find_print_copy_and_about_do_what_they_say
    copy_address_reaches_the_clipboard
    open_in_browser_and_the_links_item_hand_the_address_to_the_browser
    open_in_browser_with_no_working_browser_tells_the_user_in_the_window
    the_context_menus_items_all_work
    a_context_menu_item_chosen_after_a_long_look_still_does_its_work)
  quillmere_gui_test(browsing ${browsing_case} TIMEOUT 90)
endforeach()
# The find bar's and the browsing section's handlers, and their end with the
# window at quit, run under the sanitizers as well.
set_property(TEST gui.browsing.control_f_finds_in_the_page_and_its_frame_with_the_count
                  gui.browsing.menu_zoom_is_the_page_scripts_and_survives_a_restart
             APPEND PROPERTY LABELS sanitized-gui)
