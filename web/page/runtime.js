// Joined to the program's generated JavaScript (--post-js), in its scope.
// It mends what the toolchain's GLUT does differently from a desktop GLUT,
// and draws the picture again when a lost GL context comes back:
//  - exit() in a key handler only throws, and the car would drive on; here it
//    ends the program: no more ticks, frames or input, and the page is told;
//  - pointer motion reported the previous position; here the current;
//  - a finger is no held button (touch.js gives fingers their own ways);
//  - the keys the program uses reach it while the canvas has focus, and no
//    others: Tab leaves the page, F12 opens the browser's tools, and so on;
//    but Space, which would scroll the page, does nothing there;
//  - a character key gives the character the visitor's layout made (the
//    event's key), as X gives it on the desktop, not the US key's.
// Page buttons deliver a key through the same path as the keyboard.

var program_ended = false;

function end_program(status) {
  program_ended = true;
  ABORT = true; // the idle timer and the frame loop stop at their next call
  if (Module["onProgramEnd"]) Module["onProgramEnd"](status);
}

function run_program_code(call) {
  if (program_ended) return;
  try {
    call();
  } catch (e) {
    if (e instanceof ExitStatus) end_program(e.status);
    else throw e;
  }
}

var deliver_keydown = GLUT.onKeydown;

// One character, as the layout made it; AltGr counts as neither Ctrl nor Alt.
function typed_character(event) {
  if (event.metaKey || event.ctrlKey !== event.altKey || typeof event.key !== "string") return null;
  if (event.key === "Backspace") return 8; // a typed number's, when the program takes it
  var code = event.key.codePointAt(0);
  return event.key.length === 1 && code < 256 ? code : null;
}

// The keys the program uses; every other key, and a key held with Ctrl, Alt
// or Meta that types no character (Alt+Left goes back), is the browser's.
function uses_key(key, special) {
  return !Module["_page_uses_key"] || Module["_page_uses_key"](key, special ? 1 : 0) !== 0;
}

GLUT.onKeydown = function(event) {
  if (program_ended || event.target !== Module["canvas"]) return;
  // Space on the picture is no key of the program's, but must not scroll
  // the page away from it.
  if (event.key === " " && !event.ctrlKey && !event.altKey && !event.metaKey) event.preventDefault();
  var special = GLUT.getSpecialKey(event.keyCode), character = null;
  if (special !== null) {
    if (event.ctrlKey || event.altKey || event.metaKey) return;
  } else {
    character = typed_character(event);
    if (character === null) character = GLUT.getASCIIKey(event); // ESC; none with a modifier
    if (character === null) return;
  }
  if (!uses_key(special !== null ? special : character, special !== null)) return;
  event.preventDefault();
  GLUT.saveModifiers(event);
  run_program_code(function() {
    if (special !== null && GLUT.specialFunc) getWasmTableEntry(GLUT.specialFunc)(special, Browser.mouseX, Browser.mouseY);
    if (character !== null && GLUT.keyboardFunc) getWasmTableEntry(GLUT.keyboardFunc)(character, Browser.mouseX, Browser.mouseY);
  });
};

GLUT.onKeyup = function() {};

function deliver_motion(callback, x, y) {
  if (callback) {
    run_program_code(function() { getWasmTableEntry(callback)(x, y); });
  }
}

function deliver_passive_motion(x, y) {
  deliver_motion(GLUT.passiveMotionFunc, x, y);
}

GLUT.onMousemove = function(event) {
  if (program_ended) return;
  var last_x = Browser.mouseX, last_y = Browser.mouseY;
  Browser.calculateMouseEvent(event);
  if (Browser.mouseX == last_x && Browser.mouseY == last_y) return;
  if (GLUT.buttons == 0 && event.target == Module["canvas"]) {
    event.preventDefault();
    GLUT.saveModifiers(event);
    deliver_passive_motion(Browser.mouseX, Browser.mouseY);
  } else if (GLUT.buttons != 0 && GLUT.motionFunc) {
    event.preventDefault();
    GLUT.saveModifiers(event);
    deliver_motion(GLUT.motionFunc, Browser.mouseX, Browser.mouseY);
  }
};

// Buttons do nothing once the program has ended.
function while_running(deliver) {
  return function(event) {
    if (!program_ended) run_program_code(function() { deliver(event); });
  };
}
GLUT.onMouseButtonDown = while_running(GLUT.onMouseButtonDown);
GLUT.onMouseButtonUp = while_running(GLUT.onMouseButtonUp);
GLUT.onMouseWheel = while_running(GLUT.onMouseWheel);

// Fingers are touch.js's.
GLUT.touchHandler = function() {};

// The browser may take the picture's GL context away (under memory
// pressure, or when the graphics processor is reset) and give it back: the
// GL layer draws nothing meanwhile, then sets the context up again, and the
// picture is drawn afresh. Its default would be never to give it back.
Module["canvas"].addEventListener("webglcontextlost", function(event) {
  event.preventDefault();
  Module["_gl_context_lost"]();
});
Module["canvas"].addEventListener("webglcontextrestored", function() {
  Module["_gl_context_restored"]();
  if (!program_ended) _glutPostRedisplay();
});

// The program's display callback, for the benchmark that draws frames back
// to back.
Module["display"] = function() {
  run_program_code(function() { getWasmTableEntry(GLUT.displayFunc)(); });
};

// A key as the keyboard delivers it: its key code, with Shift held or not.
Module["pressKey"] = function(key_code, shift) {
  if (program_ended) return;
  var event = {keyCode: key_code, shiftKey: shift, ctrlKey: false, altKey: false, metaKey: false,
               preventDefault: function() {}};
  run_program_code(function() { deliver_keydown(event); });
};
