#include <GL/glut.h>

#include <algorithm>
#include <cmath>

#include "core/state.h"
#include "director/director.h"
#include "render/scene.h"

namespace {

const float BACKGROUND[4] = {0.93f, 0.95f, 1.0f, 1.0f};
const double CENTRE[3] = {40.0, 20.0, 60.0}; // amid the houses and the cameras above them
const double DISTANCE = 650.0;
const float VOLUME_COLOUR[3] = {0.9f, 0.45f, 0.0f};
const float SIGHT_COLOUR[3] = {0.0f, 0.0f, 0.0f};
const float UP_COLOUR[3] = {0.0f, 0.3f, 1.0f};
const float TEXT_COLOUR[3] = {0.05f, 0.05f, 0.15f};
const double UP_LENGTH = 20.0;

int overview_width()
{
    return std::max(window_width - left_width(), 1);
}

// The scene as the distant view draws it: scenery, then the car at its pose.
void draw_scene()
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    draw_world_anchored();
    glPopMatrix();
}

// Everything outside the view's volume is washed out towards the
// background: linear fog whose start and end lie so far away that it mixes
// in the same share at every distance in the overview. The volume is then
// drawn again in full colour, clipped to the view's six planes.
void draw_scene_with_volume_standing_out(const captured_frame& frame)
{
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, -1.2e6f);
    glFogf(GL_FOG_END, 1.0e6f);
    glFogfv(GL_FOG_COLOR, BACKGROUND);
    draw_scene();
    glDisable(GL_FOG);
    if (!frame.scenery_drawn) return;

    // Planes of the volume in world coordinates, from projection x modelview:
    // a point is inside where w +- x, w +- y and w +- z are all positive.
    const matrix clip = matrix_product(frame.projection, frame.scenery_modelview);
    for (int k = 0; k < 6; ++k) {
        const int row = k / 2;
        const double sign = k % 2 == 0 ? 1.0 : -1.0;
        GLdouble plane[4];
        for (int col = 0; col < 4; ++col) plane[col] = clip[col * 4 + 3] + sign * clip[col * 4 + row];
        glClipPlane(GL_CLIP_PLANE0 + k, plane);
        glEnable(GL_CLIP_PLANE0 + k);
    }
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -1.0f);
    glDepthFunc(GL_LEQUAL);
    draw_scene();
    glDepthFunc(GL_LESS);
    glDisable(GL_POLYGON_OFFSET_FILL);
    for (int k = 0; k < 6; ++k) glDisable(GL_CLIP_PLANE0 + k);
}

void vertex(const double* p)
{
    glVertex3d(p[0], p[1], p[2]);
}

void segment(const double* from, const double* direction, double length)
{
    const double to[3] = {from[0] + direction[0] * length, from[1] + direction[1] * length,
                          from[2] + direction[2] * length};
    vertex(from);
    vertex(to);
}

// The eye, its line of sight and up direction, and the volume's edges from
// the eye through the near rectangle to where they are cut. Drawn over
// everything, so that a camera under the ground still shows.
void draw_camera(const world_camera& c)
{
    glDisable(GL_DEPTH_TEST);
    glLineWidth(2.0f);
    glColor3fv(VOLUME_COLOUR);
    glBegin(GL_LINES);
    for (const auto& corner : c.cut_corners) {
        vertex(c.eye);
        vertex(corner);
    }
    glEnd();
    for (const auto* rectangle : {c.near_corners, c.cut_corners}) {
        glBegin(GL_LINE_LOOP);
        for (int k = 0; k < 4; ++k) vertex(rectangle[k]);
        glEnd();
    }
    glBegin(GL_LINES);
    glColor3fv(SIGHT_COLOUR);
    segment(c.eye, c.sight, VOLUME_DEPTH);
    glColor3fv(UP_COLOUR);
    segment(c.eye, c.up, UP_LENGTH);
    glEnd();
    glPointSize(7.0f);
    glColor3fv(SIGHT_COLOUR);
    glBegin(GL_POINTS);
    vertex(c.eye);
    glEnd();
    glPointSize(1.0f);
    glLineWidth(1.0f);
    glEnable(GL_DEPTH_TEST);
}

void draw_text(const std::vector<std::string>& lines)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0.0, overview_width(), 0.0, window_height);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glColor3fv(TEXT_COLOUR);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        glRasterPos2i(6, window_height - 15 - 14 * static_cast<int>(i));
        for (char ch : lines[i]) glutBitmapCharacter(GLUT_BITMAP_HELVETICA_12, ch);
    }
    glEnable(GL_DEPTH_TEST);
}

// The program's fog, as its keys left it.
void restore_fog()
{
    glFogi(GL_FOG_MODE, GL_EXP);
    glFogfv(GL_FOG_COLOR, fog);
    glFogf(GL_FOG_DENSITY, fog_density);
    if (fog_enabled) glEnable(GL_FOG);
    else glDisable(GL_FOG);
}

} // namespace

void set_overview_camera()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(40.0, static_cast<double>(overview_width()) / std::max(window_height, 1), 10.0, 3000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const double to_radians = std::acos(-1.0) / 180.0;
    const double azimuth = overview_azimuth * to_radians, elevation = overview_elevation * to_radians;
    gluLookAt(CENTRE[0] + DISTANCE * std::cos(elevation) * std::cos(azimuth),
              CENTRE[1] + DISTANCE * std::cos(elevation) * std::sin(azimuth),
              CENTRE[2] + DISTANCE * std::sin(elevation), CENTRE[0], CENTRE[1], CENTRE[2], 0.0, 0.0, 1.0);
}

// The right half: the scene from outside with the left half's camera in it.
void draw_overview()
{
    const int x = left_width();
    glViewport(x, 0, overview_width(), window_height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, 0, overview_width(), window_height);
    glClearColor(BACKGROUND[0], BACKGROUND[1], BACKGROUND[2], BACKGROUND[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(fog[0], fog[1], fog[2], fog[3]);
    glDisable(GL_SCISSOR_TEST);

    set_overview_camera();
    draw_scene_with_volume_standing_out(captured);
    if (captured.scenery_drawn) draw_camera(camera_in_world(captured));
    draw_text(overview_text(captured));
    restore_fog();
}
