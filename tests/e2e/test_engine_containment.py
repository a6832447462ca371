"""What contains a page inside the engine: each site's frames in renderers of their own, and V8
without its JIT when the administrator asks for it."""

import http.server
import unittest

from harness import DisplayTestCase, renderers, serve_http, stop_http, wait_for


class TwoSites(http.server.BaseHTTPRequestHandler):
    """A page on 127.0.0.1 whose frame comes from localhost: another site to the engine."""

    def do_GET(self):
        port = self.server.server_address[1]
        if self.path == "/":
            body = (f"<title>page</title><iframe src='http://localhost:{port}/frame'"
                    " onload=\"document.title = 'framed'\"></iframe>")
        else:
            body = "<p>the frame</p>"
        data = body.encode()
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def log_message(self, *args):
        pass


class EngineContainmentTest(DisplayTestCase):
    def test_a_cross_site_frame_runs_in_a_renderer_of_its_own(self):
        server = serve_http(TwoSites)
        self.addCleanup(stop_http, server)
        url = f"http://127.0.0.1:{server.server_address[1]}/"
        run = self.start([f"tappexe{{aurl:'{url}'}}"])
        run.wait_for_page(url, title="framed")
        # The frame is a debugging target of its own only when it lives in another process.
        frames = wait_for(lambda: [t for t in run.targets() if t["type"] == "iframe"], what="the frame's target")
        self.assertEqual([t["url"] for t in frames], [f"http://localhost:{server.server_address[1]}/frame"])
        self.assertGreaterEqual(len(renderers(run.process.pid)), 2)

    def test_without_the_jit_pages_have_no_webassembly(self):
        for name, env, expected in (("with the JIT", {}, "object"),
                                    ("VELATRIX_JITLESS=1", {"VELATRIX_JITLESS": "1"}, "undefined")):
            with self.subTest(name):
                url = "data:text/html,%3Ctitle%3Et%3C/title%3E"
                run = self.start([f"tappexe{{aurl:'{url}'}}"], extra_env=env)
                try:
                    run.wait_for_page(url, title="t")
                    self.assertEqual(run.evaluate("typeof WebAssembly"), expected)
                finally:
                    run.stop()


if __name__ == "__main__":
    unittest.main()
