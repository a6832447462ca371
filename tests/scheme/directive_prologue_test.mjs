// The script for local1 pages puts itself in front of a blob worker's script where
// scheme/directive_prologue.cpp puts the preamble in front of a served one: both follow
// directive_prologue_cases.json. The script runs here in a context of its own that has the few
// things of a page it uses.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import test from 'node:test';
import {URL} from 'node:url';
import vm from 'node:vm';

const read = (path) => readFileSync(new URL(path, import.meta.url), 'utf8');
const cases = JSON.parse(read('directive_prologue_cases.json'));
// Put together as app/local_fetch.cpp puts them together.
const fetchScript = read('../../resources/engine/local_fetch.js');
const pageScript = `(() => {\n${fetchScript}${read('../../resources/engine/blob_workers.js')}})();\n`;
const blobAddress = 'blob:local1://c/1';

// The few things of a local1 page the script uses. The blob a worker starts from holds
// `worker.script`; what the engine is asked to start instead goes to `worker.started`: a blob's
// text, or the address as it was.
const pageGlobals = (worker) => {
  const blobs = new Map();
  return {
    fetch: () => {},
    document: {baseURI: 'local1://c/site/page.html'},
    location: {protocol: 'local1:', href: 'local1://c/site/page.html'},
    origin: 'local1://c',
    Request: class {},
    Blob: class {
      constructor(parts) {
        this.text = parts.join('');
      }
    },
    URL: class extends URL {
      static createObjectURL(blob) {
        const address = `blob:local1://c/made-${blobs.size}`;
        blobs.set(address, blob.text);
        return address;
      }
      static revokeObjectURL() {}
    },
    XMLHttpRequest: class {
      open(method, address) {
        assert.equal(address, blobAddress);
      }
      send() {
        [this.status, this.responseText] = [200, worker.script];
      }
    },
    Worker: class {
      constructor(address) {
        worker.started = blobs.get(address) ?? address;
      }
    },
  };
};

// A local1 page with the script loaded as app/local_fetch.cpp loads it. `start(script)` starts a
// worker from a blob that holds `script` and tells what the engine was asked to start instead.
const pageWith = (largestScript) => {
  const loaded = pageScript.replaceAll('LARGEST_SCRIPT', String(largestScript));
  const worker = {script: '', started: ''};
  const context = vm.createContext(pageGlobals(worker));
  vm.runInContext(loaded, context);
  // The installer, the last thing in local_fetch.js, called.
  const installer = fetchScript.slice(fetchScript.indexOf('function installLocalFetch')).trimEnd();
  const ownSource = `(${installer})();`;
  const start = (script) => {
    worker.script = script;
    new context.Worker(blobAddress);
    return worker.started;
  };
  return {ownSource, start};
};

test('the preamble goes where the directive prologue ends', async (t) => {
  const page = pageWith(1 << 20);
  for (const [name, {script, prologue}] of Object.entries(cases)) {
    await t.test(name, () => {
      assert.ok(script.startsWith(prologue));
      const rest = script.slice(prologue.length);
      assert.equal(page.start(script), `${prologue};${page.ownSource};${rest}`);
    });
  }
});

test('a script longer than the limit starts as it is', () => {
  const page = pageWith(8);
  assert.equal(page.start('f();'.repeat(2)), `;${page.ownSource};f();f();`);
  assert.equal(page.start('f();'.repeat(2) + ' '), blobAddress);
});
