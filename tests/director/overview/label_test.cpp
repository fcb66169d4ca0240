// The overview's labels: each on a pale ground of its own, which no other
// label overlaps and no line drawn crosses, in every view of both routines
// and at every size.
#include <GL/glut.h>

#include <algorithm>
#include <cmath>

#include "core/state.h"
#include "director/director_fixture.h"
#include "director/model/palette.h"
#include "director/app/window.h"
#include "director/frame/frame.h"
#include "director/platform/platform.h"

namespace {

const float GROUND[3] = {1.0f, 1.0f, 0.9f};
const float TEXT[3] = {0.05f, 0.05f, 0.15f};

bool inside(const placed_label& l, double x, double y, double by)
{
    return x > l.x0 - by && x < l.x1 + by && y > l.y0 - by && y < l.y1 + by;
}

// A line of the overview through the box, or within a pixel of it: its
// points a quarter pixel apart.
bool line_crosses(const fb_item& line, const placed_label& l)
{
    const fb_vertex &a = line.vertices[0], &b = line.vertices[1];
    const int steps = 1 + static_cast<int>(4 * std::hypot(b.x - a.x, b.y - a.y));
    for (int k = 0; k <= steps; ++k) {
        const double t = static_cast<double>(k) / steps;
        if (inside(l, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 1.0)) return true;
    }
    return false;
}

// The label's own leader: dark, from its point to the edge of its ground.
bool leader_of(const fb_item& line, const placed_label& l)
{
    if (!l.leader || !near_colour(line.vertices[0], TEXT)) return false;
    for (const fb_vertex& v : line.vertices)
        if (inside(l, v.x, v.y, 0.6) && !inside(l, v.x, v.y, -0.6)) return true;
    return false;
}

void expect_labels_clear(const std::vector<fb_item>& items)
{
    const std::vector<placed_label>& labels = derived.labels;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const placed_label& l = labels[i];
        EXPECT_TRUE(l.x0 >= left_width() && l.x1 <= model.window.width && l.y0 >= 0 && l.y1 <= row_height()) << l.text;
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            const placed_label& m = labels[j];
            EXPECT_FALSE(l.x0 < m.x1 && m.x0 < l.x1 && l.y0 < m.y1 && m.y0 < l.y1) << l.text << " and " << m.text;
        }
        for (const fb_item& item : items) {
            if (item.token != GL_LINE_TOKEN) continue;
            EXPECT_FALSE(line_crosses(item, l) && !leader_of(item, l))
                << l.text << " [" << l.x0 << ", " << l.x1 << "] x [" << l.y0 << ", " << l.y1 << "] crossed by a line from ("
                << item.vertices[0].x << ", " << item.vertices[0].y << ") to (" << item.vertices[1].x << ", "
                << item.vertices[1].y << "), colour " << item.vertices[0].r << " " << item.vertices[0].g << " "
                << item.vertices[0].b;
        }
    }
    // Every character of the overview is on a label's ground, the whole of
    // its glyph, and each ground holds its text's, but for the spaces, which
    // draw nothing: what the labels note is what the overview wrote.
    std::vector<int> written(labels.size(), 0);
    for (const glyph_box& g : characters(items)) {
        const double x = (g.x0 + g.x1) / 2, y = (g.y0 + g.y1) / 2;
        bool on_ground = false;
        for (std::size_t i = 0; i < labels.size(); ++i)
            if (inside(labels[i], x, y, 0.01)) {
                on_ground = true;
                ++written[i];
                const placed_label& l = labels[i];
                EXPECT_TRUE(g.x0 >= l.x0 && g.x1 <= l.x1 && g.y0 >= l.y0 && g.y1 <= l.y1)
                    << "a character of " << l.text << " at [" << g.x0 << ", " << g.x1 << "] x [" << g.y0 << ", " << g.y1
                    << "] off its ground";
            }
        EXPECT_TRUE(on_ground) << "a character at (" << x << ", " << y << ")";
    }
    for (std::size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(written[i], static_cast<int>(labels[i].text.size() - std::count(labels[i].text.begin(),
                                                                                  labels[i].text.end(), ' ')))
            << labels[i].text;
}

// The ground as the window shows it, in the corners the text leaves.
void expect_grounds_drawn()
{
    draw_director_frame();
    glFinish();
    const int shown_width = glutGet(GLUT_WINDOW_WIDTH), shown_height = glutGet(GLUT_WINDOW_HEIGHT);
    for (const placed_label& l : derived.labels) {
        if (l.x1 > shown_width || l.y1 > shown_height) continue;
        EXPECT_TRUE(near_colour(pixel(l.x0 + 1, l.y0 + 1), GROUND)) << l.text;
        EXPECT_TRUE(near_colour(pixel(l.x1 - 2, l.y1 - 2), GROUND)) << l.text;
    }
}

} // namespace

