foreach(website_data_case IN ITEMS
    cookies_survive_a_restart
    unusable_data_folders_are_reported_and_left_alone
    damaged_stores_are_set_aside_and_start_afresh
    damaged_stores_are_reported_when_the_web_process_is_started_again
    little_space_for_website_data_is_reported
    the_permission_answers_are_never_written_through_a_planted_link
    stores_that_are_folders_are_set_aside_and_start_afresh)
  quillmere_gui_test(website_data ${website_data_case} TIMEOUT 120)
endforeach()
