#include "gl/immediate.h"

#include <vector>

namespace immediate {

namespace {

GLenum mode_begun = GL_POINTS;
GLfloat current[4] = {1.0f, 1.0f, 1.0f, 1.0f};
std::vector<point> collected;
std::vector<point> drawn;

void take(std::size_t i)
{
    drawn.push_back(collected[i]);
}

// The separate triangles, lines or points GL draws for the primitive begun,
// in GL's order: a strip's odd triangles turned to keep its winding, a quad
// strip's vertex order being a triangle strip's, and a quad, a polygon and a
// fan cut into triangles from their first vertex. Vertices that complete no
// primitive are dropped.
GLenum separate(GLenum mode, std::size_t n)
{
    switch (mode) {
    case GL_LINES:
        for (std::size_t i = 0; i + 1 < n; i += 2) {
            take(i);
            take(i + 1);
        }
        return GL_LINES;
    case GL_LINE_STRIP:
    case GL_LINE_LOOP:
        for (std::size_t i = 0; i + 1 < n; ++i) {
            take(i);
            take(i + 1);
        }
        if (mode == GL_LINE_LOOP && n > 1) {
            take(n - 1);
            take(0);
        }
        return GL_LINES;
    case GL_TRIANGLES:
        for (std::size_t i = 0; i + 2 < n; i += 3) {
            for (std::size_t k = 0; k < 3; ++k) take(i + k);
        }
        return GL_TRIANGLES;
    case GL_TRIANGLE_STRIP:
    case GL_QUAD_STRIP:
        for (std::size_t i = 0; i + 2 < (mode == GL_QUAD_STRIP ? n & ~std::size_t{1} : n); ++i) {
            take(i + i % 2);
            take(i + 1 - i % 2);
            take(i + 2);
        }
        return GL_TRIANGLES;
    case GL_QUADS:
        for (std::size_t i = 0; i + 3 < n; i += 4) {
            for (std::size_t k : {0, 1, 2, 0, 2, 3}) take(i + k);
        }
        return GL_TRIANGLES;
    case GL_TRIANGLE_FAN:
    case GL_POLYGON:
        for (std::size_t i = 1; i + 1 < n; ++i) {
            take(0);
            take(i);
            take(i + 1);
        }
        return GL_TRIANGLES;
    default:
        for (std::size_t i = 0; i < n; ++i) take(i);
        return GL_POINTS;
    }
}

} // namespace

void begin(GLenum mode)
{
    mode_begun = mode;
    collected.clear();
}

void vertex(float x, float y, float z)
{
    collected.push_back({x, y, z, current[0], current[1], current[2], current[3]});
}

void colour(float r, float g, float b)
{
    current[0] = r;
    current[1] = g;
    current[2] = b;
    current[3] = 1.0f;
}

void normal(float, float, float) {}

void end()
{
    drawn.clear();
    const GLenum mode = separate(mode_begun, collected.size());
    if (!drawn.empty()) draw(mode, drawn.data(), drawn.size());
}

} // namespace immediate
