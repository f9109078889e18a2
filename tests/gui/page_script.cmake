# The injected page script: a syntax check in Node (the engine-free part), then the cases of
# cases/page_script.py in the real web view.
find_program(QUILLMERE_NODE NAMES node nodejs REQUIRED)
add_test(NAME page_script.node_check
         COMMAND "${QUILLMERE_NODE}" --check "${PROJECT_SOURCE_DIR}/src/assets/page_script.js")
set_tests_properties(page_script.node_check PROPERTIES LABELS unit TIMEOUT 30)
