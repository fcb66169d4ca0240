// The panel never loses what matters: at any window from 800 x 300 up every
// line of the calls and of your camera's code is shown, the matrices and
// the legend giving way first, then the text's size; code breaks only
// between arguments, and a matrix entry never spills out of its cell.
#include <GL/glut.h>

#include <algorithm>
#include <string>

#include "core/state.h"
#include "director/director_fixture.h"
#include "director/exercises/exercise_mode.h"
#include "director/panel/panel_text.h"
#include "director/app/window.h"
#include "director/frame/derived.h"
#include "director/frame/frame.h"
#include "director/platform/platform.h"

namespace {

std::string without_spaces(const std::string& s)
{
    std::string out;
    for (char c : s)
        if (c != ' ') out += c;
    return out;
}


// Whether the panel's arrangement for the frame leaves room for the line:
// every line but the matrices' rows, and what was asked for (the step, the
// point followed) as far as it has room.
bool shown_in_panel(const panel_line& l)
{
    const asked_place asked = derived.panel.asked;
    if (l.kind == line_kind::matrix) return false;
    if (l.kind == line_kind::detail) return asked == asked_place::with_calls || asked == asked_place::aside;
    if (l.kind == line_kind::asked) return asked != asked_place::none;
    return true;
}

// Every line but the matrices' rows is laid out in full, and every
// character the panel draws lies inside it.
void expect_whole_panel()
{
    draw_view();
    update_derived();
    std::string lines, runs;
    for (const panel_line& l : derived.text)
        if (shown_in_panel(l)) lines += l.text;
    const int line = derived.panel.line;
    // The calls' column ends where the matrices' or the legend's begins, or
    // at the middle when what was asked for goes in the right half.
    const asked_place asked = derived.panel.asked;
    const int beside = (derived.panel.matrices ? 1 : 0) + (derived.panel.legend ? 1 : 0);
    const int column_end = asked == asked_place::aside || asked == asked_place::aside_brief
                               ? model.window.width / 2
                               : model.window.width - side_column_width() * beside;
    for (const text_run& r : derived.runs) {
        runs += r.text;
        EXPECT_LE(r.x + r.width, r.x < column_end ? column_end : model.window.width) << r.text;
        EXPECT_TRUE(r.y - line / 4 >= 0 && r.y + line <= panel_height()) << r.text << " at " << r.y;
    }
    EXPECT_EQ(without_spaces(runs), without_spaces(lines));
    // GL draws no character whose place is outside the window: as many in
    // the calls column as the runs have.
    const int sides = (derived.panel.matrices ? 1 : 0) + (derived.panel.legend ? 1 : 0);
    const int calls_right = model.window.width - side_column_width() * sides;
    std::size_t drawn = 0;
    for (const glyph_box& g : characters(feedback_items(draw_panel))) {
        drawn += g.x0 < calls_right;
        EXPECT_TRUE(g.x0 >= 0 && g.x1 <= model.window.width && g.y0 >= row_height() && g.y1 <= model.window.height)
            << "a character at (" << g.x0 << ", " << g.y0 << ")";
    }
    EXPECT_GE(drawn, without_spaces(runs).size());
}

} // namespace

TEST_F(Panel, PanelShowsEveryLineOfTheCallsAndTheCodeAtEverySize)
{
    const struct {
        int w, h;
    } sizes[] = {{800, 300}, {800, 480}, {1600, 1000}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(testing::Message() << s.w << " x " << s.h);
        director_reshape(s.w, s.h);
        for (const char* state : {"matrices", "routine=reduced&matrices"})
            for (int v = 0; v < 9; ++v) {
                SCOPED_TRACE(testing::Message() << state << " view " << v);
                apply_text(state);
                view = v;
                place_car(1.0f);
                expect_whole_panel();
            }
        for (const char* state : {"exercise=1&matrices", "exercise=4", "camera=250,0,100,0,0,0,0,0,1&matrices",
                                  "view=3&point=-20,50,5&step=2&matrices", "view=4&point=10,10,0&swapped&matrices",
                                  "camera=250,0,100,0,0,0,0,0,1&point=0,0,0&step=1&matrices",
                                  "camera=-1234.5678,2345.6789,-3456.789,4567.891,-5678.912,6789.123,0,0,1&"
                                  "frustum=-1.2345,2.3456,-3.4567,4.5678,5.6789,6789.1234&matrices"}) {
            SCOPED_TRACE(state);
            apply_text(state);
            expect_whole_panel();
        }
    }
}

