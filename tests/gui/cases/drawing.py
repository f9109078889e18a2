"""How the program draws on a machine without a GPU, as on these test machines: the window with
GTK's cairo renderer, the page without GL compositing, and no GL driver in the program's own
process. Its web process needs EGL all the same, for WebGL too, and must get it."""

import glob

from harness import CaseSkipped, case

# Mesa's GL driver and the LLVM that only the driver brings in.
GL_DRIVER = ("libEGL_mesa.so", "libGLX_mesa.so", "swrast_dri.so", "libLLVM")
# Clears a WebGL canvas to green and reports the pixel it reads back.
WEBGL_PAGE = """<!doctype html><title>drawn</title><script src="/web/report.js"></script>
<canvas id="canvas" width="8" height="8"></canvas><script>
addEventListener("load", () => {
  const gl = canvas.getContext("webgl");
  if (!gl) return report("webgl none");
  gl.clearColor(0, 1, 0, 1);
  gl.clear(gl.COLOR_BUFFER_BIT);
  const pixel = new Uint8Array(4);
  gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
  report("webgl " + pixel.join(","));
});
</script>"""


def gl_driver_mapped(pid):
    with open(f"/proc/{pid}/maps") as f:
        return sorted({line.split()[-1] for line in f if any(name in line for name in GL_DRIVER)})


def no_gl_driver_in_the_program_and_webgl_draws(s):
    if glob.glob("/dev/dri/renderD*"):
        raise CaseSkipped("this machine has a GPU render node, so the engine draws as it chooses")
    if s.env.get("GSK_RENDERER", "cairo") != "cairo":
        raise CaseSkipped(f"GSK_RENDERER={s.env['GSK_RENDERER']} asks for GL")
    s.server.add_page("/webgl.html", WEBGL_PAGE)
    app = s.launch(s.write_config(url=s.server.url("/webgl.html")))
    app.window(timeout=30)
    drawn = s.server.wait_report(30)
    assert drawn == "webgl 0,255,0,255", drawn
    assert gl_driver_mapped(app.process.pid) == [], gl_driver_mapped(app.process.pid)


@case
def no_gl_driver_in_the_program_and_webgl_draws_on_x11(s):
    no_gl_driver_in_the_program_and_webgl_draws(s)


@case
def no_gl_driver_in_the_program_and_webgl_draws_on_wayland(s):
    no_gl_driver_in_the_program_and_webgl_draws(s)
