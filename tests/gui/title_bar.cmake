# The title bar above the page and the window's size kept between runs.
foreach(title_bar_case IN ITEMS
    bar_takes_the_pages_colour_with_readable_controls_in_both_themes
    bar_takes_the_pages_colour_where_the_locale_writes_a_decimal_comma
    size_and_maximised_state_survive_a_restart
    dragging_the_bar_moves_the_window
    double_click_on_the_bar_does_what_the_desktop_says
    a_slow_load_shows_a_line_under_the_bar_until_it_ends
    off_the_site_the_bar_names_the_host_and_leads_back_home_or_to_the_browser)
  quillmere_gui_test(title_bar ${title_bar_case} TIMEOUT 120)
endforeach()
