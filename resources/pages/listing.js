// The script of a folder listing. The lines after the page call start(location) and
// addRow(name, url, isdir, size, date); scheme/listing.cpp writes them.
function start(location) {
  const heading = document.getElementById('heading');
  heading.textContent = 'Index of ' + location;
  document.title = heading.textContent;
}
const entries = [];
function addRow(name, url, isdir, size, date) {
  if (name !== '.') {
    entries.push([name, url, isdir, size, date]);
  }
}
// What the row of an entry shows: its link's text, address and class, its size and its date.
function rowOf(entry, root) {
  const [name, url, isdir, size, date] = entry;
  if (name === '..') {
    return {text: '[Parent directory]', href: root + '..', className: 'parent', size: '', date: ''};
  }
  const folder = root.endsWith('/') ? root : root + '/';
  return {
    text: isdir ? name + '/' : name,
    href: folder + (isdir ? url + '/' : url),
    className: isdir ? 'folder' : 'file',
    size: isdir ? '' : size,
    date,
  };
}
function makeRow(prototypeRow, root, entry) {
  const shown = rowOf(entry, root);
  const row = prototypeRow.cloneNode(true);
  const link = row.firstChild.firstChild;
  link.textContent = shown.text;
  link.href = shown.href;
  link.className = shown.className;
  row.childNodes[1].textContent = shown.size;
  row.childNodes[2].textContent = shown.date;
  return row;
}
// The table is built in blocks of rows, each its own table with the same fixed columns in a
// block of the page, so that the engine lays out only the blocks in view. The first blocks
// show at once; the others follow a few at a time, and the page answers in between.
function showRows() {
  const blockSize = 200;
  const blocksAtOnce = 50;
  const rowHeight = 25;
  const root = document.location.pathname;
  const prototypeRow = document.createElement('tr');
  prototypeRow.innerHTML =
    '<td class="name"><a></a></td><td class="size"></td><td class="date"></td>';
  const columns = document.getElementById('columns');
  const rows = document.getElementById('rows');
  let first = 0;
  (function showSome() {
    const some = document.createDocumentFragment();
    for (let n = 0; n < blocksAtOnce && first < entries.length; n++, first += blockSize) {
      const block = document.createElement('div');
      const table = block.appendChild(document.createElement('table'));
      table.appendChild(columns.cloneNode(true));
      const body = table.appendChild(document.createElement('tbody'));
      const last = Math.min(first + blockSize, entries.length);
      for (let i = first; i < last; i++) {
        body.appendChild(makeRow(prototypeRow, root, entries[i]));
      }
      block.style.containIntrinsicSize = 'auto ' + (last - first) * rowHeight + 'px';
      some.appendChild(block);
    }
    rows.appendChild(some);
    if (first < entries.length) {
      setTimeout(showSome, 0);
    }
  })();
}
// The lines after this page call start and addRow. They arrive as the text of the element
// "lines" and are read here in one pass, each call's arguments as the JSON they are: a
// script element for every entry would make a large folder take minutes to show.
document.addEventListener('DOMContentLoaded', function () {
  const calls = {start, addRow};
  const line = /^<script>(start|addRow)\((.*)\);<\/script>\r?$/;
  const text = document.getElementById('lines').textContent.split('\n');
  for (let i = 0; i < text.length; i++) {
    const call = line.exec(text[i]);
    if (call !== null) {
      calls[call[1]].apply(null, JSON.parse('[' + call[2] + ']'));
    }
  }
  showRows();
});
