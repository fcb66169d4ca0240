// Writes a program's WebAssembly as a script that hands it, base64-encoded,
// to the page: a page opened as a file may load a script beside it, but not
// fetch a .wasm.
//   node embed_wasm.js PROGRAM.wasm PROGRAM.wasm.js
"use strict";
const fs = require("fs");
const [wasm, script] = process.argv.slice(2);
fs.writeFileSync(script, "program_binary(\"" + fs.readFileSync(wasm).toString("base64") + "\");\n");
