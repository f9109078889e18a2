"""How the program draws on a machine without a GPU, as on these test machines: the window with
GTK's cairo renderer, the page without GL compositing, and no GL driver in the program's own
process. Its web process needs EGL all the same, and must get it."""

import glob

from harness import CaseSkipped, case
from cases.recovery import web_processes

# Mesa's GL driver and the LLVM that only the driver brings in.
GL_DRIVER = ("libEGL_mesa.so", "libGLX_mesa.so", "swrast_dri.so", "libLLVM")
READY_PAGE = """<!doctype html><title>drawn</title><script src="/web/report.js"></script>
<script>addEventListener("load", () => report("ready"));</script>"""


def gl_driver_mapped(pid):
    with open(f"/proc/{pid}/maps") as f:
        return sorted({line.split()[-1] for line in f if any(name in line for name in GL_DRIVER)})


def only_the_web_process_loads_a_gl_driver(s):
    if glob.glob("/dev/dri/renderD*"):
        raise CaseSkipped("this machine has a GPU render node, so the engine draws as it chooses")
    if s.env.get("GSK_RENDERER", "cairo") != "cairo":
        raise CaseSkipped(f"GSK_RENDERER={s.env['GSK_RENDERER']} asks for GL")
    s.server.add_page("/ready.html", READY_PAGE)
    app = s.launch(s.write_config(url=s.server.url("/ready.html")))
    app.window(timeout=30)
    while s.server.wait_report(30) != "ready":
        pass
    assert gl_driver_mapped(app.process.pid) == [], gl_driver_mapped(app.process.pid)
    web = s.wait_until(lambda: web_processes(app), 10, "the web process")
    assert all(gl_driver_mapped(pid) for pid in web), "a web process without its GL driver"


@case
def only_the_web_process_loads_a_gl_driver_on_x11(s):
    only_the_web_process_loads_a_gl_driver(s)


@case
def only_the_web_process_loads_a_gl_driver_on_wayland(s):
    only_the_web_process_loads_a_gl_driver(s)
