#include "director/overview/overview_labels.h"

// The overview's labels: what they keep clear of, and each drawn on its pale
// ground where the room has space for it, a leader line back to its point
// when it stands off.
#include <GL/glut.h>

#include <algorithm>
#include <cmath>

#include "director/platform/platform.h"
#include "director/model/frame_values.h"
#include "director/model/layout.h"
#include "director/overview/overview_picture.h"
#include "director/model/palette.h"
#include "director/numbers/gl_out.h"

namespace {

const int LABEL_PADDING = 3; // pixels round a label's text, on its ground

// A kept label with no room near its point: in the top left corner, a
// leader back to the point when it is in sight.
label_place in_the_corner(label_room& room, screen_point at, double width, double height, bool in_sight)
{
    const screen_box b{2, room.height - 2 - height, 2 + width, room.height - 2.0};
    const screen_point end{std::clamp(at.x, b.x0, b.x1), std::clamp(at.y, b.y0, b.y1)};
    room.taken.push_back(b);
    if (in_sight) room.lines.push_back({at, end});
    return {true, b, in_sight, end};
}

void draw_label(const label_place& p, const std::string& text, screen_point at, void* font)
{
    if (p.leader) {
        glColor3fv(TEXT_COLOUR);
        begin_drawing(GL_LINES);
        send_line({at.x, at.y, 0.0}, {p.end.x, p.end.y, 0.0});
        end_drawing();
    }
    glColor3fv(LABEL_GROUND);
    begin_drawing(GL_QUADS);
    send_vertex(p.box.x0, p.box.y0, 0.0);
    send_vertex(p.box.x1, p.box.y0, 0.0);
    send_vertex(p.box.x1, p.box.y1, 0.0);
    send_vertex(p.box.x0, p.box.y1, 0.0);
    end_drawing();
    glColor3fv(TEXT_COLOUR);
    begin_text(font);
    text_at(static_cast<int>(p.box.x0) + LABEL_PADDING, static_cast<int>(p.box.y0) + LABEL_PADDING + 1, text);
    end_text();
}

} // namespace

label_room room_for_labels(const overview_view& o, const std::vector<mark>& marks,
                           const std::vector<std::pair<vector3, vector3>>& lines,
                           const std::vector<screen_point>& keep_out)
{
    label_room room{o.width, o.height, {}, {}, keep_out};
    for (const mark& m : marks) {
        double x, y;
        if (on_picture(o, m.at, x, y))
            room.taken.push_back({x - EYE_RING_RADIUS - 2, y - EYE_RING_RADIUS - 2, x + EYE_RING_RADIUS + 2,
                                  y + EYE_RING_RADIUS + 2});
    }
    for (const auto& l : lines) {
        double ax, ay, bx, by;
        if (on_picture(o, l.first, ax, ay) && on_picture(o, l.second, bx, by)) room.lines.push_back({{ax, ay}, {bx, by}});
    }
    return room;
}

// The labels in order, each on a pale ground where the room has space for
// it; where it has none, the label is left out (the legend names every line).
void draw_labels(const overview_view& o, label_room& room, const std::vector<label>& labels)
{
    void* font = text_font();
    const int h = text_height(font);
    for (const label& l : labels) {
        double x, y;
        // What is out of the picture needs no label, but one kept.
        const bool in_sight = on_picture(o, l.at, x, y) && x >= 0 && y >= 0 && x <= o.width && y <= o.height;
        if (!in_sight && !l.kept) continue;
        x = std::floor(x);
        y = std::floor(y);
        // Without a font there is nothing to write, nor to write it on.
        const int w = text_width(font, l.text);
        if (w == 0) continue;
        label_place p = in_sight ? place_label(room, {x, y}, w + 2 * LABEL_PADDING, h) : label_place{false, {}, false, {}};
        if (!p.shown && l.kept) p = in_the_corner(room, {x, y}, w + 2 * LABEL_PADDING, h, in_sight);
        if (!p.shown) {
            derived.unlabelled.push_back(l.text);
            continue;
        }
        draw_label(p, l.text, {x, y}, font);
        const int left = left_width();
        derived.labels.push_back({l.text, int(p.box.x0) + left, int(p.box.y0), int(p.box.x1) + left, int(p.box.y1),
                                  p.leader});
    }
}

// The cube's outline on the picture: labels go outside it, off the scene.
std::vector<screen_point> cube_outline(const overview_view& o)
{
    std::vector<screen_point> corners;
    for (int k = 0; k < 8; ++k) {
        double x, y;
        if (on_picture(o, {k & 1 ? 1.0 : -1.0, k & 2 ? 1.0 : -1.0, k & 4 ? 1.0 : -1.0}, x, y)) corners.push_back({x, y});
    }
    return convex_hull(corners);
}

