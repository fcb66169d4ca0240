// Joined to the program's generated JavaScript after runtime.js (--post-js),
// in its scope. The program's window is its picture on the page. A desktop
// window is as large as the window manager makes it; here it is as large as
// the page lays the picture out, counted in the screen's own pixels (the
// picture's CSS size times the device pixel ratio), so that the picture is
// sharp on any screen. The program hears of each new size as a desktop GLUT
// tells it of a resized window: through its reshape callback. The
// toolchain's GLUT would keep the canvas at the program's first window size,
// scaled by the page.

// No side longer than this, whatever the screen, so that the drawing buffer
// takes a bounded amount of memory; its shape is kept below it.
var MAX_WINDOW_SIDE = 4096;
var window_shown = false; // the main loop has started, at the fitted size
var device_box = null;    // the picture in whole device pixels, as the browser last placed it

// The picture's size in device pixels, or null while it has none (hidden).
// Where the browser says how many whole device pixels it gave the picture,
// that is the size: a buffer of any other size would be resampled to fit.
// Its count is taken only where it is the CSS size times the ratio the page
// is told, to the pixel; in the browser's tools, a screen emulated at one
// ratio is counted at the screen's own.
function fitted_size() {
  var rect = Module["canvas"].getBoundingClientRect();
  var size = [rect.width * devicePixelRatio, rect.height * devicePixelRatio];
  var exact = device_box && Math.abs(device_box[0] - size[0]) <= 1 && Math.abs(device_box[1] - size[1]) <= 1;
  size = exact ? device_box : [Math.round(size[0]), Math.round(size[1])];
  if (size[0] < 1 || size[1] < 1) return null;
  var scale = Math.min(1, MAX_WINDOW_SIDE / size[0], MAX_WINDOW_SIDE / size[1]);
  if (scale === 1) return size;
  return [Math.max(1, Math.floor(size[0] * scale)), Math.max(1, Math.floor(size[1] * scale))];
}

// The GL, which draws lines as wide as on a screen of ratio 1, and a program
// that sizes its text and drags by the screen's layout, are told how many
// buffer pixels make one pixel of the screen's layout.
function set_window_size(size) {
  var canvas = Module["canvas"], shown = canvas.getBoundingClientRect().width, ratio = shown > 0 ? size[0] / shown : 1;
  Module["_gl_set_pixel_scale"](ratio);
  if (Module["_director_set_pixel_ratio"]) Module["_director_set_pixel_ratio"](ratio);
  canvas.width = size[0];
  canvas.height = size[1];
  if (GLUT.reshapeFunc) getWasmTableEntry(GLUT.reshapeFunc)(size[0], size[1]);
}

// GLUT's main loop starts by reshaping the window to the canvas's size: to
// the picture's fitted size here.
_glutReshapeWindow = function() {
  var canvas = Module["canvas"];
  window_shown = true;
  set_window_size(fitted_size() || [canvas.width, canvas.height]);
  _glutPostRedisplay();
};

// A new size is drawn at once: setting the canvas's size clears it, and the
// browser would show it empty until the next frame.
function fit_window() {
  var size = fitted_size(), canvas = Module["canvas"];
  if (!window_shown || !size || (canvas.width === size[0] && canvas.height === size[1])) return;
  run_program_code(function() {
    set_window_size(size);
    if (GLUT.displayFunc) getWasmTableEntry(GLUT.displayFunc)();
  });
}

// The picture's size follows the page's layout (the browser's window
// resized, a phone turned) and the screen's pixel ratio (the page zoomed,
// the window moved to another screen). The browser says when the ratio
// changes by ending the match of a query for the one there is, and when the
// page is zoomed by resizing the window too.
function follow_ratio() {
  window.matchMedia("(resolution: " + devicePixelRatio + "dppx)").addEventListener("change", function() {
    fit_window();
    follow_ratio();
  }, {once: true});
}

if (window.ResizeObserver) {
  var picture_observer = new ResizeObserver(function(entries) {
    var box = entries[entries.length - 1].devicePixelContentBoxSize;
    device_box = box ? [box[0].inlineSize, box[0].blockSize] : null;
    fit_window();
  });
  try {
    picture_observer.observe(Module["canvas"], {box: "device-pixel-content-box"});
  } catch (e) {
    picture_observer.observe(Module["canvas"]); // a browser that does not count device pixels
  }
}
window.addEventListener("resize", fit_window);
follow_ratio();
