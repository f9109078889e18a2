"""The test HTTP server on 127.0.0.1: static pages, generated pages, reports from pages.

It also answers absolute-form requests ("GET http://host/path"), so a web view whose proxy is this
server can load pages under any host name without touching the machine's network settings, and
relays the requests for a host it is told of to a server of the case (a real web application).
"""

import http.client
import http.server
import mimetypes
import os
import queue
import socket
import sys
import threading
import urllib.parse
from dataclasses import dataclass, field

from harness.waiting import scaled, wait_until


# Headers of one connection (RFC 9110, section 7.6.1), which a relay does not pass on.
HOP_BY_HOP = {"connection", "proxy-connection", "keep-alive", "transfer-encoding", "te",
              "trailer", "upgrade", "proxy-authorization", "proxy-authenticate"}


@dataclass
class Request:
    method: str
    path: str
    host: str
    headers: dict = field(default_factory=dict)
    body: str = ""


class _QuietServer(http.server.ThreadingHTTPServer):
    """Clients that hang up (a program killed at the end of a case) are no error."""

    def handle_error(self, request, client_address):
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


class TestServer:
    def __init__(self, pages_dir, port=0):
        self.pages_dir = os.path.realpath(pages_dir)
        self.requests = []
        self._pages = {}
        self._reports = queue.Queue()
        self._reports_seen = []
        self._relayed_hosts = {}
        self._lock = threading.Lock()
        self._httpd = _QuietServer(("127.0.0.1", port), self._handler_class())
        self._httpd.daemon_threads = True
        self.port = self._httpd.server_address[1]
        self.origin = f"http://127.0.0.1:{self.port}"
        self._thread = threading.Thread(target=self._httpd.serve_forever, daemon=True)
        self._thread.start()

    def url(self, path="/"):
        return self.origin + path

    def add_page(self, path, body, content_type="text/html; charset=utf-8", headers=(),
                 cut_after=None):
        """Serves `body` at `path`, with `headers` (name, value pairs) added to the reply. With
        `cut_after`, the reply announces the whole body but the connection drops after that many
        bytes of it. A Content-Length among `headers` is announced instead of the body's, in an
        HTTP/1.0 reply that closes cleanly after the body, as an old server that ends early
        does: where HTTP/1.1 says the connection ended too soon, HTTP/1.0 takes the close for
        the end of the body."""
        with self._lock:
            self._pages[path] = (content_type, body.encode() if isinstance(body, str) else body,
                                 tuple(headers), cut_after)

    def relay(self, host, port):
        """Hands every request for `host` ("name:port" as the view sends it) on to the server on
        127.0.0.1:`port`, and its answer back."""
        with self._lock:
            self._relayed_hosts[host] = port

    def wait_request(self, predicate, timeout=10):
        def find():
            with self._lock:
                return next((r for r in self.requests if predicate(r)), None)

        return wait_until(find, timeout, "a matching request")

    def wait_report(self, timeout=10):
        try:
            text = self._reports.get(timeout=scaled(timeout))
        except queue.Empty:
            raise AssertionError(f"no report from the page within {scaled(timeout):g} s") from None
        return text

    def reports_so_far(self):
        with self._lock:
            return list(self._reports_seen)

    def close(self):
        self._httpd.shutdown()
        self._httpd.server_close()

    def _record(self, request):
        with self._lock:
            self.requests.append(request)

    def _report(self, text):
        with self._lock:
            self._reports_seen.append(text)
        self._reports.put(text)

    def _lookup(self, path):
        with self._lock:
            if path in self._pages:
                return self._pages[path]
        local = os.path.realpath(os.path.join(self.pages_dir, path.lstrip("/")))
        if os.path.isdir(local):
            local = os.path.join(local, "index.html")
        if not local.startswith(self.pages_dir + os.sep) or not os.path.isfile(local):
            return None
        content_type = mimetypes.guess_type(local)[0] or "application/octet-stream"
        if content_type.startswith("text/") or content_type.endswith("javascript"):
            content_type += "; charset=utf-8"
        with open(local, "rb") as f:
            return content_type, f.read(), (), None

    def _handler_class(self):
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def log_message(self, *args):
                pass

            def _serve(self):
                target = urllib.parse.urlsplit(self.path)
                host = target.netloc or self.headers.get("Host", "")
                length = int(self.headers.get("Content-Length") or 0)
                raw_body = self.rfile.read(length) if length else b""
                body = raw_body.decode("utf-8", "replace")
                headers = {k.lower(): v for k, v in self.headers.items()}
                server._record(Request(self.command, target.path, host, headers, body))
                with server._lock:
                    upstream = server._relayed_hosts.get(host)
                if upstream is not None:
                    return self._relay(upstream, target, raw_body)
                if target.path == "/report":
                    text = body if self.command == "POST" else urllib.parse.unquote(target.query)
                    server._report(text)
                    return self._reply(204, "text/plain", b"")
                found = server._lookup(target.path)
                if found is None:
                    return self._reply(404, "text/plain", b"not found")
                self._reply(200, *found)

            def _relay(self, port, target, body):
                path = urllib.parse.urlunsplit(("", "", target.path or "/", target.query, ""))
                forwarded = {name: value for name, value in self.headers.items()
                             if name.lower() not in HOP_BY_HOP}
                upstream = http.client.HTTPConnection("127.0.0.1", port, timeout=scaled(30))
                try:
                    upstream.request(self.command, path, body or None, forwarded)
                    answer = upstream.getresponse()
                    payload = answer.read()
                except OSError as error:
                    return self._reply(502, "text/plain", f"relay: {error}".encode())
                finally:
                    upstream.close()
                self._send(answer.status, [(name, value) for name, value in answer.getheaders()
                                           if name.lower() not in HOP_BY_HOP | {"content-length"}],
                           payload)

            def _reply(self, status, content_type, payload, headers=(), cut_after=None):
                self._send(status, [*headers, ("Content-Type", content_type),
                                    ("Cache-Control", "no-store")], payload, cut_after)

            def _send(self, status, headers, payload, cut_after=None):
                promised = any(name.lower() == "content-length" for name, _ in headers)
                if promised:
                    self.protocol_version = "HTTP/1.0"
                self.send_response(status)
                for name, value in headers:
                    self.send_header(name, value)
                if promised:
                    self.close_connection = True
                else:
                    self.send_header("Content-Length", str(len(payload)))
                self.end_headers()
                if self.command == "HEAD":
                    return
                if cut_after is None:
                    self.wfile.write(payload)
                    return
                self.wfile.write(payload[:cut_after])
                self.wfile.flush()
                self.close_connection = True
                self.connection.shutdown(socket.SHUT_RDWR)

            do_GET = do_POST = do_HEAD = do_PUT = do_DELETE = do_OPTIONS = _serve

        return Handler
