# Drawing without a GPU, on both display servers (cases/drawing.py).
quillmere_gui_test(drawing no_gl_driver_in_the_program_and_webgl_draws_on_x11 TIMEOUT 90)
quillmere_gui_test(drawing no_gl_driver_in_the_program_and_webgl_draws_on_wayland TIMEOUT 90
                   DISPLAY wayland)
