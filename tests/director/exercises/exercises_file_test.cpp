// Exercises files: JSON as its standard has it, each entry's fields once,
// titles of their own, a tolerance between 0 and 1 and a target that makes
// a picture and gives nothing the exercise does not use; every fault one
// line naming the entry and the field, and nothing of the file used.
#include <string>
#include <vector>

#include "director/director_fixture.h"
#include "director/exercises/exercise_mode.h"
#include "director/numbers/json_reader.h"

namespace {

// Nine numbers: eye 1,2,3, centre 0,0,0 and up 0,0,1. Eye and centre differ, so the target can
// make a picture; the cases about other fields need that, or they would be refused for the camera.
const std::string CAMERA = "camera=1,2,3,0,0,0,0,0,1";

// The fields go in as written, after the three an entry must have, so they start with a comma. An
// empty string gives the smallest entry that is taken, and naming a field the entry already has
// gives a duplicate.
std::string entry(const std::string& fields)
{
    return "{\"title\": \"T\", \"task\": \"Do it.\", \"target\": \"" + CAMERA + "\"" + fields + "}";
}

// The title goes in unescaped, so callers write JSON's escapes themselves with a doubled
// backslash. The text before it is 12 bytes long, so its first byte is byte 13 of the file: in
// "caf\xC3" the bad byte is 13 + 3 = 16. A change to this wrapper moves the byte numbers expected
// below.
std::string with_title(const std::string& title)
{
    return "[{\"title\": \"" + title + "\", \"task\": \"Do it.\", \"target\": \"" + CAMERA + "\"}]";
}

std::string with_target(const std::string& target)
{
    return "[{\"title\": \"T\", \"task\": \"Do it.\", \"target\": \"" + target + "\"}]";
}

// Reads a file that must be taken; the first entry.
exercise taken(const std::string& json)
{
    std::string error;
    // EXPECT and not ASSERT, since ASSERT returns without a value and cannot stand in a function
    // that returns one.
    EXPECT_TRUE(load_exercises(json, error)) << error;
    // Returned by value, so the entry outlives the next load. An empty list gives a default
    // exercise instead of an index out of range, and the test fails on its comparison.
    return model.exercises.list.empty() ? exercise{} : model.exercises.list[0];
}

} // namespace

