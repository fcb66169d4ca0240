// The overview's legend names what the overview shows for the frame, and
// nothing it does not.
#include <GL/glut.h>

#include <algorithm>
#include <string>

#include "core/state.h"
#include "director/director_fixture.h"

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

} // namespace

// Every view of the full routine calls gluLookAt, so its centre is marked;
// only the house view turns before it; only the helicopter, looking
// straight down, gives the up it uses. The reduced routine's views but the
// distant one call no gluLookAt.
TEST_F(Director, LegendListsOnlyWhatTheViewsOverviewShows)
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
        }
}

// After projection there is no camera to show: the cube, its far face and
// the view's picture inside it.
TEST_F(Director, LegendOfTheSpaceAfterProjectionIsTheCubes)
{
    view = 5;
    place_car(1.0f);
    model.overview.space = overview_space::ndc;
    const std::vector<std::string> labels = legend_labels();
    EXPECT_EQ(labels, (std::vector<std::string>{"cube from -1 to 1", "far face (z = 1)", "inside: what the view shows"}));
}

// The panel draws the frame's legend, a row for each entry.
TEST_F(Director, PanelDrawsTheFramesLegend)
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
