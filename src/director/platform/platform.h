// What the director asks of the platform it runs on. The desktop build
// implements it in src/director/desktop/, the web build in web/bridge/;
// nothing else may differ between the two.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "director/seam/seam.h"

// Text: the font for the window's size, how wide a text is in it and how
// tall a line of it stands; and text drawn in blocks, each of one font, at
// window pixels of a projection of one unit a pixel from the viewport's
// corner. On the desktop from the bitmap fonts' glyphs; the web page writes
// the overview's labels itself, in a font of its own, and measures them by
// it, so that there the drawing calls draw nothing.
void* text_font();
int text_width(void* font, const std::string& text);
int text_height(void* font);
// Once, with the window's GL context current, before any text is drawn.
void prepare_text();
// Between these, text, each from its baseline's left end in the colour
// current when it is given; the block is drawn at its end.
void begin_text(void* font);
void text_at(int x, int y, const std::string& text);
void end_text();

// The panel: its calls column laid out (runs and number boxes) and drawn
// above the picture on the desktop; the web page shows the panel's text
// beside its picture instead.
void lay_out_panel();
void draw_panel();

// Keeps the exercises' progress where the platform keeps it, when it has
// changed: the desktop writes its file; the page reads it from the program
// and stores it in the browser.
void keep_progress();

// Writes the window's picture as an image (a file on the desktop, a
// download on the page) and says where it went.
void save_picture();

// The pixels of an exercise's halves whose class differs, marked over the
// target's half.
void mark_difference(const std::vector<bool>& difference, int width, int height);

// Draws with `draw`, then gives the depth at the pixel (x, y from the
// window's bottom left); false where nothing was drawn there (the depth the
// clear leaves) or it cannot be read. The browser's GL cannot read its depth
// buffer, so the web build draws the depths as colours and reads those.
bool depth_under(int x, int y, const std::function<void()>& draw, float& depth);

// The overview's scene with everything outside the view's volume washed out
// towards the overview's background, the volume in full colour: in one pass
// by a shader on the desktop, in two clipped passes on the web. The scenery
// in the world and the car where the camera's own frame put it; or the car
// alone, drawn again over the camera's marks.
enum class scene_part { whole, car };
void draw_scene_with_volume_standing_out(const captured_frame& frame, scene_part part = scene_part::whole);
