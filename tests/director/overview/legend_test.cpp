// The overview's legend names what the overview shows for the frame, and
// nothing it does not.
#include <GL/glut.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "core/state.h"
#include "director/director_fixture.h"
#include "director/model/palette.h"
#include "director/frame/derived.h"
#include "director/frame/frame.h"
#include "director/platform/platform.h"

namespace {

std::vector<std::string> legend_labels()
{
    draw_view();
    update_derived();
    std::vector<std::string> labels;
    for (const legend_entry& e : derived.legend) labels.push_back(e.label);
    return labels;
}

bool has(const std::vector<std::string>& labels, const char* label)
{
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

// The marker each entry shows: what the overview draws for it.
const struct {
    const char* label;
    marker shape;
} MARKERS[] = {{"eye", marker::ring},
               {"line of sight", marker::line},
               {"sight before the turn", marker::dashed},
               {"gluLookAt centre", marker::cross},
               {"right axis", marker::line},
               {"up axis (as used)", marker::line},
               {"back axis", marker::line},
               {"up argument", marker::dashed},
               {"volume, near, far", marker::line},
               {"cut (it goes on)", marker::dashed},
               {"car and its heading", marker::line},
               {"inside: full colour", marker::box},
               {"outside: washed out", marker::washed},
               {"cube from -1 to 1", marker::line},
               {"far face (z = 1)", marker::dashed},
               {"inside: what the view shows", marker::box},
               {"point beyond far: not drawn", marker::ring},
               {"point before near: not drawn", marker::ring}};

void expect_markers()
{
    for (const legend_entry& e : derived.legend) {
        const auto m = std::find_if(std::begin(MARKERS), std::end(MARKERS),
                                    [&](const auto& k) { return std::string(e.label) == k.label; });
        ASSERT_NE(m, std::end(MARKERS)) << e.label;
        EXPECT_EQ(e.shape, m->shape) << e.label;
    }
}

} // namespace

// Every view of the full routine calls gluLookAt, so its centre is marked;
// only the house view turns before it; only the helicopter, looking
// straight down, gives the up it uses. The reduced routine's views but the
// distant one call no gluLookAt.
TEST_F(Overview, LegendListsOnlyWhatTheViewsOverviewShows)
{
    for (int routine = 0; routine < 2; ++routine)
        for (int v = 0; v < 9; ++v) {
            SCOPED_TRACE(testing::Message() << (routine ? "reduced" : "full") << " view " << v);
            model.reduced_routine = routine == 1;
            view = v;
            place_car(1.0f);
            const std::vector<std::string> labels = legend_labels();
            const bool looked = routine == 0 || v == 0;
            EXPECT_EQ(has(labels, "gluLookAt centre"), looked);
            EXPECT_EQ(has(labels, "sight before the turn"), routine == 0 && v == 4);
            EXPECT_EQ(has(labels, "up argument"), looked && v != 8);
            for (const char* always : {"eye", "line of sight", "right axis", "up axis (as used)", "back axis",
                                       "volume, near, far", "inside: full colour", "outside: washed out"})
                EXPECT_TRUE(has(labels, always)) << always;
            expect_markers();
        }
}

// The cut's dashed joins are named where the volume's edges end some on the
// ground or at the far plane and some cut: from 250 away at 100 up, with the
// far plane at 500, the lower edges meet the ground and the upper ones leave
// the scene's sphere. Looking straight down from 100 up, every edge meets
// the ground; with the far plane at 50, every edge ends there.
TEST_F(Overview, LegendNamesTheCutOnlyWhereTheVolumesEdgesEndApart)
{
    const struct {
        const char* state;
        bool cut;
    } cases[] = {{"view=0&angle=1&paused", true},
                 {"camera=0,0,100,0,0,0,0,1,0&angle=1&paused", false},
                 {"camera=0,0,100,0,0,0,0,1,0&perspective=50,1,50&angle=1&paused", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        ASSERT_TRUE(apply_text(c.state));
        EXPECT_EQ(has(legend_labels(), "cut (it goes on)"), c.cut);
    }
}

// After projection there is no camera to show: the cube, its far face and
// the view's picture inside it.
TEST_F(Overview, LegendOfTheSpaceAfterProjectionIsTheCubes)
{
    view = 5;
    place_car(1.0f);
    model.overview.space = overview_space::ndc;
    const std::vector<std::string> labels = legend_labels();
    EXPECT_EQ(labels, (std::vector<std::string>{"cube from -1 to 1", "far face (z = 1)", "inside: what the view shows"}));
    expect_markers();
}

// The panel draws the frame's legend, a row for each entry.
TEST_F(Overview, PanelDrawsTheFramesLegend)
{
    for (int v : {5, 8}) {
        view = v;
        place_car(1.0f);
        draw_view();
        update_derived();
        const int split = model.window.width - side_column_width();
        std::vector<double> rows;
        for (const glyph_box& g : characters(feedback_items(draw_panel)))
            if (g.x0 >= split && std::find(rows.begin(), rows.end(), g.y0) == rows.end()) rows.push_back(g.y0);
        EXPECT_EQ(rows.size(), derived.legend.size()) << "view " << v;
    }
}

// Each entry's marker stands in its row, between the label's baseline and
// the next row's, to the left of the label; a dashed one is dashes and gaps
// alike, half of it drawn.
TEST_F(Overview, LegendMarkersStandInTheirRowsBeforeTheirLabels)
{
    view = 5;
    place_car(1.0f);
    draw_view();
    update_derived();
    ASSERT_TRUE(derived.unlabelled.empty());
    const int split = model.window.width - side_column_width(), line = derived.panel.line;
    const std::vector<fb_item> items = feedback_items(draw_panel);
    std::vector<std::pair<double, double>> rows; // each label's bottom and its left end
    for (const glyph_box& g : characters(items)) {
        if (g.x0 < split) continue;
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.first == g.y0; });
        if (row == rows.end()) rows.push_back({g.y0, g.x0});
        else row->second = std::min(row->second, g.x0);
    }
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    ASSERT_EQ(rows.size(), derived.legend.size());
    std::vector<double> widths;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const legend_entry& e = derived.legend[k];
        SCOPED_TRACE(e.label);
        const double bottom = rows[k].first, label_x = rows[k].second;
        int drawn = 0;
        double dashes = 0, x0 = INFINITY, x1 = -INFINITY;
        std::vector<std::pair<fb_vertex, fb_vertex>> lines;
        for (const fb_item& item : items) {
            if (item.token != GL_LINE_TOKEN && item.token != GL_POLYGON_TOKEN) continue;
            const fb_vertex& first = item.vertices[0];
            if (first.x < split || first.y < bottom - 1 || first.y > bottom + line || near_colour(first, TEXT_COLOUR))
                continue;
            ++drawn;
            for (const fb_vertex& v : item.vertices) {
                EXPECT_GE(v.x, split);
                EXPECT_LT(v.x, label_x);
                EXPECT_GE(v.y, bottom - 1);
                EXPECT_LE(v.y, bottom + line);
                x0 = std::min(x0, v.x);
                x1 = std::max(x1, v.x);
            }
            if (item.token == GL_LINE_TOKEN) {
                dashes += std::hypot(item.vertices[1].x - first.x, item.vertices[1].y - first.y);
                lines.push_back({first, item.vertices[1]});
            }
        }
        EXPECT_GT(drawn, 0);
        if (e.shape == marker::dashed) {
            EXPECT_NEAR(dashes, (x1 - x0) / 2, 2.0);
        }
        if (e.shape == marker::line) {
            EXPECT_NEAR(dashes, x1 - x0, 0.5);
        }
        // A ring: four sides of one length, each across or up, closing a
        // square. A cross: one line across and one up, as long as each
        // other, through each other's middles.
        const auto across = [](const auto& l) { return std::fabs(l.first.y - l.second.y) < 0.01; };
        const auto up = [](const auto& l) { return std::fabs(l.first.x - l.second.x) < 0.01; };
        const auto length = [](const auto& l) { return std::hypot(l.second.x - l.first.x, l.second.y - l.first.y); };
        if (e.shape == marker::ring) {
            ASSERT_EQ(lines.size(), 4u);
            for (std::size_t i = 0; i < 4; ++i) {
                EXPECT_TRUE(across(lines[i]) != up(lines[i])) << "side " << i;
                EXPECT_NEAR(length(lines[i]), length(lines[0]), 0.01) << "side " << i;
                EXPECT_NEAR(lines[i].second.x, lines[(i + 1) % 4].first.x, 0.01) << "side " << i;
                EXPECT_NEAR(lines[i].second.y, lines[(i + 1) % 4].first.y, 0.01) << "side " << i;
            }
            EXPECT_GT(length(lines[0]), 4);
        }
        if (e.shape == marker::cross) {
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_TRUE(across(lines[0]) && up(lines[1]));
            EXPECT_NEAR(length(lines[0]), length(lines[1]), 0.01);
            EXPECT_NEAR((lines[0].first.x + lines[0].second.x) / 2, lines[1].first.x, 0.01);
            EXPECT_NEAR((lines[1].first.y + lines[1].second.y) / 2, lines[0].first.y, 0.01);
            EXPECT_GT(length(lines[0]), 4);
        }
        // The lines and the boxes are as wide as one another.
        if (e.shape == marker::line || e.shape == marker::box || e.shape == marker::washed) widths.push_back(x1 - x0);
    }
    ASSERT_GE(widths.size(), 3u);
    for (double w : widths) EXPECT_NEAR(w, widths[0], 0.5);
}