TEST_F(Exercises, ABadExercisesFileIsRefusedWithItsEntryAndField)
{
    // The start of a message says how far the fault was placed: "Exercises: " alone for the file
    // as a whole, then the entry, counted from 1, then the field.
    const std::string E1 = "Exercises: entry 1", T = E1 + ", \"title\": ", TARGET = E1 + ", \"target\": ";
    // Each row has the whole message, which also fixes which fault is told when there are several.
    // A second "task" holding 3 is a duplicate before it is a wrong type, and a title of spaces
    // and a tab is blank before it is a control character. The last row is good JSON but for its
    // size: entry("") has 70 bytes, so with the brackets the file has 1048576 + 70 + 2 = 1048648.
    const struct {
        std::string json, error;
    } cases[] = {
        {"{}", "Exercises: the file must be a list of entries, in [ ]."},
        {"[]", "Exercises: the list is empty."},
        {"[" + entry("") + ", 3]", "Exercises: entry 2: an entry must be an object, in { }."},
        {"[{\"title\": \"T\", \"task\": \"Do it.\"}]", TARGET + "it is missing."},
        {"[" + entry(", \"title\": \"U\"") + "]", T + "it is given twice."},
        {"[" + entry(", \"tolerance\": 0.5, \"tolerance\": 0.6") + "]", E1 + ", \"tolerance\": it is given twice."},
        {"[" + entry(", \"hints\": \"no\"") + "]",
         E1 + ", \"hints\": there is no such field; an entry has title, task, target, aspect, tolerance and hint, a "
              "question title, task, camera, point, ask, viewport, tolerance and hint."},
        {with_title(""), T + "it is empty."},
        {with_title(" \\t "), T + "it is blank."},
        {"[" + entry("") + ", " + entry("") + "]", "Exercises: entry 2, \"title\": entry 1 has the same title."},
        {"[" + entry(", \"task\": 3") + "]", E1 + ", \"task\": it is given twice."},
        {"[{\"title\": 3}]", T + "it takes a string."},
        {"[{\"title\": null}]", T + "it takes a string."},
        // Strings as JSON has them.
        {with_title("a\\u0000b"), T + "a string holds \\u0000, a character no text here can hold."},
        {with_title("a\\x41"), T + "a string has an escape JSON does not have."},
        {with_title("a\\'b"), T + "a string has an escape JSON does not have."},
        {with_title("\\u12G4"), T + "a string has \\u without four hexadecimal digits."},
        {with_title("\\uD83D"), T + "a string has a high surrogate without a low one after it."},
        {with_title("\\uD83D\\u0041"), T + "a string has a high surrogate without a low one after it."},
        {with_title("\\uD83D\\uDE0G"), T + "a string has \\u without four hexadecimal digits."},
        {with_title("\\uDE00"), T + "a string has a low surrogate without a high one before it."},
        {with_title("a\tb"), T + "a string holds a control character; JSON writes it as an escape."},
        {"[{\"title\": \"T", T + "a string is not closed."},
        {with_title("caf\xC3"), "Exercises: the file is not UTF-8 text: byte 16 is not."},
        {with_title("\xC0\xAF"), "Exercises: the file is not UTF-8 text: byte 13 is not."},
        // Longer than it needs (a '/' in three bytes), past U+10FFFF, a
        // surrogate written as a character (U+D800 and U+DFFF).
        {with_title("\xE0\x80\xAF"), "Exercises: the file is not UTF-8 text: byte 13 is not."},
        {with_title("ab\xF0\x8F\xBF\xBF"), "Exercises: the file is not UTF-8 text: byte 15 is not."},
        {with_title("\xF4\x90\x80\x80"), "Exercises: the file is not UTF-8 text: byte 13 is not."},
        {with_title("\xED\xA0\x80"), "Exercises: the file is not UTF-8 text: byte 13 is not."},
        {with_title("\xED\xBF\xBF"), "Exercises: the file is not UTF-8 text: byte 13 is not."},
        {"\xEF\xBB\xBF\xEF\xBB\xBF[]", "Exercises: the file must be a list of entries, in [ ]."},
        // Numbers as JSON writes them, and a tolerance between 0 and 1.
        {"[" + entry(", \"tolerance\": +0.5") + "]", E1 + ", \"tolerance\": it takes a number, written as JSON writes one."},
        {"[" + entry(", \"tolerance\": .5") + "]", E1 + ", \"tolerance\": it takes a number, written as JSON writes one."},
        {"[" + entry(", \"tolerance\": 00.7") + "]", E1 + ", \"tolerance\": it takes a number, written as JSON writes one."},
        {"[" + entry(", \"tolerance\": 0.") + "]", E1 + ", \"tolerance\": it takes a number, written as JSON writes one."},
        {"[" + entry(", \"tolerance\": 7e") + "]", E1 + ", \"tolerance\": it takes a number, written as JSON writes one."},
        {"[" + entry(", \"tolerance\": \"0.5\"") + "]", E1 + ", \"tolerance\": it takes a number, written as JSON writes one."},
        {"[" + entry(", \"tolerance\": 0") + "]", E1 + ", \"tolerance\": it takes a score above 0 and below 1."},
        {"[" + entry(", \"tolerance\": 1") + "]", E1 + ", \"tolerance\": it takes a score above 0 and below 1."},
        {"[" + entry(", \"tolerance\": -0.5") + "]", E1 + ", \"tolerance\": it takes a score above 0 and below 1."},
        {"[" + entry(", \"tolerance\": 1e999") + "]", E1 + ", \"tolerance\": the number is too large."},
        // A target that makes a picture and gives only what an exercise uses.
        {with_target("camera=1,2,3"), TARGET + "State text: \"camera\" takes 9 numbers: eye, centre and up, x, y and "
                                               "z each, not \"1,2,3\"."},
        {with_target("fog=0.01"), TARGET + "it must give the camera to find (camera=...)."},
        {with_target("camera=1,2,3,1,2,3,0,0,1"),
         TARGET + "it cannot make a picture: eye and centre are the same point, so gluLookAt has no line of sight."},
        {with_target(CAMERA + "&perspective=50,0,500"),
         TARGET + "it cannot make a picture: near must be greater than 0: a perspective projection divides by the "
                  "distance from the eye."},
        {with_target("view=3&" + CAMERA), TARGET + "\"view\" is not for a target, which takes camera, a projection, fog, "
                                                   "bumps, angle, bump and paused."},
        {with_target(CAMERA + "&exercise=1"), TARGET + "\"exercise\" is not for a target, which takes camera, a "
                                                       "projection, fog, bumps, angle, bump and paused."},
        {with_target(CAMERA + "&car=3"), TARGET + "\"car\" is not for a target, which takes camera, a projection, fog, "
                                                  "bumps, angle, bump and paused."},
        {with_target(CAMERA + "&matrices"), TARGET + "\"matrices\" is not for a target, which takes camera, a "
                                                     "projection, fog, bumps, angle, bump and paused."},
        // The list.
        {"[" + entry("") + "] x", "Exercises: there is more after the list."},
        {"[" + entry(""), "Exercises: entry 2: another entry or the end of the list, ], was expected."},
        {"[" + std::string(MAX_EXERCISES_BYTES, ' ') + entry("") + "]",
         "Exercises: the file is " + std::to_string(MAX_EXERCISES_BYTES + entry("").size() + 2) +
             " bytes, more than the 1 MB (1048576 bytes) a file may have."},
    };
    // Taken once, before any load, so that a change by one case shows. The bad files hold at most
    // two entries, fewer than the fixture's list, so using one in place of the list would change
    // the size.
    const std::size_t shipped = model.exercises.list.size();
    for (const auto& c : cases) {
        // Cut to 200 characters because the oversized file would put over a megabyte into a
        // failure's output.
        SCOPED_TRACE(c.json.substr(0, 200));
        // New for each case, so a message left by the case before cannot pass for this one's.
        std::string error;
        EXPECT_FALSE(load_exercises(c.json, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(model.exercises.list.size(), shipped) << "part of a bad file was used";
    }
}

TEST_F(Exercises, AGoodExercisesFileIsReadAsJsonHasIt)
{
    EXPECT_EQ(taken(with_title("caf\\u00e9 \\u20ac \\uD83D\\uDE00 \\\"\\\\\\/")).title,
              "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \"\\/");
    // JSON's escapes of control characters are read as JSON has them (a
    // title holding them is refused below, where it is shown).
    const std::string controls = "\"\\b\\f\\n\\r\\t\"";
    // The text brings its own quotes, and what is read comes back without them.
    json_reader r(controls);
    std::string read;
    EXPECT_TRUE(r.string(read)) << r.error;
    EXPECT_EQ(read, "\b\f\n\r\t");
    // The same é as bytes instead of an escape: both spellings give the same title.
    EXPECT_EQ(taken(with_title("caf\xC3\xA9")).title, "caf\xC3\xA9");
    // The last character before the surrogates, the first after them, and
    // the last there is.
    EXPECT_EQ(taken(with_title("\xED\x9F\xBF \xEE\x80\x80 \xF4\x8F\xBF\xBF")).title,
              "\xED\x9F\xBF \xEE\x80\x80 \xF4\x8F\xBF\xBF");
    // One byte order mark at the start is passed over; two are refused in the table above.
    EXPECT_EQ(taken("\xEF\xBB\xBF" + with_title("BOM")).title, "BOM");
    // The first element names its type so that the others can be plain braces. All the values are
    // exact in binary, so they can be compared with no tolerance.
    for (const auto& number : {std::pair<std::string, double>{"0.5", 0.5}, {"5e-1", 0.5}, {"0.25E0", 0.25},
                               {"25e-2", 0.25}, {"0.75", 0.75}}) {
        SCOPED_TRACE(number.first);
        EXPECT_EQ(taken("[" + entry(", \"tolerance\": " + number.first) + "]").tolerance, number.second);
    }
    // The second entry leaves out hint and tolerance and gives its target the optional fields.
    // Only the first entry is returned, so the second is looked at in the model.
    const exercise e = taken("[" + entry(", \"hint\": \"Look up.\"") + ", {\"title\": \"Second\", \"task\": \"Again.\", "
                             "\"target\": \"camera=4,5,6,0,0,0,0,0,1&fog=0.02&bumps=0.5&angle=2&bump=0.1&paused\"}]");
    EXPECT_EQ(e.hint, "Look up.");
    EXPECT_EQ(e.tolerance, DEFAULT_TOLERANCE);
    // ASSERT, because the lines after it index the second entry.
    ASSERT_EQ(model.exercises.list.size(), 2u);
    EXPECT_EQ(model.exercises.list[1].hint, "");
    EXPECT_EQ(model.exercises.list[1].state.camera.eye[2], 6);
    EXPECT_TRUE(model.exercises.list[1].state.fog);
    // "paused" stands in the target without a value: being there is what sets it.
    EXPECT_TRUE(model.exercises.list[1].state.paused);
}

TEST_F(Exercises, ANewFileStartsItsProgressAfresh)
{
    // Counted from 0, so this is the third exercise, an index the two entries loaded below do not
    // have.
    start_exercise(2);
    model.exercises.progress[0].solved = true;
    model.exercises.progress[2].shown = true;
    // Called for the load alone; the entry it returns is not needed.
    taken("[" + entry("") + ", {\"title\": \"U\", \"task\": \"Again.\", \"target\": \"" + CAMERA + "\"}]");
    ASSERT_EQ(model.exercises.progress.size(), 2u);
    EXPECT_FALSE(model.exercises.progress[0].solved);
    EXPECT_FALSE(model.exercises.progress[0].shown);
    // Had it stayed at 2, it would point past the end of the new list.
    EXPECT_EQ(model.exercises.current, 0);
}

// What the program shows of an exercise (its title, task and hint) holds no
// control character: C0's, U+007F and C1's are refused, as the JSON escape
// or the character itself, in the field that holds one; the characters
// either side of them are taken.
TEST_F(Director, AControlCharacterInWhatIsShownIsRefusedInItsField)
{
    // A raw U+007F and a raw U+009B (bytes C2 9B) have rows because JSON allows them in a string.
    // A raw tab has none: the JSON reader refuses it first, with another message. U+0020, '~',
    // U+00A0 and U+00FF are the ones to be taken.
    const struct {
        const char* written; // in the file
        const char* code;    // "" when taken
    } characters[] = {
        {"\\u0001", "U+0001"}, {"\\u0007", "U+0007"}, {"\\u001b[2J", "U+001B"}, {"\\n", "U+000A"},
        {"\\t", "U+0009"},     {"\\r", "U+000D"},     {"\\u001F", "U+001F"},    {"\\u007f", "U+007F"},
        {"\x7f", "U+007F"},    {"\\u0080", "U+0080"}, {"\\u009b", "U+009B"},    {"\xC2\x9B", "U+009B"},
        {"\\u009F", "U+009F"}, {"\\u0020", ""},       {"~", ""},                {"\\u00a0", ""},
        {"\xC2\xA0", ""},      {"\\u00ff", ""},
    };
    for (const char* field : {"title", "task", "hint"})
        for (const auto& c : characters) {
            const std::string text = std::string("a") + c.written + "b";
            // Only the field under test gets the text, so a refusal can come from it alone. The
            // comparison goes through std::string, as two char pointers would compare addresses.
            const std::string fields[] = {field == std::string("title") ? text : "T",
                                          field == std::string("task") ? text : "Do it.",
                                          field == std::string("hint") ? text : "Look."};
            const std::string json = "[{\"title\": \"" + fields[0] + "\", \"task\": \"" + fields[1] + "\", \"target\": \"" +
                                     CAMERA + "\", \"hint\": \"" + fields[2] + "\"}]";
            SCOPED_TRACE(json);
            std::string error;
            const bool taken = load_exercises(json, error);
            EXPECT_EQ(taken, *c.code == '\0');
            if (*c.code) {
                EXPECT_EQ(error, "Exercises: entry 1, \"" + std::string(field) + "\": it holds a control character, " +
                                     c.code + ", which the program does not show.");
            }
        }
}

// A refusal is one line, whatever of the file it quotes.
TEST_F(Director, EveryRefusalOfAnExercisesFileIsOneLine)
{
    // The control characters stand in names and values of the target and in names of fields, as
    // escapes and once as raw bytes, since messages quote such text.
    const std::string files[] = {
        with_target(CAMERA + "&fo\\ng=1"),
        with_target(CAMERA + "&fog=1\\n"),
        with_target("camera=1,2,\\u001b3,0,0,0,0,0,1"),
        with_target(CAMERA + "&\\u009b=1"),
        with_target(CAMERA + "&fog\\u0085"),
        "[{\"ti\\ntle\": \"T\"}]",
        "[{\"\\u001b[2J\": \"T\"}]",
        "[{\"\xC2\x9B\": \"T\"}]",
    };
    for (const std::string& json : files) {
        SCOPED_TRACE(json);
        std::string error;
        EXPECT_FALSE(load_exercises(json, error));
        for (std::size_t i = 0; i < error.size(); ++i) {
            // Unsigned, since where char is signed a byte from 0x80 up would be negative and fail
            // the test against 0x20.
            const unsigned char c = static_cast<unsigned char>(error[i]);
            const unsigned char next = i + 1 < error.size() ? static_cast<unsigned char>(error[i + 1]) : 0;
            // C1's characters, U+0080 to U+009F, are C2 80 to C2 9F in UTF-8, so they take two
            // bytes to recognise. A byte in that range after another lead byte is no fault: the
            // euro sign is E2 82 AC.
            EXPECT_TRUE(c >= 0x20 && c != 0x7f && !(c == 0xC2 && next >= 0x80 && next <= 0x9F))
                << "a control character in: " << error;
        }
    }
}
