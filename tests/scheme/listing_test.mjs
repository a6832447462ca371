// What the listing page's script makes of each line of listing_cases.json, which
// listing_test.cpp checks scheme/listing.cpp writes: the row's link text, address and class, its
// size and its date. The script runs here in a context of its own with the little of a page it
// reads before it builds the rows.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import test from 'node:test';
import {URL} from 'node:url';
import vm from 'node:vm';

const read = (path) => readFileSync(new URL(path, import.meta.url), 'utf8');
const {root, cases} = JSON.parse(read('listing_cases.json'));
const pageScript = read('../../resources/pages/listing.js');

// The rows the page shows for `lines`, the text after the page, and its title.
const pageOf = (lines) => {
  let loaded = null;
  const elements = {lines: {textContent: lines}, heading: {textContent: ''}};
  const context = vm.createContext({
    document: {
      title: '',
      addEventListener: (type, listener) => {
        assert.equal(type, 'DOMContentLoaded');
        loaded = listener;
      },
      getElementById: (id) => {
        assert.ok(id in elements, id);
        return elements[id];
      },
    },
  });
  vm.runInContext(pageScript, context);
  context.showRows = () => {};
  loaded();
  const rows = vm.runInContext(
    `JSON.stringify(entries.map((entry) => rowOf(entry, ${JSON.stringify(root)})))`,
    context,
  );
  return {rows: JSON.parse(rows), title: context.document.title};
};

test('each line shows its row', async (t) => {
  for (const [name, {line, row}] of Object.entries(cases)) {
    await t.test(name, () => {
      assert.deepEqual(pageOf(line).rows, [row]);
    });
  }
});

test('the lines of a whole listing show one row each, in their order, without "."', () => {
  const lines = Object.values(cases).map(({line}) => line);
  const dot = '<script>addRow(".",".",1,"0 B","12/15/26");</script>\r\n';
  const page = pageOf(['<script>start("c:\\\\every\\\\");</script>\r\n', dot, ...lines].join(''));
  assert.equal(page.title, 'Index of c:\\every\\');
  assert.deepEqual(
    page.rows,
    Object.values(cases).map(({row}) => row),
  );
});
