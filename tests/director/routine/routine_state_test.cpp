// The state text carries your routine: any text, quotes, ends of lines,
// marks that end a field or an address and comments in any script among
// them, written and read back to the same bytes; a text that cannot run
// too, and with it the one that could, since the view keeps it. An escape
// that is not two hexadecimal digits is refused.
#include <string>

#include "core/state.h"
#include "director/director_fixture.h"
#include "director/model/routine_edits.h"
#include "director/routine/view_routines.h"
#include "director/state/state_text.h"

namespace {

std::string field_of(const std::string& state, const std::string& name)
{
    const std::size_t at = state.find(name + "=");
    if (at == std::string::npos) return "";
    const std::size_t end = state.find('&', at);
    return state.substr(at + name.size() + 1, end == std::string::npos ? std::string::npos : end - at - name.size() - 1);
}

} // namespace

TEST_F(Routine, TheStateTextCarriesAnyRoutineTextToTheSameBytes)
{
    const std::string texts[] = {
        std::string(view_routine_text(4, false)) +
            "/* \"quoted\", 'single', a & b = c, 100% #1 + 2 ; tab\there */\n"
            "// Ça tourne — 回る — κάμερα\r\n",
        "glFoo(\"not a routine\"); % %% %4 %zz & = # + ?",
        std::string("\0\x01\x7f\xff\xc3(", 6),
        "",
    };
    for (const std::string& text : texts) {
        SetUp();
        set_routine_text(text, "routine");
        view = 6;
        const std::string written = write_state();
        const std::string field = field_of(written, "routine_text");
        EXPECT_EQ(field.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.~()*,;/%"),
                  std::string::npos)
            << field;
        SetUp();
        ASSERT_TRUE(apply_text(written)) << written;
        EXPECT_TRUE(model.routine.on);
        EXPECT_EQ(model.routine.text, text);
        EXPECT_EQ(view, 6);
        EXPECT_EQ(write_state(), written);
    }
}

TEST_F(Routine, TheStateTextWritesTheRoutineAsPercentEscapes)
{
    set_routine_text("a b;\n%/é", "routine");
    EXPECT_EQ(field_of(write_state(), "routine_text"), "a%20b;%0A%25/%C3%A9");
    model.routine.on = false;
    EXPECT_EQ(write_state().find("routine_text"), std::string::npos) << "off, no routine in the state";
    ASSERT_TRUE(apply_text("routine_text=draw_car%28%29%3b"));
    EXPECT_EQ(model.routine.text, "draw_car();");
    EXPECT_EQ(model.routine.problem.rfind("the state's routine:1:1: draw_car() draws in the modelview the last frame left", 0), 0u)
        << model.routine.problem;
}

TEST_F(Routine, AnEscapeThatIsNotTwoHexadecimalDigitsIsRefused)
{
    for (const char* value : {"%", "%4", "ab%4", "%G0", "%0g", "%%41"}) {
        director_state s = current_state();
        std::string error;
        EXPECT_FALSE(read_state(std::string("routine_text=") + value, s, error)) << value;
        EXPECT_EQ(error, std::string("State text: \"routine_text\" takes a routine's text, each % of it followed by two "
                                     "hexadecimal digits, not \"") + value + "\".");
    }
    director_state s = current_state();
    std::string error;
    EXPECT_TRUE(read_state("routine_text=%4a%4A%00", s, error)) << error;
    EXPECT_EQ(s.routine_text, std::string("JJ\0", 3));
}

// The view drawn from the state's routine is the routine's: a link gives the
// picture it was made from.
TEST_F(Routine, ALinkGivesThePictureOfItsRoutine)
{
    ASSERT_TRUE(apply_text("angle=2"));
    take_view_routine(7, false);
    const std::string written = write_state();
    const std::vector<unsigned char> picture = view_pixels();
    SetUp();
    ASSERT_TRUE(apply_text(written));
    EXPECT_TRUE(view_pixels() == picture);
}
