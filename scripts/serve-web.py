#!/usr/bin/env python3
"""Serves the web build on 127.0.0.1 with the MIME types the browser insists on.

    serve-web.py [--port PORT] [--pid-file FILE] [DIR]

DIR defaults to build-web/site/. Port 0 picks a free one; the address served is printed either way, as
"Serving DIR at http://127.0.0.1:PORT/", once the server listens.
"""
import argparse
import functools
import http.server
import os
import sys

TYPES = {
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".js": "text/javascript",
    ".mjs": "text/javascript",
    ".json": "application/json",
    ".html": "text/html",
    ".png": "image/png",
    ".ttf": "font/ttf",
    ".data": "application/octet-stream",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        # The worker decides what is cached; the browser's own cache would only hide a new build.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        sys.stderr.write("%s %s\n" % (self.address_string(), format % args))


def main():
    parser = argparse.ArgumentParser(description="Serve the web build on 127.0.0.1.")
    parser.add_argument("dir", nargs="?", default="build-web/site")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--pid-file")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.dir, "index.html")):
        sys.exit("serve-web: %s has no index.html (make web builds it)" % args.dir)
    handler = functools.partial(Handler, directory=args.dir)
    with http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler) as server:
        if args.pid_file:
            with open(args.pid_file, "w") as f:
                f.write(str(os.getpid()))
        print("Serving %s at http://127.0.0.1:%d/" % (args.dir, server.server_address[1]), flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
