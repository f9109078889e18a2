# Web notifications as desktop notifications (cases/notifications.py).
foreach(notifications_case IN ITEMS
    a_notification_arrives_once_allowed_and_the_answer_survives_a_restart
    a_denial_is_kept_escape_asks_again_and_a_damaged_file_is_kept_aside
    a_flood_of_long_markup_notifications_is_bounded_cut_and_sent_as_text
    without_a_notification_service_the_page_is_not_told_it_showed)
  quillmere_gui_test(notifications ${notifications_case} TIMEOUT 120)
endforeach()
# Also run under the sanitizers: answers, notices and their clicks arrive after the calls that
# set them up.
set_property(TEST gui.notifications.a_notification_arrives_once_allowed_and_the_answer_survives_a_restart
             APPEND PROPERTY LABELS sanitized-gui)
