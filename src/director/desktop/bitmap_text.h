// Bitmap text: the font for the window's size, how wide a text is in it and
// how tall a line of it stands; and text drawn in blocks, each of one font,
// at window pixels of a projection of one unit a pixel from the viewport's
// corner. The web page writes the overview's labels itself, in a font of its
// own, and measures them by it (web/bridge/page_labels.cpp).
#pragma once

#include <string>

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
