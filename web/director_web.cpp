// What the director needs and the browser's GLUT lacks. There are no bitmap
// fonts, so the overview's text calls draw nothing here, and the page shows
// the same lines beside the picture, read after every frame through
// director_text(). The window's title is the page's.
#include <GL/glut.h>
#include <emscripten.h>

#include <string>

#include "director/director.h"

void* glutBitmapHelvetica12 = nullptr;

extern "C" void glutSetWindowTitle(const char* title)
{
    emscripten_set_window_title(title);
}

extern "C" void glRasterPos2i(GLint, GLint) {}

extern "C" void glutBitmapCharacter(void*, int) {}

extern "C" EMSCRIPTEN_KEEPALIVE const char* director_text()
{
    static std::string text;
    text.clear();
    for (const std::string& line : overview_text(captured)) text += line + "\n";
    return text.c_str();
}
