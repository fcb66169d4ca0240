// The message line: every line the director prints is shown in the panel
// too, whole, broken only where a line may break, until the next message.
#include <GL/glut.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "core/state.h"
#include "director/director_fixture.h"
#include "director/exercises/exercise_mode.h"
#include "director/frame/frame.h"
#include "director/input/input.h"
#include "director/model/camera_edits.h"
#include "director/platform/platform.h"

namespace {

std::vector<std::string> lines_of(const std::string& output)
{
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<unsigned char> panel_pixels()
{
    const std::vector<unsigned char> all = frame_pixels();
    const std::size_t from = static_cast<std::size_t>(row_height()) * model.window.width * 3;
    return std::vector<unsigned char>(all.begin() + static_cast<long>(from), all.end());
}

// The message's rows are the printed lines, each whole: read from the
// start, a row is the rest of its line up to a break, where a space comes
// next (and goes) or the row ends in & or , (which stay); a row after the
// first of a line is indented.
void expect_rows_are(const std::vector<std::string>& printed)
{
    const std::vector<std::string>& rows = derived.panel.message;
    std::size_t row = 0;
    for (const std::string& line : printed) {
        std::size_t at = 0;
        bool first = true;
        while (at < line.size()) {
            ASSERT_LT(row, rows.size()) << "no row for the rest of \"" << line.substr(at) << "\"";
            std::string r = rows[row++];
            if (!first) {
                ASSERT_EQ(r.compare(0, 6, "      "), 0) << r;
                r.erase(0, 6);
            }
            first = false;
            ASSERT_EQ(line.compare(at, r.size(), r), 0) << "row \"" << r << "\" of \"" << line << "\"";
            at += r.size();
            if (at == line.size()) break;
            const char after = line[at], last = line[at - 1];
            EXPECT_TRUE(after == ' ' || last == '&' || last == ',') << "a break inside a word: \"" << r << "\"";
            while (at < line.size() && line[at] == ' ') ++at;
        }
    }
    EXPECT_EQ(row, rows.size());
    // GL draws a character for each of the rows' but the spaces, in the
    // foot's last rows.
    const int line = derived.panel.line, bottom = row_height() + derived.panel.foot.bottom;
    std::size_t wanted = 0, drawn = 0;
    for (const std::string& r : rows) wanted += r.size() - std::count(r.begin(), r.end(), ' ');
    for (const glyph_box& g : characters(feedback_items(draw_panel)))
        drawn += g.y0 >= bottom - line / 4 - 1 && g.y0 <= bottom + static_cast<int>(rows.size() - 1) * line + 1;
    EXPECT_EQ(drawn, wanted) << "the characters drawn in the message's rows";
    // Each row lies inside the window, drawn as a run of its own.
    for (const std::string& r : rows) {
        bool drawn = false;
        for (const text_run& run : derived.runs)
            if (run.text == r) {
                drawn = true;
                EXPECT_LE(run.x + run.width, model.window.width) << r;
            }
        EXPECT_TRUE(drawn) << r;
    }
}

const char* const LONG_HINT =
    "Start from the distant view and think of what the picture must hold: the house's front wall from corner to "
    "corner, the road before it, and the sky above the roof. The wall is twenty units wide; at a distance d the "
    "picture is 2 d tan(25 degrees) high and four thirds of that wide, so the wall fills a third of the width where "
    "d is about 40. Then turn the camera on the spot until the wall stands square in the middle.";

} // namespace

// After each key the window changes, and its message line says what was
// printed, whole: a hint, the state text, the shot entry, a refusal and a
// notice.
TEST_F(Panel, WhatTheProgramSaysIsShownWholeInTheWindow)
{
    const struct {
        const char* what;
        void (*set)();
        void (*act)();
    } cases[] = {
        {"a hint", [] { start_exercise(1); }, [] { director_keyboard('h', 0, 0); }},
        {"a hint longer than the page's console cut",
         [] {
             std::string error;
             ASSERT_TRUE(load_exercises(std::string("[{\"title\": \"Long\", \"task\": \"Find it.\", \"target\": "
                                                    "\"camera=250,0,100,0,0,0,0,0,1\", \"hint\": \"") +
                                            LONG_HINT + "\"}]",
                                        error))
                 << error;
             start_exercise(0);
         },
         [] { director_keyboard('h', 0, 0); }},
        {"hints outside the exercises", [] {}, [] { director_keyboard('h', 0, 0); }},
        {"the state text",
         [] { apply_text("camera=250.123456,-1.5,100,0.25,2,-3,0,0,1&frustum=-1.5,1.5,-1,1,2,500&point=1,2,3&step=2"); },
         [] { director_keyboard('l', 0, 0); }},
        {"the shot entry", [] { apply_text("camera=250,0,100,0,0,0,0,0,1&fog=0.02"); },
         [] { director_keyboard('x', 0, 0); }},
        {"a refusal", [] { apply_text("camera=250,0,100,0,0,0,0,0,1"); },
         [] {
             model.yours.selected = 9; // fovy
             for (char key : std::string("=0\r")) director_keyboard(static_cast<unsigned char>(key), 0, 0);
         }},
        {"a notice", [] {}, [] { director_keyboard('m', 0, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        output_of(c.set);
        draw_director_frame();
        const std::vector<unsigned char> before = panel_pixels();
        const std::vector<std::string> printed = lines_of(output_of(c.act));
        ASSERT_FALSE(printed.empty());
        draw_director_frame();
        EXPECT_TRUE(panel_pixels() != before) << "the window did not change";
        expect_rows_are(printed);
    }
}

TEST_F(Panel, TheMessageStaysUntilTheNext)
{
    for (int size : {0, 1})
        for (int frames = 1; frames <= 2; ++frames) {
            SCOPED_TRACE(testing::Message() << (size ? "1600 x 1000" : "800 x 480") << ", " << frames << " frames");
            SetUp();
            if (size) director_reshape(1600, 1000);
            output_of([] { director_keyboard('l', 0, 0); });
            const std::string state = "State: " + write_state();
            for (int k = 0; k < frames; ++k) draw_director_frame();
            expect_rows_are({state});
            // The refusal: no hint outside the exercises. Two lines printed
            // between two frames are one message.
            const std::vector<std::string> printed =
                lines_of(output_of([] { director_keyboard('h', 0, 0);
                    director_keyboard('m', 0, 0); }));
            ASSERT_EQ(printed.size(), 2u);
            for (int k = 0; k < frames; ++k) draw_director_frame();
            expect_rows_are(printed);
        }
}
