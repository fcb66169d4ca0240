// Gives a program's page, script and WebAssembly one build id, and writes
// them, stamped with it, into the site: the page can then tell a script or
// a program from another build (one a cache kept) and refuse it, and its
// references to its files carry the id, so that a browser's cache, keyed by
// the address, does not mix two builds in the first place.
//   node stamp_build.js LINKED_FOLDER NAME SITE_FOLDER
// The id is the start of the SHA-256 of what the build made for the page:
// the linked .html, .js and .wasm, and the folder's page.js and page.css.
// The same sources built again give the same id; a change to any of those
// files gives another. The page and the script carry it in place of the
// mark below, the page also in the address of its script and style; the
// .wasm in a custom section of its own, at its end.
"use strict";
const crypto = require("crypto");
const fs = require("fs");
const path = require("path");

const MARK = "__BUILD_ID__";
const SECTION = "page_build";
const [linked, name, site] = process.argv.slice(2);

const read = (folder, file) => fs.readFileSync(path.join(folder, file));
const html = read(linked, name + ".html").toString();
const script = read(linked, name + ".js").toString();
const wasm = read(linked, name + ".wasm");
const hash = crypto.createHash("sha256");
for (const part of [html, script, wasm, read(site, "page.js"), read(site, "page.css")]) {
  hash.update(String(part.length) + ":").update(part);
}
const id = hash.digest("hex").slice(0, 16);

// Each text with every mark replaced, the number of marks checked, since a
// mark the toolchain dropped or doubled would leave a file without its id.
function stamped(text, file, count) {
  const pieces = text.split(MARK);
  if (pieces.length - 1 !== count) {
    throw new Error(file + " has " + (pieces.length - 1) + " build id marks, not " + count);
  }
  return pieces.join(id);
}

const tag = 'src="' + name + '.js"';
if (html.split(tag).length !== 2) throw new Error(name + ".html does not load " + name + ".js once");
const page = stamped(html, name + ".html", 3).replace(tag, 'src="' + name + ".js?v=" + id + '"');

// A custom section: id 0, its size, then its name and contents, sizes as
// unsigned LEB128.
function leb128(n) {
  const bytes = [];
  do {
    bytes.push((n & 0x7f) | (n >= 0x80 ? 0x80 : 0));
    n >>>= 7;
  } while (n);
  return Buffer.from(bytes);
}
const body = Buffer.concat([leb128(SECTION.length), Buffer.from(SECTION), Buffer.from(id)]);
const program = Buffer.concat([wasm, Buffer.from([0]), leb128(body.length), body]);

// The page says how many bytes its program has, for the progress of their
// coming: the size of the .wasm as it is written.
const SIZE_MARK = "__WASM_BYTES__";
if (page.split(SIZE_MARK).length !== 2) throw new Error(name + ".html does not say its program's size once");
fs.writeFileSync(path.join(site, name + ".html"), page.replace(SIZE_MARK, String(program.length)));
fs.writeFileSync(path.join(site, name + ".js"), stamped(script, name + ".js", 1));
fs.writeFileSync(path.join(site, name + ".wasm"), program);
