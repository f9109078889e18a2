"""A mouse and a launcher for a headless wlroots compositor: a Wayland client that speaks just
enough of the wire protocol to bind the seat and the wlr virtual-pointer manager
(wlr-virtual-pointer-unstable-v1), so that presses reach clients with the compositor's own
serials, as a real mouse's do, and to ask for activation tokens (xdg-activation-v1) as a
launcher does for the programs it starts.

Wire format (the Wayland protocol's "Wire Format" section): each message is the object id, then
the size in bytes in the upper and the opcode in the lower 16 bits, then the arguments, each
32-bit aligned; a string is its length with the NUL, the bytes and padding."""

import socket
import struct
import time

from harness.waiting import scaled

DISPLAY_ID = 1
# wl_display requests and events
SYNC, GET_REGISTRY = 0, 1
ERROR = 0
# wl_registry
BIND, GLOBAL = 0, 0
# zwlr_virtual_pointer_manager_v1
CREATE_VIRTUAL_POINTER = 0
# zwlr_virtual_pointer_v1
MOTION_ABSOLUTE, BUTTON, FRAME = 1, 2, 4
# xdg_activation_v1 and xdg_activation_token_v1
GET_ACTIVATION_TOKEN = 1
TOKEN_COMMIT, TOKEN_DESTROY, TOKEN_DONE = 3, 4, 0

BTN_LEFT = 0x110
PRESSED, RELEASED = 1, 0


def _string(text):
    data = text.encode() + b"\0"
    return struct.pack("=I", len(data)) + data + b"\0" * (-len(data) % 4)


class TestClient:
    def __init__(self, socket_path, screen):
        self.screen = screen
        self._socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self._socket.settimeout(scaled(5))
        self._socket.connect(socket_path)
        self._buffer = b""
        self._next_id = 2
        self._globals = {}
        self._tokens = {}
        self._registry = self._new_id()
        self._send(DISPLAY_ID, GET_REGISTRY, struct.pack("=I", self._registry))
        self._roundtrip()
        seat = self._bind("wl_seat", 1)
        manager = self._bind("zwlr_virtual_pointer_manager_v1", 1)
        self._pointer = self._new_id()
        self._send(manager, CREATE_VIRTUAL_POINTER, struct.pack("=II", seat, self._pointer))
        self._activation = self._bind("xdg_activation_v1", 1)
        self._roundtrip()

    def activation_token(self):
        """A token that lets the program it is handed to take the focus, as a launcher passes
        one in XDG_ACTIVATION_TOKEN."""
        token = self._new_id()
        self._tokens[token] = None
        self._send(self._activation, GET_ACTIVATION_TOKEN, struct.pack("=I", token))
        self._send(token, TOKEN_COMMIT)
        self._roundtrip()
        self._send(token, TOKEN_DESTROY)
        return self._tokens.pop(token)

    def move_to(self, x, y):
        """Puts the pointer at (x, y) in the compositor's logical coordinates."""
        width, height = self.screen
        self._send(self._pointer, MOTION_ABSOLUTE,
                   struct.pack("=IIIII", self._now(), x, y, width, height))
        self._frame()

    def press(self, button=BTN_LEFT):
        self._send(self._pointer, BUTTON, struct.pack("=III", self._now(), button, PRESSED))
        self._frame()

    def release(self, button=BTN_LEFT):
        self._send(self._pointer, BUTTON, struct.pack("=III", self._now(), button, RELEASED))
        self._frame()

    def close(self):
        self._socket.close()

    # --- the protocol ------------------------------------------------------------------------

    @staticmethod
    def _now():
        return int(time.monotonic() * 1000) & 0xFFFFFFFF

    def _new_id(self):
        self._next_id += 1
        return self._next_id - 1

    def _send(self, object_id, opcode, arguments=b""):
        size = 8 + len(arguments)
        self._socket.sendall(struct.pack("=II", object_id, size << 16 | opcode) + arguments)

    def _frame(self):
        self._send(self._pointer, FRAME)
        self._roundtrip()

    def _bind(self, interface, version):
        if interface not in self._globals:
            raise RuntimeError(f"the compositor offers no {interface}")
        object_id = self._new_id()
        self._send(self._registry, BIND, struct.pack("=I", self._globals[interface]) +
                   _string(interface) + struct.pack("=II", version, object_id))
        return object_id

    def _roundtrip(self):
        """Waits until the compositor has handled every request sent so far."""
        callback = self._new_id()
        self._send(DISPLAY_ID, SYNC, struct.pack("=I", callback))
        while True:
            object_id, opcode, body = self._receive()
            if object_id == callback:
                return
            if object_id == DISPLAY_ID and opcode == ERROR:
                _, code = struct.unpack_from("=II", body)
                message = body[12:12 + struct.unpack_from("=I", body, 8)[0] - 1].decode()
                raise RuntimeError(f"the compositor refused the virtual pointer ({code}): "
                                   f"{message}")
            if object_id in self._tokens and opcode == TOKEN_DONE:
                length = struct.unpack_from("=I", body)[0]
                self._tokens[object_id] = body[4:4 + length - 1].decode()
            elif object_id == self._registry and opcode == GLOBAL:
                name, length = struct.unpack_from("=II", body)
                self._globals[body[8:8 + length - 1].decode()] = name

    def _receive(self):
        while True:
            if len(self._buffer) >= 8:
                object_id, word = struct.unpack_from("=II", self._buffer)
                size = word >> 16
                if len(self._buffer) >= size:
                    body, self._buffer = self._buffer[8:size], self._buffer[size:]
                    return object_id, word & 0xFFFF, body
            chunk = self._socket.recv(65536)
            if not chunk:
                raise RuntimeError("the compositor closed the connection")
            self._buffer += chunk

