// Typing a value for your camera's selected argument, and the steps of the
// keys, which land on whole numbers of steps.
#include <cstdio>
#include <cstdlib>

#include "core/state.h"
#include "director/director_fixture.h"
#include "director/panel/panel_text.h"
#include "director/input/typed_number.h"
#include "director/frame/frame.h"
#include "director/input/input.h"
#include "director/model/camera_edits.h"

namespace {

std::string keys(const std::string& pressed)
{
    return output_of([&] {
        for (char key : pressed) director_keyboard(static_cast<unsigned char>(key), 0, 0);
    });
}

camera_setup distant()
{
    camera_setup c{{250, 0, 100}, {0, 0, 0}, {0, 0, 1}, projection_kind::perspective, 50, 0, 0, 0, 0, 1, 500};
    return c;
}

} // namespace

TEST_F(Input, ATypedValueSetsTheSelectedArgumentSignAndAll)
{
    ASSERT_FALSE(model.yours.on);
    keys("=");
    EXPECT_TRUE(model.yours.on) << "from a view, the value typed is your camera's, and the view shows it";
    keys("\b");
    set_your_camera(distant());
    model.yours.selected = 2;
    EXPECT_EQ(keys("="), "Type a value for eye z (now 100): Enter sets it, Backspace deletes.\n");
    EXPECT_EQ(keys("-4"), "eye z = -_\neye z = -4_\n");
    draw_director_frame();
    const std::vector<std::string> lines = texts(derived.text);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Typing eye z = -4_ : Enter sets it, Backspace deletes"), lines.end());
    EXPECT_EQ(keys("0.5e1\r"), "eye z = -40_\neye z = -40._\neye z = -40.5_\neye z = -40.5e_\neye z = -40.5e1_\n"
                               "eye z = -405\n");
    EXPECT_EQ(model.yours.camera.eye[2], -405.0);
    EXPECT_FALSE(model.yours.typing);
    EXPECT_EQ(keys("=84.1471\r"), "Type a value for eye z (now -405): Enter sets it, Backspace deletes.\n"
                                  "eye z = 8_\neye z = 84_\neye z = 84._\neye z = 84.1_\neye z = 84.14_\n"
                                  "eye z = 84.147_\neye z = 84.1471_\neye z = 84.1471\n");
    EXPECT_EQ(model.yours.camera.eye[2], 84.1471);
    EXPECT_EQ(keys("=+1E+2\r"), "Type a value for eye z (now 84.1471): Enter sets it, Backspace deletes.\n"
                                 "eye z = +_\neye z = +1_\neye z = +1E_\neye z = +1E+_\neye z = +1E+2_\neye z = 100\n");
    EXPECT_EQ(model.yours.camera.eye[2], 100.0) << "a '+' and a capital E are a number's too";
}

// While typing, the fog's '-', the projection's 't' and the argument keys
// type or do nothing; Escape alone is left to the program.
TEST_F(Input, WhileTypingKeysGoToTheNumber)
{
    set_your_camera(distant());
    model.yours.selected = 10;
    const float fog = fog_density;
    keys("=-t[;");
    EXPECT_EQ(fog_density, fog);
    EXPECT_EQ(model.yours.camera.kind, projection_kind::perspective);
    EXPECT_EQ(model.yours.selected, 10);
    EXPECT_EQ(model.yours.typed, "-");
    EXPECT_EQ(keys("x"), "Typing a value for near: digits, '.', '-' and 'e'; Enter sets it, Backspace deletes.\n");
    EXPECT_EQ(model.yours.camera.near_plane, 1.0);
}

