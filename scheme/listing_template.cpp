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
  table { border-collapse: collapse; margin: 8px 16px 24px; min-width: 60%; }
  th { text-align: left; font-weight: 600; color: #5b6b7a; padding: 6px 12px; border-bottom: 1px solid #e1e6eb; }
  td { padding: 3px 12px; white-space: nowrap; }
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
  function cell(row, className, content) {
    var td = document.createElement("td");
    td.className = className;
    if (typeof content === "string") {
      td.textContent = content;
    } else {
      td.appendChild(content);
    }
    row.appendChild(td);
  }
  function addRow(name, url, isdir, size, date_modified) {
    if (name === ".") {
      return;
    }
    var root = document.location.pathname;
    var link = document.createElement("a");
    var row = document.createElement("tr");
    if (name === "..") {
      link.textContent = "[Parent directory]";
      link.href = root + "..";
      link.className = "parent";
      size = "";
      date_modified = "";
    } else {
      if (root.substr(-1) !== "/") {
        root += "/";
      }
      if (isdir) {
        name += "/";
        url += "/";
        size = "";
      }
      link.textContent = name;
      link.href = root + url;
      link.className = isdir ? "folder" : "file";
    }
    cell(row, "name", link);
    cell(row, "size", size);
    cell(row, "date", date_modified);
    document.getElementById("rows").appendChild(row);
  }
</script>
</head>
<body>
<h1 id="heading">Index of</h1>
<table>
<thead><tr><th class="name">Name</th><th class="size">Size</th><th class="date">Last Modified</th></tr></thead>
<tbody id="rows"></tbody>
</table>
</body>
</html>
)html";

}  // namespace

std::string ListingTemplate(std::string_view charset) {
  std::string page(kTemplate);
  page.replace(page.find(kCharsetPlaceholder), kCharsetPlaceholder.size(), charset);
  return page;
}

}  // namespace velatrix
