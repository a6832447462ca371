"""Third-party web applications from npm, opened over local1 as a launcher ships them."""

import glob
import json
import os
import shutil
import tempfile
import unittest

from harness import DisplayTestCase, read, wait_for, write

APPS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "build", "web-apps",
                    "node_modules")

OPENAPI = """{"openapi": "3.0.0", "info": {"title": "Pets", "version": "1"},
  "paths": {"/pets": {"get": {"summary": "All pets", "responses": {"200": {"description": "ok"}}}}}}"""

# Each page sets its title to what it found; rows: name, page, title.
PAGES = (
    ("sql.js runs a query in its WebAssembly",
     "<script src='node_modules/sql.js/dist/sql-wasm.js'></script><script>"
     "initSqlJs({locateFile: f => 'node_modules/sql.js/dist/' + f}).then(SQL => {"
     " const db = new SQL.Database(); document.title = 'sql ' + db.exec('select 6 * 7')[0].values[0][0];"
     "}, e => { document.title = 'failed ' + e; });</script>",
     "sql 42"),
    ("swagger-ui renders an OpenAPI document",
     "<link rel=stylesheet href='node_modules/swagger-ui-dist/swagger-ui.css'><div id=ui></div>"
     "<script src='node_modules/swagger-ui-dist/swagger-ui-bundle.js'></script><script>"
     "SwaggerUIBundle({url: 'openapi.json', dom_id: '#ui'});"
     "setInterval(() => { const p = document.querySelector('.opblock-summary-path');"
     " if (p) document.title = 'path ' + p.textContent; }, 100);</script>",
     "path /pets"),
    ("monaco-editor shows a TypeScript diagnostic from its worker",
     "<div id=editor style='width:500px;height:200px'></div>"
     "<script src='node_modules/monaco-editor/min/vs/loader.js'></script><script>"
     "require.config({paths: {vs: 'node_modules/monaco-editor/min/vs'}});"
     "require(['vs/editor/editor.main'], () => {"
     " const model = monaco.editor.createModel('const x: number = \"s\";', 'typescript',"
     "  monaco.Uri.parse('file:///a.ts'));"
     " monaco.editor.create(document.getElementById('editor'), {model});"
     " setInterval(() => { const m = monaco.editor.getModelMarkers({resource: model.uri});"
     "  if (m.length) document.title = 'diagnostic ' + m[0].code; }, 200); });</script>",
     "diagnostic 2322"),
)


# A drawing application as an embedding page mounts it; `drawing` is its programming interface.
EXCALIDRAW = (
    "<style>html, body, #app { height: 100%; margin: 0 }</style><div id=app></div>"
    "<script>window.EXCALIDRAW_ASSET_PATH = 'node_modules/@excalidraw/excalidraw/dist/';</script>"
    "<script src='node_modules/react/umd/react.production.min.js'></script>"
    "<script src='node_modules/react-dom/umd/react-dom.production.min.js'></script>"
    "<script src='node_modules/@excalidraw/excalidraw/dist/excalidraw.production.min.js'></script>"
    "<script>ReactDOM.createRoot(document.getElementById('app')).render(React.createElement("
    "ExcalidrawLib.Excalidraw, {ref: api => { window.drawing = api; }}));</script>")


@unittest.skipUnless(os.path.isdir(APPS), "tools/install-deps.sh installs the web applications")
class WebAppsTest(DisplayTestCase):
    window_manager = True

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.folder = tempfile.mkdtemp(prefix="velatrix-apps-")
        os.symlink(os.path.realpath(APPS), os.path.join(cls.folder, "node_modules"))
        write(os.path.join(cls.folder, "openapi.json"), OPENAPI)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)
        super().tearDownClass()

    def write_page(self, name, title, body):
        write(os.path.join(self.folder, name),
              f"<!doctype html><html><head><meta charset='utf-8'><title>{title}</title></head>"
              f"<body>{body}</body></html>")

    def test_applications_work_over_local1(self):
        for number, (name, body, title) in enumerate(PAGES):
            with self.subTest(name):
                page = f"app{number}.html"
                self.write_page(page, page, body)
                url = f"local1://c/{page}"
                run = self.start([f"tappexe{{aurl:'{url}',awidth:900,aheight:700}}"],
                                 extra_env={"VELATRIX_DRIVES": f"c={self.folder}"})
                run.wait_for_page(url)
                wait_for(lambda: run.page_title() == title, timeout=60,
                         what=f"the title {title!r}, not {run.page_title()!r}")
                run.stop()

    def test_a_drawing_is_saved_and_opened_again_and_again(self):
        """Excalidraw saves with Ctrl+S and opens with Ctrl+O: without the File System Access API it
        downloads the drawing and opens it through a file input, whose dialog the user answers."""
        self.write_page("draw.html", "draw", EXCALIDRAW)
        home = tempfile.mkdtemp(prefix="velatrix-home-")
        self.addCleanup(shutil.rmtree, home, True)
        downloads = os.path.join(home, "Downloads")
        url = "local1://c/draw.html"
        run = self.start([f"drawappexe{{aurl:'{url}',awidth:1000,aheight:700}}"],
                         extra_env={"VELATRIX_DRIVES": f"c={self.folder}", "HOME": home,
                                    "XDG_CONFIG_HOME": os.path.join(home, ".config")})
        run.wait_for_page(url)
        wait_for(lambda: run.evaluate("typeof drawing === 'object' && drawing.ready"), timeout=60,
                 what="the drawing application")
        x, y, _, _ = run.geometry()
        for round_ in range(3):
            with self.subTest(round=round_):
                box = f"box-{round_}"
                run.evaluate("drawing.updateScene({elements: ExcalidrawLib.restoreElements("
                             f"[{{type: 'rectangle', id: '{box}', x: 100, y: 100, width: 200, height: 100}}],"
                             " null)}), 1")
                # Keys go to the drawing once it has the focus, as after the user's click.
                self.display.mouse(("mousemove", x + 600, y + 500), ("click", 1))
                self.display.run("xdotool", "key", "ctrl+s")
                saved = wait_for(lambda: [p for p in glob.glob(os.path.join(downloads, "*.excalidraw"))
                                          if box in read(p)], what="the saved drawing")
                self.assertEqual([e["id"] for e in json.loads(read(saved[0]))["elements"]], [box])
                run.evaluate("drawing.resetScene(), 1")
                self.display.run("xdotool", "key", "ctrl+o")
                dialog = wait_for(lambda: [w for w in run.windows() if w != run.window], what="the file dialog")
                self.display.run("xdotool", "windowactivate", "--sync", dialog[0])
                self.display.run("xdotool", "type", "--delay", "20", saved[0])
                self.display.run("xdotool", "key", "Return")
                wait_for(lambda: run.evaluate("drawing.getSceneElements().map(e => e.id).join()") == box,
                         what="the drawing opened again")
                self.assertIsNone(run.process.poll(), run.stderr())
                os.remove(saved[0])
        self.assertNotIn("AddressSanitizer", run.stderr())


if __name__ == "__main__":
    unittest.main()
