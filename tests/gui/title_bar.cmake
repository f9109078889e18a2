# The title bar above the page and the window's size kept between runs.
foreach(title_bar_case IN ITEMS
    bar_takes_the_pages_colour_with_readable_controls_in_both_themes
    size_and_maximised_state_survive_a_restart)
  quillmere_gui_test(title_bar ${title_bar_case} TIMEOUT 120)
endforeach()
