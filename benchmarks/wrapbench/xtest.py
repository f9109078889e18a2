"""Real input events on an X display through the XTEST extension (libXtst), by ctypes.

The server takes such events as it takes a keyboard's or a mouse's, so toolkits that ignore
synthetic events (send_event) see them; no window manager is involved: the keyboard focus
is set with XSetInputFocus.
"""

import ctypes
import time

_X11 = ctypes.CDLL("libX11.so.6")
_XTST = ctypes.CDLL("libXtst.so.6")
_X11.XOpenDisplay.restype = ctypes.c_void_p
_X11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_X11.XCloseDisplay.argtypes = [ctypes.c_void_p]
_X11.XFlush.argtypes = [ctypes.c_void_p]
_X11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
_X11.XStringToKeysym.restype = ctypes.c_ulong
_X11.XStringToKeysym.argtypes = [ctypes.c_char_p]
_X11.XKeysymToKeycode.restype = ctypes.c_ubyte
_X11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
_X11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
_X11.XkbSetAutoRepeatRate.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_uint, ctypes.c_uint]
_XTST.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
_XTST.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
_XTST.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                       ctypes.c_ulong]

REVERT_TO_PARENT = 2
XKB_USE_CORE_KBD = 0x100
WHEEL_DOWN = 5


def wall_ms():
    """CLOCK_REALTIME in ms: the clock the page aligns its own to."""
    return time.time_ns() / 1e6


def sleep_until(deadline):
    """Sleep to a time.monotonic() deadline."""
    left = deadline - time.monotonic()
    if left > 0:
        time.sleep(left)


class XTest:
    def __init__(self, display):
        self.display = _X11.XOpenDisplay(display.encode())
        if not self.display:
            raise RuntimeError(f"cannot open X display {display}")

    def close(self):
        _X11.XCloseDisplay(self.display)

    def keycode(self, keysym_name):
        code = _X11.XKeysymToKeycode(self.display, _X11.XStringToKeysym(keysym_name.encode()))
        if not code:
            raise RuntimeError(f"no key for keysym {keysym_name}")
        return code

    def focus(self, window):
        _X11.XSetInputFocus(self.display, window, REVERT_TO_PARENT, 0)
        _X11.XSync(self.display, 0)

    def auto_repeat(self, delay_ms, interval_ms):
        _X11.XkbSetAutoRepeatRate(self.display, XKB_USE_CORE_KBD, delay_ms, interval_ms)
        _X11.XSync(self.display, 0)

    def move(self, x, y):
        _XTST.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        _X11.XSync(self.display, 0)

    def key(self, code, down):
        """-> wall_ms() as the event leaves for the server."""
        _XTST.XTestFakeKeyEvent(self.display, code, down, 0)
        sent = wall_ms()
        _X11.XFlush(self.display)
        return sent

    def button(self, button, down):
        _XTST.XTestFakeButtonEvent(self.display, button, down, 0)
        sent = wall_ms()
        _X11.XFlush(self.display)
        return sent

    def click(self, button=1):
        self.button(button, True)
        self.button(button, False)
        _X11.XSync(self.display, 0)
