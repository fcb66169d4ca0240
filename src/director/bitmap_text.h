// Bitmap text: the font for the window's size and how wide a text is in it;
// and text drawn in blocks, each of one font, at window pixels of a
// projection of one unit a pixel from the viewport's corner.
#pragma once

#include <string>

void* text_font();
int text_width(void* font, const std::string& text);
// Once, with the window's GL context current, before any text is drawn.
void prepare_text();
// Between these, text, each from its baseline's left end in the colour
// current when it is given; the block is drawn at its end.
void begin_text(void* font);
void text_at(int x, int y, const std::string& text);
void end_text();
