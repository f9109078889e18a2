# The program in German and in Hebrew (cases/languages.py).
foreach(languages_case IN ITEMS
    german_menu_question_notices_and_page
    hebrew_menu_question_notices_and_page_right_to_left)
  quillmere_gui_test(languages ${languages_case} TIMEOUT 120)
endforeach()
