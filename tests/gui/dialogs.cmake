# A page's questions and the addresses the view cannot show (cases/dialogs.py).
foreach(dialogs_case IN ITEMS
    confirm_prompt_and_alert_ask_and_their_answers_reach_the_page
    a_prompt_gives_back_a_long_default_whole
    a_minimised_window_comes_up_before_its_page_asks
    a_frame_of_another_origin_asks_in_its_own_name
    a_frame_uses_only_a_click_made_in_it
    the_third_dialog_in_a_row_offers_to_stop_them_until_the_page_reloads
    leaving_a_page_that_asks_first_takes_stay_or_leave
    mail_and_phone_links_reach_the_opener_only_when_clicked_and_the_page_stays
    another_scheme_is_handed_over_only_when_the_user_agrees
    a_timer_brings_the_no_application_note_back_at_most_once_and_the_user_can_stop_it)
  quillmere_gui_test(dialogs ${dialogs_case} TIMEOUT 90)
endforeach()
# Also run under the sanitizers: dialogs answered, suppressed and left open at the exit.
set_property(TEST gui.dialogs.the_third_dialog_in_a_row_offers_to_stop_them_until_the_page_reloads
             APPEND PROPERTY LABELS sanitized-gui)
# The hand-over's answers arrive from the main loop, after the question that set them up; the
# frames' announcements arrive on a channel of their own.
set_property(TEST gui.dialogs.a_timer_brings_the_no_application_note_back_at_most_once_and_the_user_can_stop_it
             gui.dialogs.a_frame_of_another_origin_asks_in_its_own_name
             APPEND PROPERTY LABELS sanitized-gui)
