// The panel's layout is kept from frame to frame while nothing it is made
// from changes, and made again when anything does: each case changes one
// thing the layout shows and finds it in the panel's runs on the next frame.
#include <GL/glut.h>

#include <string>
#include <vector>

#include "core/state.h"
#include "director/director_fixture.h"
#include "director/app/window.h"
#include "director/camera/your_camera.h"
#include "director/frame/derived.h"
#include "director/frame/frame.h"
#include "director/input/input.h"
#include "director/model/camera_edits.h"
#include "director/platform/platform.h"

namespace {

bool has_run(const std::string& text, run_look look)
{
    for (const text_run& r : derived.runs)
        if (r.text == text && r.look == look) return true;
    return false;
}

bool has_run(const std::string& text)
{
    for (const text_run& r : derived.runs)
        if (r.text.find(text) != std::string::npos) return true;
    return false;
}

void frame()
{
    draw_view();
    update_derived();
}

} // namespace

TEST_F(Panel, TheLayoutIsMadeAgainWhenAnythingItShowsChanges)
{
    const struct {
        const char* what;
        const char* state;
        void (*change)();
        bool (*shows)();
    } cases[] = {
        {"your camera's argument", "camera=250,0,100,0,0,0,0,0,1&angle=1&paused",
         [] {
             camera_setup c = model.yours.camera;
             c.eye[0] = 321.5;
             set_your_camera(c);
         },
         [] { return has_run("321.5"); }},
        {"the argument chosen", "camera=250,0,100,0,0,0,0,0,1&angle=1&paused",
         [] { model.yours.selected = 1; },
         [] { return has_run("0", run_look::selected) && !has_run("250", run_look::selected); }},
        {"the message", "angle=1&paused", [] { director_keyboard('l', 0, 0); },
         [] { return has_run("angle=1"); }},
        {"the window's pixel ratio", "angle=1&paused",
         [] {
             model.window.pixel_ratio = 2.0f;
             director_reshape(1600, 1000);
         },
         [] { return derived.panel.font != GLUT_BITMAP_HELVETICA_18; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        director_reshape(1600, 1000);
        model.window.pixel_ratio = 1.0f;
        ASSERT_TRUE(apply_text(c.state));
        frame();
        frame();
        ASSERT_FALSE(c.shows()) << "before the change";
        output_of(c.change);
        frame();
        EXPECT_TRUE(c.shows());
    }
    model.window.pixel_ratio = 1.0f;
}

// A frame whose text is the same as the last is laid out as the last was:
// the kept layout is the frame's, whatever was left in the frame's values.
TEST_F(Panel, AFrameLikeTheLastHasTheLastLayout)
{
    ASSERT_TRUE(apply_text("camera=250,0,100,0,0,0,0,0,1&angle=1&paused"));
    frame();
    const std::vector<text_run> laid = derived.runs;
    ASSERT_FALSE(laid.empty());
    derived.runs.clear();
    derived.numbers.clear();
    frame();
    ASSERT_EQ(derived.runs.size(), laid.size());
    for (std::size_t i = 0; i < laid.size(); ++i) {
        EXPECT_EQ(derived.runs[i].text, laid[i].text);
        EXPECT_EQ(derived.runs[i].x, laid[i].x);
        EXPECT_EQ(derived.runs[i].y, laid[i].y);
    }
    EXPECT_FALSE(derived.numbers.empty());
}
