#include "director/platform/platform.h"

#include <GL/glut.h>

#include <algorithm>
#include <array>
#include <vector>

#include "director/model/layout.h"

void* text_font()
{
    return large_text() ? GLUT_BITMAP_HELVETICA_18 : GLUT_BITMAP_HELVETICA_12;
}

namespace {

// Each character's advance in a font, asked of GLUT once: the panel's
// layout measures its lines many times a frame.
struct font_advances {
    void* font;
    std::array<int, 256> width;
};

const std::array<int, 256>& advances(void* font)
{
    static std::vector<font_advances> known;
    for (const font_advances& f : known)
        if (f.font == font) return f.width;
    font_advances f{font, {}};
    for (int c = 0; c < 256; ++c) f.width[c] = glutBitmapWidth(font, c);
    known.push_back(f);
    return known.back().width;
}

} // namespace

// As wide as its widest line, each line its characters' advances together,
// as glutBitmapLength counts it.
int text_width(void* font, const std::string& text)
{
    const std::array<int, 256>& width = advances(font);
    int widest = 0, line = 0;
    for (const char c : text) {
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0;
        } else {
            line += width[static_cast<unsigned char>(c)];
        }
    }
    return std::max(widest, line);
}

// The lines of text_font()'s text are the layout's: both follow the window.
int text_height(void*)
{
    return line_height();
}