TEST_F(Input, WhatIsNotANumberIsRefusedAndBackspaceTakesBackAndStops)
{
    set_your_camera(distant());
    model.yours.selected = 0;
    keys("=4-2");
    EXPECT_EQ(keys("\r"), "\"4-2\" is not a number: type one such as 40, -2.5 or 3e-2, or Backspace.\n");
    EXPECT_TRUE(model.yours.typing);
    EXPECT_EQ(model.yours.camera.eye[0], 250.0);
    EXPECT_EQ(keys("\b\x7f"), "eye x = 4-_\neye x = 4_\n") << "Delete takes back as Backspace does";
    EXPECT_EQ(keys("\x7f\b"), "eye x = _\nTyping stopped: eye x stays 250.\n");
    EXPECT_FALSE(model.yours.typing);
    keys("=\r");
    EXPECT_TRUE(model.yours.typing) << "nothing typed is no number";
    keys("7\r");
    EXPECT_EQ(model.yours.camera.eye[0], 7.0);
}

// From 0.62 a step of 5 goes to 5 or 0, and ten steps to 50 or -45; on a
// whole number of steps a key goes one step, or ten.
TEST_F(Input, StepsLandOnWholeNumbersOfSteps)
{
    camera_setup c = distant();
    c.kind = projection_kind::ortho;
    c.left = 0.62;
    c.right = 100;
    c.bottom = -75;
    c.top = 75;
    set_your_camera(c);
    model.yours.selected = 9;
    EXPECT_EQ(keys("'"), "left = 5\n");
    set_argument(9, 0.62);
    EXPECT_EQ(keys(";"), "left = 0\n");
    set_argument(9, 0.62);
    EXPECT_EQ(keys("\""), "left = 50\n");
    set_argument(9, 0.62);
    EXPECT_EQ(keys(":"), "left = -45\n");
    EXPECT_EQ(keys(":"), "left = -95\n");
    model.yours.selected = 13; // near, by 0.1
    EXPECT_EQ(keys("\"\";"), "near = 2\nnear = 3\nnear = 2.9\n");
    model.yours.selected = 14; // far, by 10
    EXPECT_EQ(keys(":"), "far = 400\n");
}

// A point typed as x, y, z is followed exactly as typed; what the state
// text would refuse is refused with its words, and typing goes on.
TEST_F(Input, ATypedPointIsFollowedAndWhatCannotBeReadIsRefused)
{
    EXPECT_EQ(keys("P"), "Type a point to follow as x, y, z: Enter follows it, Backspace deletes.\n");
    keys("12.5, -3,");
    draw_director_frame();
    const std::vector<std::string> lines = texts(derived.text);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Typing point = 12.5, -3,_ : x, y, z in the world; Enter follows it"),
              lines.end());
    EXPECT_EQ(keys("1e-1\r").substr(0), "point = 12.5, -3,1_\npoint = 12.5, -3,1e_\npoint = 12.5, -3,1e-_\n"
                                       "point = 12.5, -3,1e-1_\nFollowing (12.5, -3, 0.1).\n");
    EXPECT_TRUE(model.point.on);
    EXPECT_EQ(model.point.at.x, 12.5);
    EXPECT_EQ(model.point.at.y, -3.0);
    EXPECT_EQ(model.point.at.z, 0.1);
    EXPECT_FALSE(model.point_typing.on);

    keys("P4,5");
    const std::string refused = keys("\r");
    EXPECT_NE(refused.find("point"), std::string::npos) << refused;
    EXPECT_NE(refused.find("3 numbers"), std::string::npos) << refused;
    EXPECT_TRUE(model.point_typing.on);
    EXPECT_EQ(model.point.at.x, 12.5);
    EXPECT_EQ(keys("\b\x7f\b"), "point = 4,_\npoint = 4_\npoint = _\n");
    EXPECT_EQ(keys("\x7f"), "Typing stopped: the point stays.\n");
    EXPECT_FALSE(model.point_typing.on);
    EXPECT_EQ(model.point.at.x, 12.5);

    EXPECT_EQ(keys("P+1, 2E1, -3e+0\r").substr(72), "point = +_\n"
                                                    "point = +1_\npoint = +1,_\npoint = +1, _\npoint = +1, 2_\n"
                                                    "point = +1, 2E_\npoint = +1, 2E1_\npoint = +1, 2E1,_\n"
                                                    "point = +1, 2E1, _\npoint = +1, 2E1, -_\npoint = +1, 2E1, -3_\n"
                                                    "point = +1, 2E1, -3e_\npoint = +1, 2E1, -3e+_\n"
                                                    "point = +1, 2E1, -3e+0_\nFollowing (1, 20, -3).\n");
}

