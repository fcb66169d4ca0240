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
  // beside the picture, rewritten only when the program says it changed;
  // the legend of its overview once.
  var text = document.getElementById("text");
  var legend = document.getElementById("legend");
  var shown_version = -1;
  function show_legend() {
    UTF8ToString(Module._director_legend()).split("\n").filter(Boolean).forEach(function(line) {
      var parts = line.split(" ");
      var item = document.createElement("li");
      var sample = document.createElement("span");
      sample.className = "sample " + parts[0];
      sample.style.color = parts[1];
      sample.setAttribute("aria-hidden", "true");
      item.appendChild(sample);
      item.appendChild(document.createTextNode(parts.slice(2).join(" ")));
      legend.appendChild(item);
    });
    legend.hidden = false;
  }
  function show_text() {
    if (!Module._director_text) return;
    var version = Module._director_text_version();
    if (version === shown_version) return;
    if (shown_version < 0) show_legend();
    shown_version = version;
    text.hidden = false;
    text.textContent = UTF8ToString(Module._director_text());
  }

  // A picture the program hands over, RGBA rows from the bottom, offered as
  // a download.
  function save_picture(pixels, width, height) {
    var picture = document.createElement("canvas");
    picture.width = width;
    picture.height = height;
    var context = picture.getContext("2d");
    var image = context.createImageData(width, height);
    for (var y = 0; y < height; ++y) {
      image.data.set(pixels.subarray((height - 1 - y) * width * 4, (height - y) * width * 4), y * width * 4);
    }
    context.putImageData(image, 0, 0);
    picture.toBlob(function(blob) {
      var link = document.createElement("a");
      link.href = URL.createObjectURL(blob);
      link.download = "viewpoint_director.png";
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
    }, "image/png");
  }

  window.Module = {
    canvas: canvas,
    postMainLoop: show_text,
    savePicture: save_picture,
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
