/*
 * Picks a Helvetica bitmap font by window size, measures text in it, and draws text from a raster
 * position in the current colour.
 */
#include "director/bitmap_text.h"

#include <GL/glut.h>

#include "director/layout.h"

void* text_font()
{
    return large_text() ? GLUT_BITMAP_HELVETICA_18 : GLUT_BITMAP_HELVETICA_12;
}

int text_width(void* font, const std::string& text)
{
    return glutBitmapLength(font, reinterpret_cast<const unsigned char*>(text.c_str()));
}

void text_at(int x, int y, const std::string& text, void* font)
{
    glRasterPos2i(x, y);
    for (char ch : text) glutBitmapCharacter(font, ch);
}
