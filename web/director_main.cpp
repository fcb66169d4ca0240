#include <GL/glut.h>

#include <cstring>
#include <string>

#include "core/console.h"
#include "director/callbacks.h"
#include "director/model.h"
#include "director/state_text.h"

namespace {

int hex_digit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The address after # as the browser gives it, its %XX escapes decoded (a
// %00 becomes a NUL, which the reader refuses); false with one line when an
// escape is malformed.
bool from_address(const char* text, std::string& out, std::string& error)
{
    for (const char* c = text; *c; ++c) {
        if (*c != '%') {
            out += *c;
            continue;
        }
        const int high = hex_digit(c[1]), low = high < 0 ? -1 : hex_digit(c[2]);
        if (low < 0) {
            error = "State text: the address has a % not followed by two hexadecimal digits.";
            return false;
        }
        out += static_cast<char>(high * 16 + low);
        c += 2;
    }
    return true;
}

} // namespace

// The page shows the panel's text beside the picture, so the window is the
// view and the overview alone, 800 x 300. The page hands over the state text
// of its address as --state TEXT; one that cannot be read is said on the page,
// and the program starts from its start values.
int main(int argc, char** argv)
{
    model.window.text_panel = false;
    model.window.height = 300;
    director_start_up(&argc, argv);
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--state") != 0) continue;
        director_state state = current_state();
        std::string text, error;
        if (from_address(argv[i + 1], text, error) && read_state(text, state, error)) {
            apply_state(state);
        } else {
            print_line("%s The program starts from its start values.", error.c_str());
        }
    }
    glutMainLoop();
    return 0;
}
