// The quadrics the scene hands to GLU, with their arguments exactly as GLU
// receives them. GLU cuts its quadrics in single precision, so no picture can
// tell a float argument from the double nearest it; yet the calls are part of
// the programs' GL call stream, which stays exactly as it is. This program's
// link wraps gluCylinder and gluDisk (tests/CMakeLists.txt): each call from
// the scene's object files is noted here on its way to GLU.
#include <GL/glu.h>

#include <vector>

#include "render/scene.h"
#include "support/gl_window.h"

namespace {

struct quadric_call {
    bool cylinder;
    double a, b, c; // cylinder: base, top, height; disc: inner, outer, 0
    int slices, rings;
};

std::vector<quadric_call> noted;

std::vector<quadric_call> calls_of(void (*draw)())
{
    noted.clear();
    draw();
    return noted;
}

} // namespace

extern "C" {

void __real_gluCylinder(GLUquadric*, GLdouble, GLdouble, GLdouble, GLint, GLint);
void __real_gluDisk(GLUquadric*, GLdouble, GLdouble, GLint, GLint);

void __wrap_gluCylinder(GLUquadric* q, GLdouble base, GLdouble top, GLdouble height, GLint slices, GLint stacks)
{
    noted.push_back({true, base, top, height, slices, stacks});
    __real_gluCylinder(q, base, top, height, slices, stacks);
}

void __wrap_gluDisk(GLUquadric* q, GLdouble inner, GLdouble outer, GLint slices, GLint loops)
{
    noted.push_back({false, inner, outer, 0.0, slices, loops});
    __real_gluDisk(q, inner, outer, slices, loops);
}

} // extern "C"

// The car: its cone and two caps, the rear axle and wheels, the front axle,
// whose radius the program gives as the float 0.3f, and wheels; the
// scenery: the grass disc and the road ring. The full drawings cut the cone
// into 12 stacks and the discs into 5 loops, the outlines into 1.
TEST(QuadricCalls, TheSceneHandsGluItsDimensionsExactly)
{
    const double front_axle = static_cast<double>(0.3f);
    auto car = [&](int stacks, int loops) {
        return std::vector<quadric_call>{
            {true, 2.0, 1.0, 12.0, 10, stacks},  {false, 0.0, 2.0, 0.0, 25, loops},
            {false, 0.0, 1.0, 0.0, 20, loops},   {true, 0.5, 0.5, 6.0, 10, 1},
            {false, 0.0, 2.0, 0.0, 25, loops},   {false, 0.0, 2.0, 0.0, 25, loops},
            {true, front_axle, front_axle, 4.0, 10, 1}, {false, 0.0, 1.0, 0.0, 20, loops},
            {false, 0.0, 1.0, 0.0, 20, loops}};
    };
    auto scenery = [](int loops) {
        return std::vector<quadric_call>{{false, 0.0, 90.0, 0.0, 50, loops}, {false, 90.0, 110.0, 0.0, 50, loops}};
    };
    const struct {
        const char* name;
        void (*draw)();
        std::vector<quadric_call> calls;
    } cases[] = {
        {"draw_car", draw_car, car(12, 5)},
        {"draw_car_outline", draw_car_outline, car(1, 1)},
        {"draw_scenery", draw_scenery, scenery(5)},
        {"draw_scenery_outline", draw_scenery_outline, scenery(1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<quadric_call> got = calls_of(c.draw);
        ASSERT_EQ(got.size(), c.calls.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "call " << i);
            EXPECT_EQ(got[i].cylinder, c.calls[i].cylinder);
            EXPECT_EQ(got[i].a, c.calls[i].a);
            EXPECT_EQ(got[i].b, c.calls[i].b);
            EXPECT_EQ(got[i].c, c.calls[i].c);
            EXPECT_EQ(got[i].slices, c.calls[i].slices);
            EXPECT_EQ(got[i].rings, c.calls[i].rings);
        }
    }
}
