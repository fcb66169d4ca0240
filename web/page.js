// The program page: the console panel, the key buttons, the canvas's focus,
// and the end of the program. Loaded before the program's own script, which
// reads the Module object set up here.
(function() {
  var ended = false; // the program ended, or never started
  var output = document.getElementById("output");
  var status = document.getElementById("status");
  var canvas = document.getElementById("canvas");

  // Every line the program prints goes to the panel, newest at the bottom,
  // and to the browser console unchanged. The panel scrolls once per frame,
  // not once per line, since each scroll lays the page out again.
  var scroll_due = false;
  function print(line) {
    output.appendChild(document.createTextNode(line + "\n"));
    console.log(line);
    if (scroll_due) return;
    scroll_due = true;
    requestAnimationFrame(function() {
      scroll_due = false;
      output.scrollTop = output.scrollHeight;
    });
  }

  // A new element at the end of parent, with its id and text if given.
  function add(parent, tag, id, text) {
    var element = document.createElement(tag);
    if (id) element.id = id;
    if (text) element.textContent = text;
    parent.appendChild(element);
    return element;
  }

  // The key buttons, in the page from the start: each gives the key code and
  // Shift state the keyboard gives for its key.
  var keys = document.getElementById("keys");
  Array.prototype.forEach.call(keys.querySelectorAll("button"), function(button) {
    // Pressing a button must not take the focus from the canvas.
    button.addEventListener("mousedown", function(event) { event.preventDefault(); });
    button.addEventListener("click", function() {
      Module.pressKey(Number(button.dataset.code), button.hasAttribute("data-shift"));
    });
    button.disabled = false;
  });

  canvas.addEventListener("mousedown", function() { canvas.focus(); });
  canvas.addEventListener("touchstart", function() { canvas.focus(); });
  // The end of the program, whatever ends it: the buttons off, and one to
  // start it again.
  var restart = document.getElementById("restart");
  restart.addEventListener("click", function() { location.reload(); });
  function stop_page(message) {
    ended = true;
    status.textContent = message;
    status.className = "ended";
    Array.prototype.forEach.call(keys.querySelectorAll("button"), function(b) { b.disabled = true; });
    restart.hidden = false;
  }

  // The browser may take the GL context away (under memory pressure, or
  // when the GPU is reset): the program ends then, as ESC ends it, since the
  // picture cannot come back by itself.
  canvas.addEventListener("webglcontextlost", function(event) {
    event.preventDefault();
    if (ended) return;
    if (Module.stopProgram) Module.stopProgram();
    stop_page("The browser took the picture's GL context away (it does that when memory runs short or the " +
              "graphics processor is reset), so the program ended, as ESC ends it. Start it again to go on.");
  });

  // Without WebGL there is no picture: the page says so and the program is
  // not started. The context is asked of the picture itself, with the
  // attributes the program's GLUT asks for (double-buffered RGB with depth),
  // so that the program is then handed this same context rather than the
  // browser making a second one; and it is asked in a task of its own while
  // the program loads, since making one takes a while. The program starts,
  // in a task of its own too, once both are ready.
  var has_webgl = null, runtime_ready = false, started = false;
  function start_when_ready() {
    if (ended || !has_webgl || !runtime_ready) return;
    setTimeout(function() {
      if (ended) return;
      status.textContent = "Running. Click the picture, then use the keys.";
      canvas.focus();
      started = true;
      callMain(Module.arguments);
    }, 0);
  }
  setTimeout(function() {
    has_webgl = !!(window.WebGLRenderingContext &&
                   canvas.getContext("webgl", {antialias: false, alpha: false, depth: true, stencil: false}));
    if (has_webgl) {
      start_when_ready();
    } else {
      stop_page("This page needs WebGL, which this browser has switched off or cannot give. Switch it on (in " +
                "Chrome: chrome://settings, System, \"Use graphics acceleration\"; in Firefox: about:config, " +
                "webgl.disabled) or use another browser, then reload the page.");
    }
  }, 0);

  // A program that describes its frame in text (the director) has it shown
  // beside the picture, rewritten only when the program says it changed;
  // the legend of its overview whenever the frame's differs.
  var text = document.getElementById("text");
  var legend = document.getElementById("legend");
  var shown_version = -1;
  var shown_legend = null;
  function show_legend() {
    var lines = UTF8ToString(Module._director_legend());
    if (lines === shown_legend) return;
    shown_legend = lines;
    legend.textContent = "";
    lines.split("\n").filter(Boolean).forEach(function(line) {
      var parts = line.split(" ");
      var item = add(legend, "li");
      var sample = add(item, "span");
      sample.className = "sample " + parts[0];
      sample.style.color = parts[1];
      sample.setAttribute("aria-hidden", "true");
      item.appendChild(document.createTextNode(parts.slice(2).join(" ")));
    });
    legend.hidden = false;
  }
  function show_text() {
    if (!Module._director_text) return;
    show_camera();
    show_difference();
    // The exercise's status and whether it is solved are in the text.
    var version = Module._director_text_version();
    if (version !== shown_version || !list_titles) show_exercises();
    show_legend();
    if (version === shown_version) return;
    shown_version = version;
    text.hidden = false;
    text.textContent = UTF8ToString(Module._director_text());
  }

  // Your camera's fields: a view of the program's own state, rebuilt when the
  // number of arguments changes, refreshed when the camera does (but for the
  // field being typed in), and handing every edit to the program.
  var camera = document.getElementById("camera");
  var camera_version = -1, fields = [];
  var PROJECTIONS = ["gluPerspective", "glFrustum", "glOrtho"];
  function field_id(name) { return "arg-" + name.replace(/ /g, "-"); }
  function build_camera() {
    camera.textContent = "";
    fields = [];
    add(camera, "h2", null, "Your camera");
    var kind = add(camera, "select", "projection");
    kind.setAttribute("aria-label", "Projection");
    PROJECTIONS.forEach(function(name, k) { add(kind, "option", null, name).value = k; });
    kind.addEventListener("change", function() {
      if (!ended) Module._director_set_projection(Number(kind.value));
    });
    for (var i = 0; i < Module._director_argument_count(); ++i) {
      var name = UTF8ToString(Module._director_argument_name(i));
      var label = add(camera, "label", null, name + " ");
      var input = add(label, "input", field_id(name));
      input.type = "number";
      input.step = Module._director_argument_step(i);
      input.dataset.argument = i;
      fields.push(input);
      if (name === "fovy") {
        var slider = add(label, "input", "arg-fovy-slider");
        slider.type = "range";
        slider.min = 1;
        slider.max = 179;
        slider.step = 1;
        slider.dataset.argument = i;
        slider.setAttribute("aria-label", "fovy");
        fields.push(slider);
      }
    }
    fields.forEach(function(input) {
      input.addEventListener("input", function() {
        if (!ended) Module._director_set_argument(Number(input.dataset.argument), parseFloat(input.value));
      });
    });
    add(camera, "p", "camera-problem").setAttribute("aria-live", "polite");
    camera.hidden = false;
  }
  function show_camera() {
    var version = Module._director_camera_version();
    if (version === camera_version) return;
    camera_version = version;
    var count = Module._director_argument_count();
    if (fields.filter(function(f) { return f.type === "number"; }).length !== count) build_camera();
    document.getElementById("projection").value = Module._director_projection();
    var fault = Module._director_problem_argument();
    fields.forEach(function(input) {
      var i = Number(input.dataset.argument);
      if (input !== document.activeElement) input.value = Module._director_argument(i);
      if (i === fault) input.setAttribute("aria-invalid", "true");
      else input.removeAttribute("aria-invalid");
    });
    document.getElementById("camera-problem").textContent = UTF8ToString(Module._director_problem());
  }

  // The exercises: a list to choose from, which of them were solved (kept
  // in the browser's local storage, by title), the status of the one worked
  // on, a file of one's own, and the difference laid over the picture.
  var exercises = document.getElementById("exercises");
  var SOLVED_KEY = "viewpoint_director.solved";
  var list_titles = null, shown_status = null, solved = null;
  function solved_titles() {
    try { return JSON.parse(localStorage.getItem(SOLVED_KEY)) || []; } catch (e) { return []; }
  }
  function build_exercises() {
    add(exercises, "h2", null, "Exercises");
    add(exercises, "p", "exercise-status", "Choose an exercise, or press e.").setAttribute("aria-live", "polite");
    add(exercises, "ol", "exercise-list");
    var label = add(exercises, "label", null, "Exercises of your own (a JSON file): ");
    var file = add(label, "input", "exercise-file");
    file.type = "file";
    file.accept = ".json,application/json";
    var error = add(exercises, "p", "exercise-file-error");
    error.setAttribute("role", "alert");
    file.addEventListener("change", function() {
      if (!file.files.length || ended) return;
      file.files[0].text().then(function(json) {
        var bytes = new TextEncoder().encode(json);
        var room = Module._director_exercises_room(bytes.length);
        HEAPU8.set(bytes, room);
        error.textContent = UTF8ToString(Module._director_load_exercises(room));
        list_titles = null;
      });
    });
    exercises.hidden = false;
  }
  function fill_list() {
    var list = document.getElementById("exercise-list");
    list.textContent = "";
    list_titles = [];
    shown_status = null;
    for (var i = 0; i < Module._director_exercise_count(); ++i) {
      var title = UTF8ToString(Module._director_exercise_title(i));
      list_titles.push(title);
      var button = add(add(list, "li"), "button", null, title);
      button.type = "button";
      button.dataset.exercise = i;
      button.addEventListener("click", function(event) {
        if (ended) return;
        Module._director_start_exercise(Number(event.target.dataset.exercise));
        canvas.focus();
      });
    }
  }
  function show_exercises() {
    if (exercises.hidden) build_exercises();
    if (!list_titles) fill_list();
    var current = Module._director_exercise();
    var status = UTF8ToString(Module._director_exercise_status());
    if (!solved) solved = solved_titles();
    if (current >= 0 && Module._director_exercise_solved() && solved.indexOf(list_titles[current]) < 0) {
      solved.push(list_titles[current]);
      localStorage.setItem(SOLVED_KEY, JSON.stringify(solved));
    }
    var key = status + "|" + solved.join("|");
    if (key === shown_status) return;
    shown_status = key;
    if (status) document.getElementById("exercise-status").textContent = status;
    Array.prototype.forEach.call(exercises.querySelectorAll("#exercise-list button"), function(button, i) {
      button.classList.toggle("solved", solved.indexOf(list_titles[i]) >= 0);
      button.classList.toggle("current", i === current);
      if (i === current) button.setAttribute("aria-current", "true");
      else button.removeAttribute("aria-current");
    });
  }
  var difference = document.getElementById("difference");
  function show_difference() {
    var pixels = Module._director_difference();
    difference.hidden = !pixels;
    if (!pixels) return;
    var width = Module._director_difference_width(), height = Module._director_difference_height();
    difference.width = width;
    difference.height = height;
    // Over the right half, scaled as the picture is.
    var scale = canvas.offsetWidth / canvas.width;
    difference.style.left = (canvas.offsetWidth - width * scale) + "px";
    difference.style.width = (width * scale) + "px";
    difference.style.height = (height * scale) + "px";
    put_rows_from_bottom(difference, HEAPU8.subarray(pixels, pixels + width * height * 4), width, height);
  }

  // The address carries the state, so that a copied link gives the same
  // picture; it is brought up to date twice a second at most.
  var shown_state = null;
  setInterval(function() {
    if (ended || !started || !Module._director_state_text) return;
    var state = UTF8ToString(Module._director_state_text());
    if (state === shown_state) return;
    shown_state = state;
    history.replaceState(null, "", "#" + state);
  }, 500);

  // RGBA rows from the bottom, as GL reads them, onto a 2D canvas.
  function put_rows_from_bottom(target, pixels, width, height) {
    var context = target.getContext("2d");
    var image = context.createImageData(width, height);
    for (var y = 0; y < height; ++y) {
      image.data.set(pixels.subarray((height - 1 - y) * width * 4, (height - y) * width * 4), y * width * 4);
    }
    context.putImageData(image, 0, 0);
  }

  // A picture the program hands over, RGBA rows from the bottom, offered as
  // a download.
  function save_picture(pixels, width, height) {
    var picture = document.createElement("canvas");
    picture.width = width;
    picture.height = height;
    put_rows_from_bottom(picture, pixels, width, height);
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
    // The state text in the address, for the director to start from, as the
    // browser gives it: the program decodes its escapes and says what it
    // cannot read.
    arguments: location.hash.length > 1 ? ["--state", location.hash.slice(1)] : [],
    postMainLoop: show_text,
    savePicture: save_picture,
    print: print,
    printErr: function(line) { console.warn(line); },
    noInitialRun: true,
    onRuntimeInitialized: function() {
      runtime_ready = true;
      start_when_ready();
    },
    onProgramEnd: function(code) {
      stop_page("The program ended with status " + code + ". Reload the page to start it again.");
    },
    // The program could not be loaded: its .wasm is missing, or broken.
    onAbort: cannot_load
  };
  if (location.protocol === "file:") Module.instantiateWasm = instantiate_from_script;

  function cannot_load(what) {
    stop_page("The program could not be loaded (" + what + "). Open the page from a web server: " +
              "./scripts/web.sh serves the site, and so does any web server given its folder.");
  }

  // A page opened as a file may not fetch its .wasm, but may load a script
  // beside it: the build writes the .wasm as one too, which hands it over.
  function instantiate_from_script(imports, receive) {
    var name = document.querySelector(".program").dataset.program + ".wasm.js";
    window.program_binary = function(base64) {
      var bytes = Uint8Array.from(atob(base64), function(c) { return c.charCodeAt(0); });
      WebAssembly.instantiate(bytes, imports).then(function(result) { receive(result.instance); },
                                                   function(error) { cannot_load(name + ": " + error); });
    };
    var script = document.createElement("script");
    script.onerror = function() { cannot_load(name + " is missing"); };
    script.src = name;
    document.head.appendChild(script);
    return {};
  }
})();
