# Downloads into the user's download folder (cases/downloads.py).
foreach(downloads_case IN ITEMS
    a_server_file_lands_beside_one_of_its_name_and_opens_from_its_notice
    exports_of_blob_and_data_addresses_land_and_a_cut_download_is_reported
    downloads_need_a_click_and_several_from_one_click_are_asked_about_once
    a_download_the_server_ends_early_is_a_failure_and_leaves_no_file)
  quillmere_gui_test(downloads ${downloads_case} TIMEOUT 90)
endforeach()
# Also run under the sanitizers: a download's callbacks, its notice's buttons and the file manager's
# answer outlive the calls that set them up.
set_property(TEST gui.downloads.a_server_file_lands_beside_one_of_its_name_and_opens_from_its_notice
             APPEND PROPERTY LABELS sanitized-gui)
set_property(TEST gui.downloads.a_download_the_server_ends_early_is_a_failure_and_leaves_no_file
             APPEND PROPERTY LABELS sanitized-gui)
# Held downloads are decided later, from the question's answer.
set_property(TEST gui.downloads.downloads_need_a_click_and_several_from_one_click_are_asked_about_once
             APPEND PROPERTY LABELS sanitized-gui)
