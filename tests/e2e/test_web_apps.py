"""Third-party web applications from npm, opened over local1 as a launcher ships them."""

import os
import shutil
import tempfile
import unittest

from harness import DisplayTestCase, wait_for, write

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


@unittest.skipUnless(os.path.isdir(APPS), "tools/install-deps.sh installs the web applications")
class WebAppsTest(DisplayTestCase):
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

    def test_applications_work_over_local1(self):
        for number, (name, body, title) in enumerate(PAGES):
            with self.subTest(name):
                page = f"app{number}.html"
                write(os.path.join(self.folder, page),
                      f"<!doctype html><html><head><meta charset='utf-8'><title>{page}</title></head>"
                      f"<body>{body}</body></html>")
                url = f"local1://c/{page}"
                run = self.start([f"tappexe{{aurl:'{url}',awidth:900,aheight:700}}"],
                                 extra_env={"VELATRIX_DRIVES": f"c={self.folder}"})
                run.wait_for_page(url)
                wait_for(lambda: run.page_title() == title, timeout=60,
                         what=f"the title {title!r}, not {run.page_title()!r}")
                run.stop()


if __name__ == "__main__":
    unittest.main()