TEST_F(Panel, CodeBreaksOnlyBetweenArguments)
{
    apply_text("camera=-1234.5678,2345.6789,-3456.789,4567.891,-5678.912,6789.123,0,0,1&"
          "frustum=-1.2345,2.3456,-3.4567,4.5678,5.6789,6789.1234&matrices");
    int breaks = 0;
    for (int w = 800; w < 1000; w += 3) {
        director_reshape(w, HEIGHT);
        draw_view();
        update_derived();
        for (std::size_t i = 1; i < derived.runs.size(); ++i) {
            const text_run &r = derived.runs[i], &before = derived.runs[i - 1];
            if (r.y == before.y || before.text.empty() || r.x == derived.runs[0].x) continue;
            ++breaks;
            const std::size_t last = before.text.find_last_not_of(' ');
            EXPECT_EQ(before.text[last], ',') << "a break after \"" << before.text << "\", before \"" << r.text << "\"";
            EXPECT_TRUE(r.text.find_first_not_of("-0123456789.e") == std::string::npos) << r.text;
        }
    }
    EXPECT_GE(breaks, 1);
}

TEST_F(Panel, MatrixEntriesKeepToTheirCells)
{
    const auto width = [](const std::string& s) { return static_cast<int>(s.size()) * 7; };
    for (double v : {1e10, -2.5e123, 1e-300, -123456789.0, 7.0})
        for (int room = 7; room <= 70; ++room) {
            const std::string entry = matrix_entry(v, room, width);
            EXPECT_LE(width(entry), room) << v << " in " << room << ": " << entry;
            EXPECT_FALSE(entry.empty());
        }
    EXPECT_EQ(matrix_entry(-2.5e123, 42, width), "-2e123");
    EXPECT_EQ(matrix_entry(-3e200, 35, width), "#");
    EXPECT_EQ(matrix_entry(1e10, 28, width), "1e10");
}

// A line of your camera's code that has no place to break before it
// reaches the matrices' column (gluPerspective's field of view and aspect
// go with its name) has the column to itself: the matrices give way.
TEST_F(Panel, CodeThatCannotBreakKeepsClearOfTheMatrices)
{
    apply_text("camera=0,0,50,0,0,0,0,1,0&matrices");
    expect_whole_panel();
}

// At the smallest window the step and the point followed keep their lines
// beside the calls, rather than push the calls off the panel.
TEST_F(Panel, TheStepAndThePointKeepTheirLinesBesideTheCallsAtTheSmallestWindow)
{
    director_reshape(800, 300);
    apply_text("view=3&point=-20,50,5&step=2&matrices");
    expect_whole_panel();
    std::string runs;
    for (const text_run& r : derived.runs) runs += r.text + "\n";
    EXPECT_NE(runs.find("Step 2 of 5: draw_car()"), std::string::npos) << runs;
    EXPECT_NE(runs.find("world (-20, 50, 5)"), std::string::npos) << runs;
    EXPECT_NE(runs.find("window ("), std::string::npos) << runs;
    EXPECT_NE(runs.find("glTranslatef"), std::string::npos) << runs;
}

// The matrices are written by rows, as GL's column-major arrays read on
// paper. From 50 up the z axis towards the origin, y up, the modelview is a
// translation by -50 along z: only its z row, the third, holds the minus and
// the tens. The projection's third row holds two negative numbers, its last
// row one, -1.
TEST_F(Panel, MatricesAreWrittenByRows)
{
    director_reshape(1600, 1000);
    apply_text("camera=0,0,50,0,0,0,0,1,0&matrices");
    draw_view();
    update_derived();
    ASSERT_TRUE(derived.panel.matrices);
    const int side = side_column_width(), x0 = model.window.width - 2 * side, x1 = model.window.width - side;
    std::vector<std::pair<double, int>> rows; // each row's characters' bottom, and their number
    for (const glyph_box& g : characters(feedback_items(draw_panel))) {
        if (g.x0 < x0 || g.x0 >= x1) continue;
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.first == g.y0; });
        if (row == rows.end()) rows.push_back({g.y0, 1});
        else ++row->second;
    }
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    ASSERT_EQ(rows.size(), 10u) << "a title and four rows for each matrix";
    const auto count = [&](int matrix, int row) { return rows[matrix * 5 + 1 + row].second; };
    EXPECT_GT(count(0, 2), count(0, 0));
    EXPECT_EQ(count(0, 0), count(0, 1));
    EXPECT_EQ(count(0, 0), count(0, 3));
    EXPECT_GT(count(1, 2), count(1, 3));
    EXPECT_GT(count(1, 3), count(1, 0));
}
