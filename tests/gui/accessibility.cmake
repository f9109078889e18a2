foreach(accessibility_case IN ITEMS
    screen_reader_reads_the_page_and_our_controls
    screen_reader_reads_our_website_data_page)
  quillmere_gui_test(accessibility ${accessibility_case} TIMEOUT 90)
endforeach()
