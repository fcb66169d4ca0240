#include "director/overview/overview_picture.h"

#include <GL/glu.h>

#include <cmath>

#include "director/model/layout.h"
#include "director/numbers/gl_out.h"

// Pixels from the overview's bottom left; false when behind its eye, or a
// million pixels away or more, or at no number, where nothing shows and the
// labels' boxes would not fit an int.
overview_view current_overview()
{
    GLfloat p[16], m[16];
    glGetFloatv(GL_PROJECTION_MATRIX, p);
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    matrix projection, modelview;
    for (int i = 0; i < 16; ++i) {
        projection[i] = p[i];
        modelview[i] = m[i];
    }
    return {matrix_product(projection, modelview), overview_width(), row_height()};
}

bool on_picture(const overview_view& o, const vector3& world, double& x, double& y)
{
    double h[4];
    for (int row = 0; row < 4; ++row)
        h[row] = o.to_clip[row] * world.x + o.to_clip[4 + row] * world.y + o.to_clip[8 + row] * world.z +
                 o.to_clip[12 + row];
    if (h[3] <= 0.0) return false;
    x = (h[0] / h[3] + 1.0) * 0.5 * o.width;
    y = (h[1] / h[3] + 1.0) * 0.5 * o.height;
    return std::fabs(x) < 1e6 && std::fabs(y) < 1e6;
}

void flat_on_picture(const overview_view& o)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    send_flat(o.width, o.height);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
}
