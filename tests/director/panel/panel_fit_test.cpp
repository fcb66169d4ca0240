// The panel never loses what matters: at any window from 800 x 300 up every
// line of the calls and of your camera's code is shown, and every other part
// whole or not at all; code breaks only between arguments, and a matrix cell
// holds six significant digits.
#include <GL/glut.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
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


const panel_span& span_of(panel_part part)
{
    return derived.panel.spans[static_cast<int>(part)];
}

bool shown(panel_part part)
{
    const panel_span& s = span_of(part);
    return s.x1 > s.x0;
}

bool asked_line(const panel_line& l, int group)
{
    if (l.code_line != group) return false;
    if (l.kind == line_kind::asked) return true;
    return l.kind == line_kind::detail && derived.panel.asked != asked_place::aside_brief;
}

// What each part shown must hold, whole: the lines of the text that are
// its, the matrices' titles and cells, the legend's labels.
std::string expected_text(panel_part part)
{
    std::string out;
    for (const panel_line& l : derived.text) {
        const bool asked = l.kind == line_kind::asked || l.kind == line_kind::detail;
        if ((part == panel_part::calls && !asked && l.kind != line_kind::matrix) ||
            (part == panel_part::asked && asked_line(l, 0)) || (part == panel_part::trace && asked_line(l, TRACE_LINE)))
            if (l.text != SINGLE_PRECISION_NOTE) out += l.text;
    }
    if (part == panel_part::matrices) {
        const captured_frame& f = derived.captured;
        for (const matrix* m : {&f.scenery_modelview, &f.projection}) {
            out += m == &f.scenery_modelview ? "Modelview, world to eye:" : "Projection:";
            for (int row = 0; row < 4; ++row)
                for (int col = 0; col < 4; ++col) out += matrix_cell((*m)[col * 4 + row]);
        }
    }
    if (part == panel_part::legend) {
        std::string unlabelled;
        for (const std::string& t : derived.unlabelled) unlabelled += (unlabelled.empty() ? "" : ", ") + t;
        if (!unlabelled.empty()) out += "No room to label " + unlabelled;
        for (const legend_entry& e : derived.legend) out += e.label;
    }
    return without_spaces(out);
}

bool inside(const text_run& r, const panel_span& s)
{
    return r.x >= s.x0 && r.x < s.x1 && r.y <= s.top && r.y >= s.bottom;
}

// Every part the arrangement shows holds all of its text, each run inside
// the part's column and rows; the foot below them holds the note on single
// precision and the message, and the line of what had no room is where the
// arrangement says; every character the panel draws lies inside it.
void expect_whole_panel()
{
    draw_view();
    update_derived();
    const int line = derived.panel.line;
    std::string parts[PANEL_PARTS], foot, named;
    for (const text_run& r : derived.runs) {
        EXPECT_TRUE(r.y - line / 4 >= 0 && r.y + line <= panel_height()) << r.text << " at " << r.y;
        int owners = 0;
        for (int k = 0; k < PANEL_PARTS; ++k) {
            const panel_span& s = derived.panel.spans[k];
            if (!inside(r, s)) continue;
            ++owners;
            parts[k] += r.text;
            EXPECT_LE(r.x + r.width, s.x1 == model.window.width ? s.x1 : s.x1 - 3) << r.text;
        }
        if (inside(r, derived.panel.named)) {
            ++owners;
            named += r.text;
        } else if (inside(r, derived.panel.foot)) {
            ++owners;
            foot += r.text;
        }
        EXPECT_EQ(owners, 1) << r.text << " at " << r.x << ", " << r.y;
    }
    for (int k = 0; k < PANEL_PARTS; ++k) {
        const panel_part part = static_cast<panel_part>(k);
        if (shown(part)) {
            EXPECT_EQ(without_spaces(parts[k]), expected_text(part)) << "part " << k;
        }
    }
    EXPECT_TRUE(shown(panel_part::calls));
    // The note on single precision, where the panel shows numbers to check.
    const bool numbers = shown(panel_part::asked) || shown(panel_part::trace) || shown(panel_part::matrices);
    std::string said;
    for (const panel_line& l : derived.text)
        if (numbers && l.text == SINGLE_PRECISION_NOTE) said += l.text;
    for (const std::string& l : model.said.lines) said += l;
    EXPECT_EQ(without_spaces(foot), without_spaces(said));
    EXPECT_EQ(without_spaces(named), without_spaces(derived.panel.gave_way));
    // GL draws no character whose place is outside the panel, and draws one
    // for each that the runs hold.
    std::size_t drawn = 0;
    for (const glyph_box& g : characters(feedback_items(draw_panel))) {
        ++drawn;
        EXPECT_TRUE(g.x0 >= 0 && g.x1 <= model.window.width && g.y0 >= row_height() && g.y1 <= model.window.height)
            << "a character at (" << g.x0 << ", " << g.y0 << ")";
    }
    std::string runs;
    for (const text_run& r : derived.runs) runs += r.text;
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
            if (!inside(r, span_of(panel_part::calls)) || !inside(before, span_of(panel_part::calls))) continue;
            if (r.y == before.y || before.text.empty() || r.x == derived.runs[0].x) continue;
            ++breaks;
            const std::size_t last = before.text.find_last_not_of(' ');
            EXPECT_EQ(before.text[last], ',') << "a break after \"" << before.text << "\", before \"" << r.text << "\"";
            EXPECT_TRUE(r.text.find_first_not_of("-0123456789.e") == std::string::npos) << r.text;
        }
    }
    EXPECT_GE(breaks, 1);
}