// While a point is typed, the director's and the program's keys do nothing;
// while a value is typed, P does not start a point.
TEST_F(Input, WhileTypingAPointKeysGoToIt)
{
    keys("P");
    const float fog = fog_density;
    EXPECT_EQ(keys("p"), "Typing a point: digits, '.', '-', 'e' and commas; Enter follows it, Backspace deletes.\n");
    keys("X=-");
    EXPECT_FALSE(model.paused);
    EXPECT_FALSE(model.yours.typing);
    EXPECT_EQ(fog_density, fog);
    EXPECT_EQ(model.point_typing.text, "-");
    keys("\b\b");
    set_your_camera(distant());
    keys("=P");
    EXPECT_TRUE(model.yours.typing);
    EXPECT_FALSE(model.point_typing.on);
}

// The page leaves to the browser the keys the program does not take: while
// a value or a point is typed, every key but Escape is typing's; otherwise
// typing takes only the keys that start it.
TEST_F(Input, TypingTakesEveryKeyButEscapeWhileItLasts)
{
    const struct {
        unsigned char key;
        bool before, typing;
    } cases[] = {{TYPE_VALUE_KEY, true, true}, {TYPE_POINT_KEY, true, true}, {'7', false, true}, {'p', false, true},
                 {'x', false, true},          {TYPED_ENTER, false, true},   {TYPED_BACKSPACE, false, true},
                 {TYPED_DELETE, false, true}, {TYPED_ESCAPE, false, false}};
    for (const char* start : {"=", "P"}) {
        SetUp();
        for (const auto& c : cases) EXPECT_EQ(typing_uses(c.key), c.before) << int(c.key);
        keys(start);
        for (const auto& c : cases) EXPECT_EQ(typing_uses(c.key), c.typing) << start << " " << int(c.key);
    }
}

// Escape while a value or a point is typed stops the typing, what was typed
// dropped, as Backspace on nothing does, and the keys do what they do
// again; it never ends the program (which is watched first in a process of
// its own, since an end here would end the tests as if they had passed).
TEST_F(Director, EscapeWhileTypingStopsTheTypingAndNeverEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* typed;
        const char* said;
    } cases[] = {{"=42", "Typing stopped: eye x stays 250.\n"},
                 {"=", "Typing stopped: eye x stays 250.\n"},
                 {"P1, 2", "Typing stopped: the point stays.\n"},
                 {"P", "Typing stopped: the point stays.\n"}};
    for (const auto& c : cases) {
        SetUp();
        keys(c.typed);
        ASSERT_EXIT(
            {
                std::fputs(keys("\x1b").c_str(), stderr);
                std::exit(model.yours.typing || model.point_typing.on ? 4 : 3);
            },
            testing::ExitedWithCode(3), c.said)
            << c.typed;
        EXPECT_EQ(keys("\x1b"), c.said) << c.typed;
        EXPECT_FALSE(model.yours.typing);
        EXPECT_FALSE(model.point_typing.on);
        EXPECT_EQ(model.yours.camera.eye[0], 250.0);
        EXPECT_FALSE(model.point.on);
        EXPECT_EQ(keys("p"), "Car paused: press 's' to step it by one tick, 'p' to drive on.\n") << c.typed;
    }
    // Typed again, the text starts afresh.
    SetUp();
    keys("=9\x1b");
    EXPECT_EQ(keys("=5\r"), "Type a value for eye x (now 250): Enter sets it, Backspace deletes.\n"
                            "eye x = 5_\neye x = 5\n");
    EXPECT_EQ(model.yours.camera.eye[0], 5.0);
}