// The samples of what is inside and outside the volume, top to bottom as
// their entries: the inside in the volume's colour, the outside washed as
// the overview washes it, by GL's linear fog, f = (end - z) / (end -
// start), from 1.2e6 before the overview's eye to 1e6 beyond it, at the
// scene's distances, next to nothing beside those.
TEST_F(Overview, LegendSamplesTheInsideInFullColourAndTheOutsideWashedOut)
{
    const float orange[3] = {0.9f, 0.45f, 0.0f}, background[3] = {0.93f, 0.95f, 1.0f};
    float washed[3];
    const double f = 1.0e6 / (1.0e6 + 1.2e6);
    for (int c = 0; c < 3; ++c) washed[c] = static_cast<float>(f * orange[c] + (1 - f) * background[c]);
    for (bool ndc : {false, true}) {
        SCOPED_TRACE(ndc ? "ndc" : "world");
        model.overview.space = ndc ? overview_space::ndc : overview_space::world;
        view = 5;
        place_car(1.0f);
        draw_view();
        update_derived();
        const int split = model.window.width - side_column_width();
        // Each sample's top and colour; a quad may come as two triangles.
        std::vector<std::pair<double, fb_vertex>> samples;
        for (const fb_item& item : feedback_items(draw_panel)) {
            if (item.token != GL_POLYGON_TOKEN || item.vertices[0].x < split ||
                near_colour(item.vertices[0], TEXT_COLOUR))
                continue;
            double top = item.vertices[0].y;
            for (const fb_vertex& v : item.vertices) top = std::max(top, v.y);
            if (std::none_of(samples.begin(), samples.end(), [&](const auto& t) { return t.first == top; }))
                samples.push_back({top, item.vertices[0]});
        }
        std::sort(samples.begin(), samples.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        const std::vector<const float*> expected =
            ndc ? std::vector<const float*>{orange} : std::vector<const float*>{orange, washed};
        ASSERT_EQ(samples.size(), expected.size());
        for (std::size_t k = 0; k < samples.size(); ++k)
            EXPECT_TRUE(near_colour(samples[k].second, expected[k], 1e-3f))
                << "sample " << k << ": " << samples[k].second.r << " " << samples[k].second.g << " "
                << samples[k].second.b;
    }
}
