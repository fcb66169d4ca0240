// Joined to the program's generated JavaScript after runtime.js (--post-js),
// in its scope: fingers on the picture. A finger steers the views the
// pointer steers (the balloon and the helicopter). On the director's
// overview one finger turns it as the mouse does, pressed and dragged, and a
// tap picks the point under it as a click does; two fingers zoom it by how
// far they spread. Anywhere else a finger scrolls the page, as it does
// anywhere on it.

// How far a finger may wander, in CSS pixels, and still be a tap.
var TAP_SLACK = 8;
var GLUT_LEFT = 0, GLUT_PRESSED = 0, GLUT_RELEASED = 1;
// The fingers on the director's overview, from the first one's touch to
// the last one's lifting: where the first came down, whether it turns the
// overview, and how far apart two fingers came down to pinch, and the zoom
// then: the zoom follows the fingers' spread since.
var overview_fingers = null;

function buffer_point(touch) {
  var canvas = Module["canvas"], rect = canvas.getBoundingClientRect();
  return [Math.floor((touch.clientX - rect.left) * canvas.width / rect.width),
          Math.floor((touch.clientY - rect.top) * canvas.height / rect.height)];
}

function deliver_button(state, point) {
  if (!GLUT.mouseFunc) return;
  run_program_code(function() { getWasmTableEntry(GLUT.mouseFunc)(GLUT_LEFT, state, point[0], point[1]); });
}

function spread(touches) {
  return Math.hypot(touches[0].clientX - touches[1].clientX, touches[0].clientY - touches[1].clientY);
}

function on_overview(point) {
  return !!Module["_director_over_overview"] && Module["_director_over_overview"](point[0], point[1]) !== 0;
}

function overview_touch(event) {
  var touches = event.touches, fingers = overview_fingers;
  if (event.type === "touchstart" && touches.length === 1) {
    var first = touches[0];
    overview_fingers = {start: buffer_point(first), x: first.clientX, y: first.clientY, turning: false,
                        pinched: false, spread: 0, zoom: 1, last: buffer_point(first)};
  } else if (event.type === "touchstart" && touches.length === 2) {
    if (fingers.turning) deliver_button(GLUT_RELEASED, fingers.last);
    fingers.turning = false;
    fingers.pinched = true;
    fingers.spread = spread(touches);
    fingers.zoom = Module["_director_overview_zoom"]();
  } else if (event.type === "touchmove" && fingers.spread && touches.length >= 2) {
    var factor = spread(touches) / fingers.spread;
    run_program_code(function() { Module["_director_set_overview_zoom"](fingers.zoom * factor); });
  } else if (event.type === "touchmove" && !fingers.pinched) {
    var finger = touches[0];
    fingers.last = buffer_point(finger);
    if (!fingers.turning && Math.hypot(finger.clientX - fingers.x, finger.clientY - fingers.y) > TAP_SLACK) {
      fingers.turning = true;
      deliver_button(GLUT_PRESSED, fingers.start);
    }
    if (fingers.turning) deliver_motion(GLUT.motionFunc, fingers.last[0], fingers.last[1]);
  } else if (touches.length === 0) {
    if (fingers.turning) {
      deliver_button(GLUT_RELEASED, fingers.last);
    } else if (!fingers.pinched && event.type === "touchend") {
      deliver_button(GLUT_PRESSED, fingers.start);
      deliver_button(GLUT_RELEASED, fingers.start);
    }
    overview_fingers = null;
  } else {
    fingers.spread = 0; // one finger left of a pinch does nothing
  }
}

function on_touch(event) {
  if (program_ended) return;
  var starts = event.type === "touchstart" && event.touches.length === 1;
  if (overview_fingers || (starts && on_overview(buffer_point(event.changedTouches[0])))) {
    event.preventDefault(); // neither scrolling nor the browser's zoom, nor a click after
    overview_touch(event);
    return;
  }
  if (event.type === "touchend" || event.type === "touchcancel") return;
  if (!Module["_page_steered_view"] || !Module["_page_steered_view"]()) return;
  event.preventDefault(); // no scrolling or zooming while a finger steers
  var point = buffer_point(event.changedTouches[0]);
  deliver_passive_motion(point[0], point[1]);
}

["touchstart", "touchmove", "touchend", "touchcancel"].forEach(function(type) {
  Module["canvas"].addEventListener(type, on_touch, {passive: false});
});
