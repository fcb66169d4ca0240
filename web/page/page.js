// The program page: the console panel, the key buttons, the canvas's focus,
// and the end of the program. Loaded before the program's own script, which
// reads the Module object set up here.
(function() {
  var ended = false; // the program ended, or never started
  var output = document.getElementById("output");
  var status = document.getElementById("status");
  var canvas = document.getElementById("canvas");

  // Every line the program prints goes to the panel, newest at the bottom,
  // whole (the panel wraps it between words), and to the browser console.
  // The panel scrolls once per frame, not once per line, since each scroll
  // lays the page out again.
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
  // Shift state the keyboard gives for its key. Each row is one stop of Tab,
  // its buttons reached with the arrow keys, Home and End; the row keeps the
  // button last reached. What a button does is said under the rows while it
  // has the focus or the pointer, since most show only their key.
  var keys = document.getElementById("keys");
  var hint = document.getElementById("key-hint");
  Array.prototype.forEach.call(keys.querySelectorAll("button"), function(button) {
    // Pressing a button must not take the focus from the canvas.
    button.addEventListener("mousedown", function(event) { event.preventDefault(); });
    button.addEventListener("click", function() {
      Module.pressKey(Number(button.dataset.code), button.hasAttribute("data-shift"));
    });
    ["focus", "mouseenter"].forEach(function(type) {
      button.addEventListener(type, function() { hint.textContent = button.getAttribute("aria-label"); });
    });
    ["blur", "mouseleave"].forEach(function(type) {
      button.addEventListener(type, function() { hint.textContent = ""; });
    });
    button.disabled = false;
  });
  var MOVES = {ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1};
  Array.prototype.forEach.call(keys.querySelectorAll(".key-row"), function(row) {
    var buttons = Array.prototype.slice.call(row.querySelectorAll("button"));
    function stop_at(button) {
      buttons.forEach(function(b) { b.tabIndex = b === button ? 0 : -1; });
    }
    stop_at(buttons[0]);
    row.addEventListener("focusin", function(event) { stop_at(event.target); });
    row.addEventListener("keydown", function(event) {
      var at = buttons.indexOf(event.target), n = buttons.length, to = null;
      if (at < 0 || event.altKey || event.ctrlKey || event.metaKey) return;
      if (event.key in MOVES) to = (at + MOVES[event.key] + n) % n;
      else if (event.key === "Home") to = 0;
      else if (event.key === "End") to = n - 1;
      if (to === null) return;
      event.preventDefault();
      buttons[to].focus();
    });
  });

  // A skip link goes past the key rows to your camera's first field, once
  // the program shows it.
  var skip = document.getElementById("skip");
  if (skip) skip.addEventListener("click", function(event) {
    var first = document.querySelector("#camera:not([hidden]) select");
    if (!first) return;
    event.preventDefault();
    first.focus();
  });

  // A press on the picture gives it the focus, for the keys; a finger too,
  // which must not scroll the page to it.
  canvas.addEventListener("mousedown", function() { canvas.focus(); });
  canvas.addEventListener("touchstart", function() { canvas.focus({preventScroll: true}); });
  // The end of the program, whatever ends it: the buttons off, and one to
  // start it again.
  var restart = document.getElementById("restart");
  restart.addEventListener("click", function() { location.reload(); });
  // A button that cannot help, where only a change of the browser can, is
  // not offered.
  var NO_BUTTON = "";
  function stop_page(message, again) {
    ended = true;
    status.textContent = message;
    status.className = "ended";
    Array.prototype.forEach.call(keys.querySelectorAll("button"), function(b) { b.disabled = true; });
    if (again === NO_BUTTON) return;
    if (again) restart.textContent = again;
    restart.hidden = false;
  }

  // The browser may take the GL context away (under memory pressure, or
  // when the GPU is reset) and give it back; the program goes on meanwhile,
  // and draws its picture again once it comes back (runtime.js). The
  // labels over the picture wait with it.
  var running_words = "Running. Click the picture, then use the keys.";
  canvas.addEventListener("webglcontextlost", function() {
    if (ended || !started) return;
    status.textContent = "The browser took the picture's GL context away (it does that when memory runs short or " +
                         "the graphics processor is reset); the picture comes back when the browser gives it back.";
    if (labels) labels.hidden = true;
  });
  canvas.addEventListener("webglcontextrestored", function() {
    if (ended || !started) return;
    status.textContent = running_words;
    if (labels) labels.hidden = false;
  });

  // What the program needs to start, its WebGL context and its .wasm, is
  // made and fetched once the browser has painted the page, so that neither
  // holds up its first sight: the call after the next frame, or after a
  // second where a hidden page gets no frames.
  function after_paint(call) {
    var called = false, fallback;
    function once() {
      if (called) return;
      called = true;
      clearTimeout(fallback);
      call();
    }
    requestAnimationFrame(function() { setTimeout(once, 0); });
    fallback = setTimeout(once, 1000);
  }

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
      // The focus and the page's scroll stay where the visitor left them:
      // they may have begun to read while the program loaded.
      status.textContent = running_words;
      started = true;
      // The state text in the address as the browser gives it, for the
      // director to start from: the program decodes its escapes and says
      // what it cannot read; and whether the browser was asked for less
      // motion, which has the director's car start still.
      var state = address_state(location.href);
      var still = matchMedia("(prefers-reduced-motion: reduce)").matches ? ["--still"] : [];
      if (Module._director_set_label_font) measure_label_font();
      if (Module._director_read_progress) read_stored_progress();
      Module.callMain((state ? ["--state", state] : []).concat(still));
    }, 0);
  }
  after_paint(function() {
    has_webgl = !!(window.WebGLRenderingContext &&
                   canvas.getContext("webgl", {antialias: false, alpha: false, depth: true, stencil: false}));
    if (has_webgl) {
      start_when_ready();
    } else {
      stop_page("This page needs WebGL, which this browser has switched off or cannot give. Switch it on (in " +
                "Chrome: chrome://settings, System, \"Use graphics acceleration\"; in Firefox: about:config, " +
                "webgl.disabled) or use another browser, then reload the page.", NO_BUTTON);
    }
  });

  // A program that describes its frame in text (the director) has it shown
  // beside the picture with the legend of its overview, its camera's fields
  // and its exercises: the panel. Each write of it lays the page out and
  // paints it again, so while the frames change it (the car drives) it is
  // written at most every PANEL_MS, the change left over written when its
  // time comes even if no frame follows; but at once on the frame after the
  // visitor's own key, click or field, so that what they do shows at once.
  // The text is one text node a line, and only the lines that differ are
  // written.
  var text = document.getElementById("text");
  var legend = document.getElementById("legend");
  var PANEL_MS = 250;
  var panel_written = -Infinity, panel_timer = null, visitor_acted = false;
  var shown_version = -1, shown_legend = null;
  ["keydown", "click", "input", "change", "pointerdown", "wheel"].forEach(function(type) {
    document.addEventListener(type, function() { visitor_acted = true; }, true);
  });
  window.addEventListener("hashchange", function() { visitor_acted = true; });
  function show_text() {
    if (!Module._director_text) return;
    address_after_frame();
    // What lies over the picture follows it on every frame.
    show_difference();
    show_labels();
    var wait = panel_written + PANEL_MS - performance.now();
    if (panel_written === -Infinity) {
      // The first write, all of the page's text, in a task of its own, so
      // that the first frame does not wait for its layout.
      if (!panel_timer) panel_timer = setTimeout(write_panel, 0);
    } else if (visitor_acted || wait <= 0) {
      visitor_acted = false;
      write_panel();
    } else if (!panel_timer) {
      panel_timer = setTimeout(write_panel, wait);
    }
  }
  function write_panel() {
    clearTimeout(panel_timer);
    panel_timer = null;
    panel_written = performance.now();
    show_camera();
    show_routine();
    // The exercise's status and whether it is solved are in the text.
    var version = Module._director_text_version();
    if (version !== shown_version || !list_titles) show_exercises();
    show_legend();
    if (version === shown_version) return;
    shown_version = version;
    text.hidden = false;
    show_lines(Module.UTF8ToString(Module._director_text()).split("\n").slice(0, -1));
  }
  function show_lines(lines) {
    var nodes = text.childNodes;
    while (nodes.length > lines.length) text.removeChild(text.lastChild);
    lines.forEach(function(line, i) {
      line += "\n";
      if (i === nodes.length) text.appendChild(document.createTextNode(line));
      else if (nodes[i].data !== line) nodes[i].data = line;
    });
  }
  function show_legend() {
    var lines = Module.UTF8ToString(Module._director_legend());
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

  // The overview's labels, written over the picture where the program put
  // their grounds: a span each, its box turned from window pixels from the
  // bottom left to the picture's CSS pixels from the top left, however large
  // the page shows the picture and its drawing buffer. The program sizes
  // them by the font the page measures before it starts; they are written
  // again only when they or the picture's size change.
  var labels = null, shown_labels = null;
  function measure_label_font() {
    labels = add(canvas.parentNode, "div", "labels");
    labels.className = "labels";
    labels.setAttribute("role", "group");
    labels.setAttribute("aria-label", "Labels of the overview");
    var sample = add(labels, "span", null, "0000000000");
    sample.style.fontSize = "100px";
    var box = sample.getBoundingClientRect();
    Module._director_set_label_font(box.width / 1000, box.height / 100);
    sample.remove();
  }
  // The font's size, and each label's box (left, bottom, right, top) and text.
  function read_labels(text) {
    var lines = text.split("\n");
    return {size: Number(lines[0]), labels: lines.slice(1).filter(Boolean).map(function(line) {
      var parts = line.split(" ");
      return {box: parts.slice(0, 4).map(Number), text: parts.slice(4).join(" ")};
    })};
  }
  function show_labels() {
    var text = Module.UTF8ToString(Module._director_labels());
    var key = text + canvas.clientWidth + " " + canvas.clientHeight;
    if (key === shown_labels) return;
    shown_labels = key;
    labels.textContent = "";
    var sx = canvas.clientWidth / canvas.width, sy = canvas.clientHeight / canvas.height;
    var read = read_labels(text), size = read.size * Math.min(sx, sy) + "px";
    read.labels.forEach(function(l) {
      var label = add(labels, "span", null, l.text), b = l.box;
      label.style.left = b[0] * sx + "px";
      label.style.top = (canvas.height - b[3]) * sy + "px";
      label.style.width = (b[2] - b[0]) * sx + "px";
      label.style.height = label.style.lineHeight = (b[3] - b[1]) * sy + "px";
      label.style.fontSize = size;
    });
  }
  // The labels written into a picture of the window, each on its ground.
  function write_labels(picture) {
    var context = picture.getContext("2d"), read = read_labels(Module.UTF8ToString(Module._director_labels()));
    context.font = read.size + "px monospace";
    context.fillStyle = "#0d0d26";
    context.textAlign = "center";
    context.textBaseline = "middle";
    read.labels.forEach(function(l) {
      context.fillText(l.text, (l.box[0] + l.box[2]) / 2, picture.height - (l.box[1] + l.box[3]) / 2);
    });
  }

  // Your camera's fields: a view of the program's own state, refreshed when
  // the camera changes (but for the field being typed in), and handing
  // every edit to the program. The form is made once; when the arguments
  // change (another projection), only their fields change: those of the
  // arguments that stay are kept, and with them the focus.
  var camera = document.getElementById("camera");
  var camera_version = -1, fields = [], kind, problem;
  var PROJECTIONS = ["gluPerspective", "glFrustum", "glOrtho"];
  function build_camera() {
    add(camera, "h2", null, "Your camera");
    kind = add(camera, "select", "projection");
    kind.setAttribute("aria-label", "Projection");
    PROJECTIONS.forEach(function(name, k) { add(kind, "option", null, name).value = k; });
    kind.addEventListener("change", function() {
      if (!ended) Module._director_set_projection(Number(kind.value));
    });
    problem = add(camera, "p", "camera-problem");
    problem.setAttribute("aria-live", "polite");
    camera.hidden = false;
  }
  function number_field(parent, id) {
    var input = add(parent, "input", id);
    input.addEventListener("input", function() {
      if (!ended) Module._director_set_argument(Number(input.dataset.argument), parseFloat(input.value));
    });
    return input;
  }
  function argument_label(name) {
    var label = document.createElement("label");
    label.dataset.name = name;
    label.textContent = name + " ";
    // Named by the argument alone: the label also holds fovy's slider,
    // whose value would otherwise join the name.
    var field = number_field(label, "arg-" + name.replace(/ /g, "-"));
    field.type = "number";
    field.setAttribute("aria-label", name);
    if (name === "fovy") {
      var slider = number_field(label, "arg-fovy-slider");
      slider.type = "range";
      slider.min = 1;
      slider.max = 179;
      slider.step = 1;
      slider.setAttribute("aria-label", "fovy");
    }
    return label;
  }
  function fit_fields() {
    var names = [];
    for (var i = 0; i < Module._director_argument_count(); ++i) names.push(Module.UTF8ToString(Module._director_argument_name(i)));
    var labels = {};
    // A field that goes hands its focus to the choice of projection.
    Array.prototype.forEach.call(camera.querySelectorAll("label"), function(label) {
      if (names.indexOf(label.dataset.name) >= 0) {
        labels[label.dataset.name] = label;
        return;
      }
      if (label.contains(document.activeElement)) kind.focus();
      label.remove();
    });
    // From the last: each new field goes before the one after it, and the
    // fields kept stay where they are.
    for (var next = problem, k = names.length - 1; k >= 0; --k) {
      var label = labels[names[k]];
      if (!label) camera.insertBefore(label = argument_label(names[k]), next);
      next = label;
    }
    fields = [];
    names.forEach(function(name, k) {
      Array.prototype.forEach.call(camera.querySelectorAll("label[data-name='" + name + "'] input"), function(input) {
        input.dataset.argument = k;
        input.step = input.type === "range" ? 1 : Module._director_argument_step(k);
        fields.push(input);
      });
    });
  }
  function show_camera() {
    var version = Module._director_camera_version();
    if (version === camera_version) return;
    camera_version = version;
    if (!kind) build_camera();
    fit_fields();
    kind.value = Module._director_projection();
    var fault = Module._director_problem_argument(), selected = Module._director_selected_argument();
    fields.forEach(function(input) {
      var i = Number(input.dataset.argument);
      if (input !== document.activeElement) input.value = Module._director_argument(i);
      mark(input, "aria-invalid", i === fault);
      mark(input, "aria-current", i === selected && input.type === "number");
    });
    problem.textContent = Module.UTF8ToString(Module._director_problem());
  }
  // Your routine: a text box whose every change the program reads and draws
  // at once, or says in one line why it cannot; it shows the text the
  // program takes from elsewhere (the key R, a link), unless it is being
  // typed in.
  var routine = document.getElementById("routine");
  var routine_box = null, routine_problem, shown_routine = "";
  function build_routine() {
    // A label, not a heading: the box is a field of the panel's form.
    add(routine, "label", null, "Your routine: its calls, as C").htmlFor = "routine-text";
    routine_box = add(routine, "textarea", "routine-text");
    routine_box.rows = 14;
    routine_box.spellcheck = false;
    routine_box.placeholder = "Press R to take the view's routine as text, then change it here.";
    routine_box.addEventListener("input", function() {
      if (ended) return;
      var bytes = new TextEncoder().encode(routine_box.value);
      var room = Module._director_routine_room(bytes.length);
      Module.HEAPU8.set(bytes, room);
      Module._director_set_routine(room, bytes.length);
      shown_routine = routine_box.value;
    });
    routine_problem = add(routine, "p", "routine-problem");
    routine_problem.setAttribute("aria-live", "polite");
    routine.hidden = false;
  }
  function show_routine() {
    if (!Module._director_routine_text) return;
    if (!routine_box) build_routine();
    var taken = Module.UTF8ToString(Module._director_routine_text());
    if (taken && taken !== shown_routine && routine_box !== document.activeElement) routine_box.value = taken;
    if (taken) shown_routine = taken;
    routine_problem.textContent = Module.UTF8ToString(Module._director_routine_problem());
  }
  function mark(element, attribute, on) {
    if (on) element.setAttribute(attribute, "true");
    else element.removeAttribute(attribute);
  }

  // The exercises: a list to choose from, the status of the one worked on,
  // a question's answer, a file of one's own, and the difference laid over
  // the picture; and the progress, which the program keeps as the desktop
  // keeps its file (which exercises are solved, which had their answer
  // shown, the best score and its camera, when each was first solved),
  // stored in the browser's local storage and offered as a download. What
  // the browser stored and the program cannot read is said once and left as
  // it was.
  var exercises = document.getElementById("exercises");
  var PROGRESS_KEY = "viewpoint_director.progress";
  // The lists an earlier page kept, of the keys solved and shown.
  var SOLVED_KEY = "viewpoint_director.solved", SHOWN_KEY = "viewpoint_director.shown";
  var list_titles = null, shown_status = null, progress_version = -1, progress_refused = false;
  function stored(name) {
    try { return JSON.parse(localStorage.getItem(name)) || []; } catch (e) { return []; }
  }
  function earlier_progress() {
    var solved = stored(SOLVED_KEY), shown = stored(SHOWN_KEY), keys = solved.concat(shown.filter(function(k) {
      return solved.indexOf(k) < 0;
    }));
    if (!keys.length) return "";
    return JSON.stringify({form: 1, exercises: keys.map(function(key) {
      return {key: String(key), solved: solved.indexOf(key) >= 0, answer_shown: shown.indexOf(key) >= 0};
    })});
  }
  function read_stored_progress() {
    var text = localStorage.getItem(PROGRESS_KEY);
    if (text === null) text = earlier_progress();
    var bytes = new TextEncoder().encode(text);
    var room = Module._director_progress_room(bytes.length);
    Module.HEAPU8.set(bytes, room);
    var error = Module.UTF8ToString(Module._director_read_progress(room));
    if (!error) return;
    progress_refused = true;
    print("Progress: what this browser kept cannot be read (" + error + "); it is left as it was, and this " +
          "visit's progress is not kept.");
  }
  function store_progress() {
    var version = Module._director_progress_version();
    if (version === progress_version) return false;
    progress_version = version;
    if (!progress_refused) {
      localStorage.setItem(PROGRESS_KEY, Module.UTF8ToString(Module._director_progress_json()));
      localStorage.removeItem(SOLVED_KEY);
      localStorage.removeItem(SHOWN_KEY);
    }
    return true;
  }
  function build_exercises() {
    add(exercises, "h2", null, "Exercises");
    add(exercises, "p", "exercise-status", "Choose an exercise, or press e.").setAttribute("aria-live", "polite");
    build_answer();
    add(exercises, "ol", "exercise-list");
    add(exercises, "p", "exercise-summary");
    var download = add(exercises, "a", "exercise-progress", "Download the progress (JSON)");
    download.download = "viewpoint_director_progress.json";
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
        Module.HEAPU8.set(bytes, room);
        error.textContent = Module.UTF8ToString(Module._director_load_exercises(room));
        list_titles = null;
        visitor_acted = true;
      });
    });
    exercises.hidden = false;
  }
  // A question's answer, typed in a field and checked as Enter checks one
  // typed with the keys; what the program says of it shown below it.
  var answer_form, answer_name, answer_field, verdict, answered = null;
  function build_answer() {
    answer_form = add(exercises, "form", "exercise-answer-form");
    answer_form.hidden = true;
    var label = add(answer_form, "label");
    answer_name = add(label, "span");
    answer_field = add(label, "input", "exercise-answer");
    answer_field.type = "text";
    answer_field.autocomplete = "off";
    add(answer_form, "button", "exercise-check", "Check").type = "submit";
    verdict = add(exercises, "p", "exercise-verdict");
    verdict.setAttribute("aria-live", "polite");
    answer_form.addEventListener("submit", function(event) {
      event.preventDefault();
      if (ended) return;
      var bytes = new TextEncoder().encode(answer_field.value);
      var room = Module._director_answer_room(bytes.length);
      Module.HEAPU8.set(bytes, room);
      verdict.textContent = Module.UTF8ToString(Module._director_answer(room));
      shown_status = null;
    });
  }
  var shown_form = null;
  function show_answer_field(current) {
    var form = current >= 0 ? Module.UTF8ToString(Module._director_answer_form()) : "";
    if (form !== shown_form) {
      shown_form = form;
      answer_form.hidden = !form;
      answer_name.textContent = "Your answer (" + form + "): ";
    }
    if (current === answered) return;
    answered = current;
    answer_field.value = "";
    verdict.textContent = "";
  }
  function fill_list() {
    var list = document.getElementById("exercise-list");
    list.textContent = "";
    list_titles = [];
    shown_status = null;
    for (var i = 0; i < Module._director_exercise_count(); ++i) {
      var title = Module.UTF8ToString(Module._director_exercise_title(i));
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
    show_answer_field(current);
    var progressed = store_progress();
    var status = Module.UTF8ToString(Module._director_exercise_status());
    if (!progressed && status === shown_status) return;
    shown_status = status;
    show_progress();
    if (status) document.getElementById("exercise-status").textContent = status;
    Array.prototype.forEach.call(exercises.querySelectorAll("#exercise-list button"), function(button, i) {
      button.classList.toggle("solved", !!Module._director_exercise_solved(i));
      button.classList.toggle("current", i === current);
      if (i === current) button.setAttribute("aria-current", "true");
      else button.removeAttribute("aria-current");
    });
  }
  // How many of the list are solved, and the progress as a file to
  // download, the same as the desktop keeps.
  function show_progress() {
    var count = 0;
    for (var i = 0; i < list_titles.length; ++i) count += Module._director_exercise_solved(i) ? 1 : 0;
    document.getElementById("exercise-summary").textContent = count + " of " + list_titles.length + " solved";
    var json = Module.UTF8ToString(Module._director_progress_json());
    document.getElementById("exercise-progress").href = "data:application/json," + encodeURIComponent(json);
  }
  var difference = document.getElementById("difference");
  function show_difference() {
    var pixels = Module._director_difference();
    difference.hidden = !pixels;
    if (!pixels) return;
    var width = Module._director_difference_width(), height = Module._director_difference_height();
    difference.width = width;
    difference.height = height;
    // Over the target's picture, scaled as the picture is.
    var scale = canvas.offsetWidth / canvas.width;
    var x = Module._director_difference_x(), y = Module._director_difference_y();
    difference.style.left = (x * scale) + "px";
    difference.style.top = ((canvas.height - y - height) * scale) + "px";
    difference.style.width = (width * scale) + "px";
    difference.style.height = (height * scale) + "px";
    put_rows_from_bottom(difference, Module.HEAPU8.subarray(pixels, pixels + width * height * 4), width, height);
  }

  // The address carries the state, so that a copied link gives the same
  // picture; it is brought up to date twice a second at most, after a
  // frame, since the state changes only with one: a page with no frames
  // has nothing to do.
  var shown_state = null, address_timer = null, address_written = -Infinity, ADDRESS_MS = 500;
  function address_after_frame() {
    if (address_timer) return;
    address_timer = setTimeout(write_address, Math.max(0, address_written + ADDRESS_MS - performance.now()));
  }
  function write_address() {
    address_timer = null;
    address_written = performance.now();
    if (ended || !started || !Module._director_state_text) return;
    // The address's escapes are decoded before the state is read: the
    // state's own (a routine's text) are escaped once more.
    var state = Module.UTF8ToString(Module._director_state_text()).replace(/%/g, "%25");
    if (state === shown_state) return;
    shown_state = state;
    history.replaceState(null, "", "#" + state);
  }

  // A link pasted into the open page, its address changed after # alone, is
  // followed as the link opened afresh would be; the address then carries
  // the state that came of it. The address is read from the event, since
  // the page may have written its own over it since.
  window.addEventListener("hashchange", function(event) {
    if (ended || !started || !Module._director_follow_address) return;
    var text = address_state(event.newURL);
    if (text === shown_state) return;
    var bytes = new TextEncoder().encode(text);
    var room = Module._director_address_room(bytes.length);
    Module.HEAPU8.set(bytes, room);
    Module._director_follow_address(room);
    shown_state = null;
  });
  function address_state(address) {
    var at = address.indexOf("#");
    return at < 0 ? "" : address.slice(at + 1);
  }

  // RGBA rows from the bottom, as GL reads them, onto a 2D canvas.
  function put_rows_from_bottom(target, pixels, width, height) {
    var context = target.getContext("2d");
    var image = context.createImageData(width, height);
    for (var y = 0; y < height; ++y) {
      image.data.set(pixels.subarray((height - 1 - y) * width * 4, (height - y) * width * 4), y * width * 4);
    }
    context.putImageData(image, 0, 0);
  }

  // A picture the program hands over, RGBA rows from the bottom, with the
  // overview's labels written in, offered as a download.
  function save_picture(pixels, width, height) {
    var picture = document.createElement("canvas");
    picture.width = width;
    picture.height = height;
    put_rows_from_bottom(picture, pixels, width, height);
    write_labels(picture);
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
    noInitialRun: true,
    onRuntimeInitialized: function() {
      runtime_ready = true;
      start_when_ready();
    },
    onProgramEnd: function(code) {
      stop_page("The program ended with status " + code + ". Reload the page to start it again.");
    },
    onAbort: aborted,
    instantiateWasm: from_this_build(location.protocol === "file:" ? instantiate_from_script : instantiate_fetched)
  };

  var program = document.querySelector(".program").dataset.program;
  // The page, its script and its program each carry the id of the build
  // they come from; the files are asked for by addresses that carry it too,
  // so that a cache cannot hand over a file from another build for them.
  var build = document.querySelector(".program").dataset.build;
  function versioned(name) {
    return name + "?v=" + encodeURIComponent(build);
  }
  var served = location.protocol !== "file:";
  function cannot_load(what, advice) {
    if (ended) return;
    stop_page("The program could not be loaded: " + what + ". " +
              (advice || (served ? "Check the connection, then try again." :
               "Open the page from a web server: ./scripts/web.sh serves the site, and so does any web server " +
               "given its folder.")), "Try again");
  }

  // Served, the program's .wasm is asked for at once, beside its script,
  // rather than once the script has run: the fetch below takes it from
  // there. A page opened as a file may not fetch it at all.
  if (served) {
    var preload = document.createElement("link");
    preload.rel = "preload";
    preload.as = "fetch";
    preload.crossOrigin = "anonymous";
    preload.href = versioned(program + ".wasm");
    document.head.appendChild(preload);
  }

  // The program stops where it can no longer go on: out of memory (it has
  // a fixed amount), or on an error of its own.
  function aborted(what) {
    if (String(what).indexOf("OOM") >= 0) {
      stop_page("The program ran out of memory and stopped (what it was given needs more than it has). " +
                "Reload the page to start it again.");
    } else if (started) {
      stop_page("The program stopped on an error (" + what + "). Reload the page to start it again.");
    } else {
      cannot_load(String(what));
    }
  }

  // The program's script comes in the tag after this script's: an error
  // event of an element does not bubble, but the window sees it first.
  window.addEventListener("error", function(event) {
    var script = event.target;
    if (script instanceof HTMLScriptElement && script.src.split("?")[0].split("/").pop() === program + ".js") {
      cannot_load(program + ".js did not arrive (the server refused it or the connection failed)");
    }
  }, true);

  // A script or a program from another build than the page's (an old file
  // kept by the browser's cache or one in between, or a site half copied)
  // would not fit the page, or each other: the page stops before running
  // it. The script says its build when it starts, the program in a section
  // of its own, read before the program is taken.
  function other_build() {
    stop_page("This page and its program come from different builds, most likely because a cache kept an old " +
              "file: reload the page, or clear the browser's cache if that does not help.", "Reload");
  }
  function from_this_build(instantiate) {
    return function(imports, receive) {
      if (Module.buildId === build) return instantiate(imports, receive);
      other_build();
      return {};
    };
  }
  function instance_of_this_build(bytes, imports) {
    return WebAssembly.compile(bytes).then(function(module) {
      var sections = WebAssembly.Module.customSections(module, "page_build");
      var id = sections.length === 1 ? new TextDecoder().decode(sections[0]) : null;
      if (id === build) return WebAssembly.instantiate(module, imports);
      other_build();
      return null;
    });
  }

  // The program's .wasm, fetched here rather than by the runtime, so that
  // every way it can fail is said: the server's refusal, a connection that
  // fails, and a server that does not answer at all.
  var ANSWER_SECONDS = 20;
  function instantiate_fetched(imports, receive) {
    after_paint(function() { fetch_program(imports, receive); });
    return {};
  }
  function fetch_program(imports, receive) {
    var name = program + ".wasm";
    var waiting = setTimeout(function() {
      cannot_load("the server did not answer for " + name + " in " + ANSWER_SECONDS + " seconds");
    }, ANSWER_SECONDS * 1000);
    var missing = false;
    fetch(versioned(name), {credentials: "same-origin"}).then(function(response) {
      clearTimeout(waiting);
      missing = response.status === 404;
      if (!response.ok) throw "the server answered " + response.status + " " + response.statusText + " for " + name;
      return arrived(response).then(function(bytes) { return instance_of_this_build(bytes, imports); },
                                    function(error) { throw "the connection failed while " + name + " came (" + error + ")"; });
    }, function(error) {
      clearTimeout(waiting);
      throw "the connection failed while fetching " + name + " (" + error + ")";
    }).then(function(instance) { if (!ended && instance) receive(instance); }, function(why) {
      cannot_load(String(why), missing && name + " is missing from the site: copy the whole of the site's folder " +
                                          "to the server again, then try again.");
    });
  }

  // The program's bytes as they come, their count said in the status at
  // each tenth of the whole (the page knows the program's size).
  var PROGRAM_BYTES = Number(document.querySelector(".program").dataset.wasmBytes) || 0;
  function arrived(response) {
    if (!response.body || !response.body.getReader || !PROGRAM_BYTES) return response.arrayBuffer();
    var reader = response.body.getReader(), parts = [], count = 0, tenths = 0;
    function kilobytes(n) { return Math.round(n / 1024); }
    function next(part) {
      if (part.done) {
        var bytes = new Uint8Array(count), at = 0;
        parts.forEach(function(p) { bytes.set(p, at); at += p.length; });
        return bytes.buffer;
      }
      parts.push(part.value);
      count += part.value.length;
      var now = Math.floor(10 * count / PROGRAM_BYTES);
      if (now > tenths && count < PROGRAM_BYTES && !ended) {
        tenths = now;
        status.textContent = "Loading the program: " + kilobytes(count) + " of " + kilobytes(PROGRAM_BYTES) + " KB...";
      }
      return reader.read().then(next);
    }
    return reader.read().then(next);
  }

  // A page opened as a file may not fetch its .wasm, but may load a script
  // beside it: the build writes the .wasm as one too, which hands it over.
  function instantiate_from_script(imports, receive) {
    var name = program + ".wasm.js";
    window.program_binary = function(base64) {
      var bytes = Uint8Array.from(atob(base64), function(c) { return c.charCodeAt(0); });
      instance_of_this_build(bytes, imports).then(function(instance) { if (instance) receive(instance); },
                                                  function(error) { cannot_load(name + ": " + error); });
    };
    var script = document.createElement("script");
    script.onerror = function() { cannot_load(name + " is missing"); };
    script.src = versioned(name);
    document.head.appendChild(script);
    return {};
  }
})();
