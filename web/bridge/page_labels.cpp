// The overview's labels on the page. The browser's GLUT has no bitmap fonts,
// so the page writes each label over its picture as text of its own, in a
// monospace font whose measures it hands over before the program starts;
// the program sizes its labels by that font, places them as the desktop
// places its own and draws their grounds and leader lines, and the page
// reads back where they went.
#include <emscripten.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "director/platform/platform.h"
#include "director/model/frame_values.h"
#include "director/model/layout.h"
#include "director/model/model.h"

namespace {

// The font's advance and line height, each a fraction of its size; none
// until the page has measured them, and no label until then.
double advance_per_size = 0.0, line_per_size = 0.0;

// The font's size in window pixels, for the window's size, as the desktop's
// in pixels of the screen's layout.
int label_size()
{
    return static_cast<int>(std::lround((large_text() ? 18 : 12) * model.window.pixel_ratio));
}

} // namespace

// The drawing buffer's pixels to a CSS pixel, as the page fits the buffer
// to the screen.
extern "C" EMSCRIPTEN_KEEPALIVE void director_set_pixel_ratio(double ratio)
{
    model.window.pixel_ratio = std::isfinite(ratio) && ratio >= 0.25 && ratio <= 16 ? static_cast<float>(ratio) : 1.0f;
}

extern "C" EMSCRIPTEN_KEEPALIVE void director_set_label_font(double advance, double line)
{
    advance_per_size = advance;
    line_per_size = line;
}

void* text_font()
{
    return nullptr;
}

// Every character takes the same width; a UTF-8 text's characters are its
// bytes but for those that continue one.
int text_width(void*, const std::string& text)
{
    int characters = 0;
    for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    return static_cast<int>(std::ceil(characters * advance_per_size * label_size()));
}

int text_height(void*)
{
    return static_cast<int>(std::ceil(line_per_size * label_size()));
}

// The page writes the text.
void prepare_text() {}

void begin_text(void*) {}

void text_at(int, int, const std::string&) {}

void end_text() {}

// The font's size, then one line per label of the frame: its ground in
// window pixels from the bottom left (left, bottom, right, top) and its text.
extern "C" EMSCRIPTEN_KEEPALIVE const char* director_labels()
{
    static std::string text;
    text = std::to_string(label_size()) + "\n";
    for (const placed_label& l : derived.labels) {
        char box[64];
        std::snprintf(box, sizeof box, "%d %d %d %d ", l.x0, l.y0, l.x1, l.y1);
        text += box + l.text + "\n";
    }
    return text.c_str();
}
