// The program page: the console panel, the key buttons, the canvas's focus,
// and the end of the program. Loaded before the program's own script, which
// reads the Module object set up here.
(function() {
  var output = document.getElementById("output");
  var status = document.getElementById("status");
  var canvas = document.getElementById("canvas");

  // Every line the program prints goes to the panel, newest at the bottom,
  // and to the browser console unchanged.
  function print(line) {
    output.appendChild(document.createTextNode(line + "\n"));
    output.scrollTop = output.scrollHeight;
    console.log(line);
  }

  // The keys the program knows, with the key code and Shift state the
  // keyboard gives for each.
  var KEYS = [
    ["F1", 112], ["F2", 113], ["F3", 114], ["F4", 115], ["F5", 116],
    ["F6", 117], ["F7", 118], ["F8", 119], ["F9", 120], ["F10", 121],
    ["\u2190", 37, false, "LEFT"], ["\u2191", 38, false, "UP"],
    ["\u2192", 39, false, "RIGHT"], ["\u2193", 40, false, "DOWN"],
    ["b", 66], ["<", 188, true], [">", 190, true], ["f", 70],
    ["+", 187, true], ["-", 189], ["ESC", 27], ["END", 35]
  ];

  var keys = document.getElementById("keys");
  // A program's own keys beyond those, as the page lists them.
  keys.dataset.extra.split(" ").filter(Boolean).forEach(function(key) {
    KEYS.push([key, key.toUpperCase().charCodeAt(0)]);
  });
  KEYS.forEach(function(key) {
    var button = document.createElement("button");
    button.type = "button";
    button.textContent = key[0];
    button.tabIndex = -1;
    button.setAttribute("aria-label", key[3] || key[0]);
    button.dataset.key = key[3] || key[0];
    // Pressing a button must not take the focus from the canvas.
    button.addEventListener("mousedown", function(event) { event.preventDefault(); });
    button.addEventListener("click", function() { Module.pressKey(key[1], !!key[2]); });
    keys.appendChild(button);
  });

  canvas.addEventListener("mousedown", function() { canvas.focus(); });
  canvas.addEventListener("touchstart", function() { canvas.focus(); });
  canvas.addEventListener("webglcontextlost", function(event) {
    status.textContent = "The browser took the picture's GL context away; reload the page.";
    event.preventDefault();
  });

  // A program that describes its frame in text (the director) has it shown
  // beside the picture, after every frame.
  var text = document.getElementById("text");
  function show_text() {
    if (!Module._director_text) return;
    text.hidden = false;
    text.textContent = UTF8ToString(Module._director_text());
  }

  window.Module = {
    canvas: canvas,
    postMainLoop: show_text,
    print: print,
    printErr: function(line) { console.warn(line); },
    onRuntimeInitialized: function() {
      status.textContent = "Running. Click the picture, then use the keys.";
      canvas.focus();
    },
    onProgramEnd: function(code) {
      status.textContent = "The program ended with status " + code + ". Reload the page to start it again.";
      status.className = "ended";
      Array.prototype.forEach.call(keys.querySelectorAll("button"), function(b) { b.disabled = true; });
    }
  };
})();
