// Bitmap text: the font for the window's size, how wide a text is in it,
// and the text drawn from a raster position of the current projection.
#pragma once

#include <string>

void* text_font();
int text_width(void* font, const std::string& text);
void text_at(int x, int y, const std::string& text, void* font);
