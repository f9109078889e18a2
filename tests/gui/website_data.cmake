foreach(website_data_case IN ITEMS
    cookies_survive_a_restart)
  quillmere_gui_test(website_data ${website_data_case} TIMEOUT 120)
endforeach()