TEST_F(Overview, LabelsStandOnTheirOwnGroundClearOfLinesAndOfEachOther)
{
    const struct {
        int w, h;
    } sizes[] = {{800, 300}, {800, 480}, {1600, 1000}};
    for (const auto& s : sizes)
        for (int routine = 0; routine < 2; ++routine)
            for (int ndc = 0; ndc < 2; ++ndc)
                for (int v = 0; v < 9; ++v) {
                    SCOPED_TRACE(testing::Message() << s.w << " x " << s.h << (routine ? " reduced" : " full")
                                                    << (ndc ? " ndc" : " world") << " view " << v);
                    director_reshape(s.w, s.h);
                    model.reduced_routine = routine == 1;
                    model.overview.space = ndc == 1 ? overview_space::ndc : overview_space::world;
                    view = v;
                    place_car(1.0f);
                    expect_labels_clear(overview_feedback());
                    expect_grounds_drawn();
                }
}

// The labels that have room: the volume's distances, the axes and the
// centre, in the default window.
TEST_F(Overview, LabelsNameTheCameraWhereThereIsRoom)
{
    view = 4;
    place_car(1.0f);
    overview_feedback();
    std::vector<std::string> texts;
    for (const placed_label& l : derived.labels) texts.push_back(l.text);
    for (const char* name : {"right", "up", "back", "centre", "up arg.", "before the turn", "near 1"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), name), texts.end()) << name;
}

namespace {

// A point inside a convex polygon of the feedback, either way round.
bool in_polygon(const fb_item& p, double x, double y)
{
    int sign = 0;
    const std::size_t n = p.vertices.size();
    for (std::size_t k = 0; k < n; ++k) {
        const fb_vertex &a = p.vertices[k], &b = p.vertices[(k + 1) % n];
        const double c = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
        if (c == 0) continue;
        if (sign == 0) sign = c > 0 ? 1 : -1;
        else if ((c > 0 ? 1 : -1) != sign) return false;
    }
    return n >= 3;
}

} // namespace

// After projection the labels name the cube's edges from outside it, off
// the scene inside.
TEST_F(Overview, LabelsOfTheSpaceAfterProjectionLieOffTheScene)
{
    model.overview.space = overview_space::ndc;
    for (int v = 0; v < 9; ++v) {
        SCOPED_TRACE(testing::Message() << "view " << v);
        view = v;
        place_car(1.0f);
        const std::vector<fb_item> items = overview_feedback();
        EXPECT_EQ(derived.labels.size(), 4u);
        for (const placed_label& l : derived.labels)
            for (const fb_item& item : items) {
                // The label's ground and its characters are no scene.
                if (item.token != GL_POLYGON_TOKEN || near_colour(item.vertices[0], GROUND) ||
                    near_colour(item.vertices[0], TEXT_COLOUR))
                    continue;
                for (double x = l.x0; x <= l.x1; x += 2)
                    for (double y = l.y0; y <= l.y1; y += 2)
                        ASSERT_FALSE(in_polygon(item, x, y)) << l.text << " over the scene at " << x << ", " << y;
            }
    }
}

// Zoomed out, the labels round the eye crowd: what finds no room is named
// at the top of the legend.
TEST_F(Overview, LegendNamesWhatFoundNoRoomForItsLabel)
{
    model.overview.zoom = 0.5f;
    view = 0;
    place_car(1.0f);
    draw_director_frame();
    ASSERT_EQ(derived.unlabelled, std::vector<std::string>{"up arg."});
    const std::vector<fb_item> items = feedback_items(draw_panel);
    // The legend's column, and the top of its rows, wherever the panel put it.
    const panel_span legend = derived.panel.spans[static_cast<int>(panel_part::legend)];
    const double highest = row_height() + legend.top + 1;
    double top = 0;
    int count = 0;
    for (const glyph_box& g : characters(items)) {
        if (g.x0 < legend.x0 || g.x0 >= legend.x1 || g.y0 > highest) continue;
        if (g.y0 > top) {
            top = g.y0;
            count = 0;
        }
        count += g.y0 == top;
    }
    const std::string said = "No room to label up arg.";
    EXPECT_EQ(count, static_cast<int>(said.size() - std::count(said.begin(), said.end(), ' ')))
        << "its characters, but for the spaces, which draw nothing";
}
