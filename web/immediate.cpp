#include "immediate.h"

#include <vector>

namespace immediate {

namespace {

GLenum mode_begun = GL_POINTS;
GLfloat current[4] = {1.0f, 1.0f, 1.0f, 1.0f};
std::vector<point> collected;
std::vector<point> drawn;

// Two triangles for each complete group of four vertices.
void quads_as_triangles()
{
    drawn.clear();
    for (std::size_t i = 0; i + 3 < collected.size(); i += 4) {
        for (std::size_t k : {0, 1, 2, 0, 2, 3}) {
            drawn.push_back(collected[i + k]);
        }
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
    GLenum mode = mode_begun;
    const std::vector<point>* points = &collected;
    switch (mode_begun) {
    case GL_QUADS:
        quads_as_triangles();
        points = &drawn;
        mode = GL_TRIANGLES;
        break;
    case GL_QUAD_STRIP:
        // A quad strip's vertex order is that of a triangle strip; a trailing
        // odd vertex completes no quad and is dropped.
        collected.resize(collected.size() & ~std::size_t{1});
        mode = GL_TRIANGLE_STRIP;
        break;
    case GL_POLYGON:
        mode = GL_TRIANGLE_FAN;
        break;
    default:
        break;
    }
    if (!points->empty()) draw(mode, points->data(), points->size());
}

} // namespace immediate