// A cell gives six significant digits however large or small the number,
// never fewer to fit a column: the column is made as wide as its widest cell.
TEST_F(Panel, MatrixCellsGiveSixSignificantDigits)
{
    const struct {
        double v;
        const char* cell;
    } cases[] = {{1e10, "1e+10"}, {-2.5e123, "-2.5e+123"}, {2.0 / 300.0, "0.00666667"}, {-269.258, "-269.258"},
                 {-123456789.0, "-1.23457e+08"}, {7.0, "7"}, {1e-300, "0"}, {-1e-300, "0"}, {1.5e-45, "1.5e-45"}};
    for (const auto& c : cases) EXPECT_EQ(matrix_cell(c.v), c.cell) << c.v;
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
// the tens. The projection's third row holds two negative numbers and its
// last row one, -1, among zeros. (The panel's foot, across the window, says that GL computes
// in single precision.)
TEST_F(Panel, MatricesAreWrittenByRows)
{
    director_reshape(1600, 1000);
    apply_text("camera=0,0,50,0,0,0,0,1,0&matrices");
    draw_view();
    update_derived();
    ASSERT_TRUE(derived.panel.matrices);
    const int x0 = span_of(panel_part::matrices).x0, x1 = span_of(panel_part::matrices).x1;
    std::vector<std::pair<double, int>> rows; // each row's characters' bottom, and their number
    const int foot = row_height() + derived.panel.foot.top + 2;
    for (const glyph_box& g : characters(feedback_items(draw_panel))) {
        if (g.x0 < x0 || g.x0 >= x1 || g.y0 <= foot) continue;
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
    // Zeros are written 0: the last row, 0 0 -1 0, is the shortest.
    EXPECT_GT(count(1, 2), count(1, 0));
    EXPECT_GT(count(1, 0), count(1, 3));
}

// What the panel shows while a point is followed, while stepping, with the
// matrices, and the legend, at the smallest window, the default one and a
// large one: each part shown whole, or named with its key in the line of
// what had no room. 1600 x 1000 holds all of them in the large font.
TEST_F(Panel, EachPartIsShownWholeOrNamedWithItsKey)
{
    const char* const NAMES[PANEL_PARTS] = {"", "the step (key G)", "the matrices (key m)", "the legend",
                                            "the point's trace (key X)"};
    const struct {
        int w, h;
        const char* state;
        bool step, trace, matrices, legend; // shown
        int line;
    } cases[] = {
        {1600, 1000, "view=3&point=-20,50,5", false, true, false, true, 22},
        {1600, 1000, "view=3&step=2", true, false, false, true, 22},
        {1600, 1000, "view=3&matrices", false, false, true, true, 22},
        {1600, 1000, "view=3&point=-20,50,5&step=2&matrices", true, true, true, true, 22},
        {1600, 1000, "view=0&point=0,0,0&step=3&matrices", true, true, true, true, 22},
        {1600, 1000, "view=5&point=30,60,0&step=4&matrices", true, true, true, true, 22},
        // At 800 x 480 the legend gives way, then the text gets smaller, then
        // the matrices give way.
        {800, 480, "view=3&point=-20,50,5", false, true, false, true, 11},
        {800, 480, "view=3&step=2", true, false, false, false, 14},
        {800, 480, "view=3&matrices", false, false, true, true, 11},
        {800, 480, "view=3&point=-20,50,5&step=2&matrices", true, true, false, false, 11},
        {800, 300, "view=3&point=-20,50,5", false, true, false, false, 11},
        {800, 300, "view=3&step=2", true, false, false, false, 11},
        {800, 300, "view=3&matrices", false, false, true, false, 11},
        {800, 300, "view=3&point=-20,50,5&step=2&matrices", true, true, false, false, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " " << c.state);
        SetUp();
        director_reshape(c.w, c.h);
        ASSERT_TRUE(apply_text(std::string(c.state) + "&angle=1&paused"));
        // What the key said that showed the last of them.
        output_of([] { director_keyboard('o', 0, 0); });
        expect_whole_panel();
        const bool expected[PANEL_PARTS] = {true, c.step, c.matrices, c.legend, c.trace};
        const bool had[PANEL_PARTS] = {true, std::strstr(c.state, "step") != nullptr,
                                       std::strstr(c.state, "matrices") != nullptr, true,
                                       std::strstr(c.state, "point") != nullptr};
        for (int k = 1; k < PANEL_PARTS; ++k) {
            SCOPED_TRACE(NAMES[k]);
            EXPECT_EQ(shown(static_cast<panel_part>(k)), expected[k]);
            EXPECT_EQ(derived.panel.gave_way.find(NAMES[k]) != std::string::npos, had[k] && !expected[k])
                << derived.panel.gave_way;
        }
        EXPECT_EQ(derived.panel.line, c.line);
    }
}

namespace {

// A cell against the textbook's number, as GL holds it: within half a unit
// of the sixth significant digit, and what GL's single precision leaves over
// from numbers the size of the matrix's largest (gluLookAt's translation of
// a zero comes out some 1e-5); written to six significant digits unless
// fewer say it exactly.
void expect_cell(const std::string& cell, double textbook, double largest)
{
    const double held = static_cast<float>(textbook);
    const double v = std::strtod(cell.c_str(), nullptr);
    EXPECT_NEAR(v, held, 0.5e-5 * std::fabs(held) + 2.4e-7 * largest) << cell;
    char exact[32];
    std::snprintf(exact, sizeof exact, "%.6g", v);
    EXPECT_EQ(cell, exact);
}

double largest_of(const mat4& m)
{
    double largest = 0;
    for (double v : m) largest = std::max(largest, std::fabs(v));
    return largest;
}

} // namespace

// The matrices' cells on the panel and in the text against the textbook's
// matrices: gluLookAt's from 250 out and 100 up, gluPerspective's and
// glOrtho's, whose 2 / 300 is 0.00666667; the distant view's -269.258 whole.
TEST_F(Panel, MatrixCellsAreTheTextbooksToSixDigits)
{
    const struct {
        const char* state;
        mat4 modelview, projection;
    } cases[] = {
        {"view=0&angle=1&paused&matrices", look_at({250, 0, 100}, {0, 0, 0}, {0, 0, 1}),
         perspective(50, 400.0 / 300.0, 1, 500)},
        {"camera=120,-80,40,0,20,0,0,0,1&ortho=-150,150,-100,100,1,500&angle=1&paused&matrices",
         look_at({120, -80, 40}, {0, 20, 0}, {0, 0, 1}), ortho(-150, 150, -100, 100, 1, 500)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        SetUp();
        director_reshape(1600, 1000);
        ASSERT_TRUE(apply_text(c.state));
        draw_view();
        update_derived();
        ASSERT_TRUE(derived.panel.matrices);
        // The panel: the cells in the matrices' column, by rows, after each title.
        std::vector<std::string> cells;
        for (const text_run& r : derived.runs)
            if (inside(r, span_of(panel_part::matrices)) && r.text.find(':') == std::string::npos) cells.push_back(r.text);
        ASSERT_EQ(cells.size(), 32u);
        // The text, as the page shows it: "[ a b c d ]" rows under the titles.
        const std::vector<std::string> rows = matrix_text(derived.captured);
        ASSERT_EQ(rows.size(), 10u);
        for (int m = 0; m < 2; ++m)
            for (int row = 0; row < 4; ++row) {
                std::istringstream in(rows[m * 5 + 1 + row]);
                std::string bracket, written[4];
                in >> bracket >> written[0] >> written[1] >> written[2] >> written[3];
                for (int col = 0; col < 4; ++col) {
                    SCOPED_TRACE(testing::Message() << "matrix " << m << " row " << row << " column " << col);
                    const mat4& textbook = m == 0 ? c.modelview : c.projection;
                    expect_cell(cells[m * 16 + row * 4 + col], textbook[col * 4 + row], largest_of(textbook));
                    expect_cell(written[col], textbook[col * 4 + row], largest_of(textbook));
                }
            }
    }
}
