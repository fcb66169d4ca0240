// For the page: whether the program uses a key, so that the page leaves
// every other key to the browser (F12, Space, Home, Page Down, ...), as
// the desktop leaves them to the window manager. The keys are those that
// keys() and keyboard() act on; a program with keys of its own answers for
// all its keys through program_uses_key.
#include <GL/glut.h>
#include <emscripten.h>

#include <cstring>

__attribute__((weak)) bool program_uses_key(int key, bool special)
{
    if (special) {
        return (key >= GLUT_KEY_F1 && key <= GLUT_KEY_F10) || (key >= GLUT_KEY_LEFT && key <= GLUT_KEY_DOWN) ||
               key == GLUT_KEY_END;
    }
    return key > 0 && key < 256 && std::strchr("\x1b+-<,>bf", key) != nullptr;
}

extern "C" EMSCRIPTEN_KEEPALIVE int page_uses_key(int key, int special)
{
    return program_uses_key(key, special != 0);
}
