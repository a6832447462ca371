#include "scheme/listing_template.h"

namespace velatrix {
namespace {

// ASCII only. The character set is filled in where the placeholder stands.
constexpr std::string_view kCharsetPlaceholder = "@CHARSET@";
constexpr std::string_view kTemplate = R"html(<!DOCTYPE html>
<html>
<head>
<meta charset="@CHARSET@">
<meta name="color-scheme" content="light dark">
<title>Index of</title>
<style>
  body { font: 13px/1.45 "DejaVu Sans", Tahoma, sans-serif; margin: 0; color: #1f2a35; background: #fbfcfd; }
  h1 { font-size: 17px; font-weight: 600; margin: 0; padding: 16px 24px; border-bottom: 1px solid #e1e6eb;
       background: #fff; word-break: break-all; }
  main { margin: 8px 16px 24px; }
  table { border-collapse: collapse; table-layout: fixed; width: 100%; }
  col.size { width: 110px; }
  col.date { width: 200px; }
  /* A long listing is laid out a block at a time, as its blocks come into view. */
  #rows > div { content-visibility: auto; }
  th { text-align: left; font-weight: 600; color: #5b6b7a; padding: 6px 12px; border-bottom: 1px solid #e1e6eb; }
  td { padding: 3px 12px; white-space: nowrap; overflow: hidden; text-overflow: ellipsis; height: 19px; }
  tr:hover td { background: #eef4fa; }
  td.size, td.date, th.size, th.date { text-align: right; }
  td.size, td.date { color: #5b6b7a; font-variant-numeric: tabular-nums; }
  a { color: #0b5cad; text-decoration: none; padding-left: 22px; background-repeat: no-repeat;
      background-position: 0 50%; background-size: 16px 16px; }
  a:hover { text-decoration: underline; }
  a.file { background-image: url("data:image/svg+xml,%3Csvg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'%3E%3Cpath d='M3.5 1.5h6l3 3v10h-9z' fill='%23fff' stroke='%237b8a99'/%3E%3Cpath d='M9.5 1.5v3h3' fill='none' stroke='%237b8a99'/%3E%3C/svg%3E"); }
  a.folder { background-image: url("data:image/svg+xml,%3Csvg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'%3E%3Cpath d='M1.5 3.5h5l1.5 1.5h6.5v8.5h-13z' fill='%23f5c451' stroke='%23c99a2e'/%3E%3C/svg%3E"); }
  a.parent { background-image: url("data:image/svg+xml,%3Csvg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'%3E%3Cpath d='M8 3l-5 5h3v5h4v-5h3z' fill='%230b5cad'/%3E%3C/svg%3E"); }
</style>
<script>
  function start(location) {
    var heading = document.getElementById("heading");
    heading.textContent = "Index of " + location;
    document.title = heading.textContent;
  }
  var entries = [];
  function addRow(name, url, isdir, size, date_modified) {
    if (name !== ".") {
      entries.push([name, url, isdir, size, date_modified]);
    }
  }
  function makeRow(prototypeRow, root, entry) {
    var name = entry[0], url = entry[1], isdir = entry[2], size = entry[3], date = entry[4];
    var row = prototypeRow.cloneNode(true);
    var link = row.firstChild.firstChild;
    if (name === "..") {
      link.textContent = "[Parent directory]";
      link.href = root + "..";
      link.className = "parent";
      return row;
    }
    if (isdir) {
      name += "/";
      url += "/";
    } else {
      row.childNodes[1].textContent = size;
    }
    link.textContent = name;
    link.href = (root.substr(-1) === "/" ? root : root + "/") + url;
    link.className = isdir ? "folder" : "file";
    row.childNodes[2].textContent = date;
    return row;
  }
  // The table is built in blocks of rows, each its own table with the same fixed columns in a
  // block of the page, so that the engine lays out only the blocks in view. The first blocks
  // show at once; the others follow a few at a time, and the page answers in between.
  function showRows() {
    var blockSize = 200;
    var blocksAtOnce = 50;
    var rowHeight = 25;
    var root = document.location.pathname;
    var prototypeRow = document.createElement("tr");
    prototypeRow.innerHTML = '<td class="name"><a></a></td><td class="size"></td><td class="date"></td>';
    var columns = document.getElementById("columns");
    var rows = document.getElementById("rows");
    var first = 0;
    (function showSome() {
      var some = document.createDocumentFragment();
      for (var n = 0; n < blocksAtOnce && first < entries.length; n++, first += blockSize) {
        var block = document.createElement("div");
        var table = block.appendChild(document.createElement("table"));
        table.appendChild(columns.cloneNode(true));
        var body = table.appendChild(document.createElement("tbody"));
        var last = Math.min(first + blockSize, entries.length);
        for (var i = first; i < last; i++) {
          body.appendChild(makeRow(prototypeRow, root, entries[i]));
        }
        block.style.containIntrinsicSize = "auto " + (last - first) * rowHeight + "px";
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
  document.addEventListener("DOMContentLoaded", function () {
    var calls = { start: start, addRow: addRow };
    var line = /^<script>(start|addRow)\((.*)\);<\/script>\r?$/;
    var text = document.getElementById("lines").textContent.split("\n");
    for (var i = 0; i < text.length; i++) {
      var call = line.exec(text[i]);
      if (call !== null) {
        calls[call[1]].apply(null, JSON.parse("[" + call[2] + "]"));
      }
    }
    showRows();
  });
</script>
</head>
<body>
<h1 id="heading">Index of</h1>
<main>
<table>
<colgroup id="columns"><col class="name"><col class="size"><col class="date"></colgroup>
<thead><tr><th class="name">Name</th><th class="size">Size</th><th class="date">Last Modified</th></tr></thead>
</table>
<div id="rows"></div>
</main>
<noscript id="lines">
)html";

}  // namespace

std::string ListingTemplate(std::string_view charset) {
  std::string page(kTemplate);
  page.replace(page.find(kCharsetPlaceholder), kCharsetPlaceholder.size(), charset);
  return page;
}

}  // namespace velatrix
