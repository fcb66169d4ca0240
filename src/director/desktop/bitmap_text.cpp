#include "director/platform/platform.h"

#include <GL/glut.h>

#include "director/model/layout.h"

void* text_font()
{
    return large_text() ? GLUT_BITMAP_HELVETICA_18 : GLUT_BITMAP_HELVETICA_12;
}

int text_width(void* font, const std::string& text)
{
    return glutBitmapLength(font, reinterpret_cast<const unsigned char*>(text.c_str()));
}

// The lines of text_font()'s text are the layout's: both follow the window.
int text_height(void*)
{
    return line_height();
}
