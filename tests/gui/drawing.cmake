# Drawing without a GPU, on both display servers (cases/drawing.py).
quillmere_gui_test(drawing only_the_web_process_loads_a_gl_driver_on_x11 TIMEOUT 90)
quillmere_gui_test(drawing only_the_web_process_loads_a_gl_driver_on_wayland TIMEOUT 90
                   DISPLAY wayland)
