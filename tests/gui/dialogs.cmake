# A page's questions and the addresses the view cannot show (cases/dialogs.py).
foreach(dialogs_case IN ITEMS
    confirm_prompt_and_alert_ask_and_their_answers_reach_the_page
    the_third_dialog_in_a_row_offers_to_stop_them_until_the_page_reloads
    leaving_a_page_that_asks_first_takes_stay_or_leave)
  quillmere_gui_test(dialogs ${dialogs_case} TIMEOUT 90)
endforeach()
