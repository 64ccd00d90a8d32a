#!/usr/bin/env python3
"""Serves the browser build (build/web/) with the headers the game needs.

The page is cross-origin isolated (COOP/COEP), so a build with threads can start its workers;
.wasm is sent as application/wasm for streaming compilation. Nothing is cached by the browser's
HTTP cache (the service worker keeps its own copy for playing offline).

    web/serve.py [--port 8080] [--bind 127.0.0.1] [--no-isolation] [folder]
"""
import argparse
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    isolated = True
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".data": "application/octet-stream",
        ".svg": "image/svg+xml",
    }

    def end_headers(self):
        if self.isolated:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        if os.environ.get("WEB_SERVE_LOG"):
            super().log_message(fmt, *args)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description="Serve the browser build of the game")
    ap.add_argument("folder", nargs="?", default=os.path.join(here, "..", "build", "web"))
    ap.add_argument("--port", type=int, default=8080)
    ap.add_argument("--bind", default="127.0.0.1")
    ap.add_argument("--no-isolation", action="store_true", help="leave out the COOP/COEP headers")
    a = ap.parse_args()
    if not os.path.isfile(os.path.join(a.folder, "index.html")):
        sys.exit(f"serve: no index.html in {a.folder} (build it with scripts/build-web.sh)")
    Handler.isolated = not a.no_isolation
    handler = functools.partial(Handler, directory=os.path.abspath(a.folder))
    server = http.server.ThreadingHTTPServer((a.bind, a.port), handler)
    print(f"Open http://{a.bind}:{a.port}/ (Ctrl-C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
