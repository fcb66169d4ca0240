// The bitmap fonts' glyphs, each drawn once by GLUT into a texture, and text
// drawn from it as one quad of texels a character, at whole pixels and with
// nothing between texels, so that it covers the pixels the bitmaps would.
#define GL_GLEXT_PROTOTYPES
#include <GL/glut.h>
#include <GL/glext.h>

#include <algorithm>
#include <string>
#include <vector>

#include "director/platform/platform.h"
#include "director/numbers/gl_out.h"

namespace {

// Characters 1 to 127, in cells of 16 a row; a glyph's raster position is
// at ORIGIN_X, ORIGIN_Y in its cell.
const int GLYPHS = 128, COLUMNS = 16, CELL = 64, ORIGIN_X = 16, ORIGIN_Y = 24;
const int WIDTH = COLUMNS * CELL, HEIGHT = GLYPHS / COLUMNS * CELL;

struct glyph {
    int x0, y0, x1, y1; // the pixels it covers, from its raster position
    int advance;
};

struct atlas {
    void* font = nullptr;
    GLuint texture = 0;
    glyph glyphs[GLYPHS] = {};
};

atlas atlases[3];

// The corners of a block's quads, drawn at its end.
struct corner {
    float x, y, s, t;
    float colour[3];
};
std::vector<corner> corners;
const atlas* in_use = nullptr;
int viewport_width = 0, viewport_height = 0;

int cell_x(int c)
{
    return c % COLUMNS * CELL;
}

int cell_y(int c)
{
    return c / COLUMNS * CELL;
}

// Each glyph's box: from its left to its right end, and from the lowest to
// the highest pixel of any glyph, so that every character's quad spans the
// same rows from its baseline.
void measure(atlas& a, const std::vector<unsigned char>& rgba)
{
    int bottom = CELL, top = 0;
    for (int c = 1; c < GLYPHS; ++c) {
        glyph g{CELL, CELL, 0, 0, glutBitmapWidth(a.font, c)};
        for (int y = 0; y < CELL; ++y)
            for (int x = 0; x < CELL; ++x) {
                if (rgba[((cell_y(c) + y) * WIDTH + cell_x(c) + x) * 4 + 3] == 0) continue;
                g.x0 = std::min(g.x0, x);
                g.y0 = std::min(g.y0, y);
                g.x1 = std::max(g.x1, x + 1);
                g.y1 = std::max(g.y1, y + 1);
            }
        bottom = std::min(bottom, g.y0);
        top = std::max(top, g.y1);
        a.glyphs[c] = g;
    }
    for (glyph& g : a.glyphs)
        if (g.x1 > g.x0) g = {g.x0 - ORIGIN_X, bottom - ORIGIN_Y, g.x1 - ORIGIN_X, top - ORIGIN_Y, g.advance};
}

void build(atlas& a, void* font)
{
    a.font = font;
    glGenTextures(1, &a.texture);
    glBindTexture(GL_TEXTURE_2D, a.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, WIDTH, HEIGHT, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    GLuint target;
    glGenFramebuffers(1, &target);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, a.texture, 0);
    send_viewport(0, 0, WIDTH, HEIGHT);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    for (int c = 1; c < GLYPHS; ++c) {
        glRasterPos2i(cell_x(c) + ORIGIN_X, cell_y(c) + ORIGIN_Y);
        glutBitmapCharacter(font, c);
    }
    std::vector<unsigned char> rgba(WIDTH * HEIGHT * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &target);
    measure(a, rgba);
}

} // namespace

void prepare_text()
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    send_ortho(0.0, WIDTH, 0.0, HEIGHT, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_FOG);
    glDisable(GL_SCISSOR_TEST);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    build(atlases[0], GLUT_BITMAP_HELVETICA_12);
    build(atlases[1], GLUT_BITMAP_HELVETICA_18);
    build(atlases[2], GLUT_BITMAP_HELVETICA_10);
    glBindTexture(GL_TEXTURE_2D, 0);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopClientAttrib();
    glPopAttrib();
}

// The texel's colour is the current colour, its alpha the glyph's; a texel
// the glyph left empty is no pixel.
void begin_text(void* font)
{
    in_use = &atlases[0];
    for (atlas& a : atlases)
        if (a.font == font) in_use = &a;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    viewport_width = viewport[2];
    viewport_height = viewport[3];
    corners.clear();
}

void end_text()
{
    if (corners.empty()) return;
    glBindTexture(GL_TEXTURE_2D, in_use->texture);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_REPLACE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_PRIMARY_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_REPLACE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_TEXTURE);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.5f);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, sizeof(corner), &corners[0].x);
    glTexCoordPointer(2, GL_FLOAT, sizeof(corner), &corners[0].s);
    glColorPointer(3, GL_FLOAT, sizeof(corner), corners[0].colour);
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(corners.size()));
    glPopClientAttrib();
    glDisable(GL_ALPHA_TEST);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// As a raster position outside the viewport would, one outside it draws
// nothing of the text. Bytes outside 1 to 127 are no characters.
void text_at(int x, int y, const std::string& text)
{
    if (x < 0 || y < 0 || x > viewport_width || y > viewport_height) return;
    GLfloat c[4];
    glGetFloatv(GL_CURRENT_COLOR, c);
    for (char ch : text) {
        if (ch < 1) continue;
        const glyph& g = in_use->glyphs[static_cast<int>(ch)];
        if (g.x1 > g.x0) {
            const float u = cell_x(ch) + ORIGIN_X, v = cell_y(ch) + ORIGIN_Y;
            const float s0 = (u + g.x0) / WIDTH, s1 = (u + g.x1) / WIDTH;
            const float t0 = (v + g.y0) / HEIGHT, t1 = (v + g.y1) / HEIGHT;
            const float x0 = x + g.x0, x1 = x + g.x1, y0 = y + g.y0, y1 = y + g.y1;
            corners.push_back({x0, y0, s0, t0, {c[0], c[1], c[2]}});
            corners.push_back({x1, y0, s1, t0, {c[0], c[1], c[2]}});
            corners.push_back({x1, y1, s1, t1, {c[0], c[1], c[2]}});
            corners.push_back({x0, y1, s0, t1, {c[0], c[1], c[2]}});
        }
        x += g.advance;
    }
}
