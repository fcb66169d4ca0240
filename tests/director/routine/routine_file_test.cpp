// The desktop reads your routine from its file and again each time the file
// is saved: the next frame draws the new text. It looks at most once every
// ROUTINE_FILE_POLL_MS, and a file saved with a text that cannot run keeps
// the last that could.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "core/state.h"
#include "director/desktop/routine_file.h"
#include "director/director_fixture.h"
#include "director/model/routine_edits.h"
#include "director/routine/view_routines.h"

namespace {

// The file written anew, with its time of change `second` seconds from the
// epoch, so that a save within the same second is still another time.
void save(const std::string& name, const std::string& text, long second)
{
    std::FILE* f = std::fopen(name.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    const struct timespec times[2] = {{second, 0}, {second, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, name.c_str(), times, 0), 0);
}

// The view's picture drawn by a view's own routine.
std::vector<unsigned char> picture_of_view(int v)
{
    const your_routine_state kept = model.routine;
    model.routine.on = false;
    view = v;
    const std::vector<unsigned char> picture = view_pixels();
    model.routine = kept;
    return picture;
}

} // namespace

TEST_F(Routine, TheFileIsReadAgainWhenSavedAndTheNextFrameDrawsIt)
{
    const std::string name = testing::TempDir() + "routine_file_test.c";
    const std::vector<unsigned char> view_1 = picture_of_view(1), view_2 = picture_of_view(2),
                                     view_5 = picture_of_view(5);
    save(name, view_routine_text(1, false), 1000);
    std::string error;
    ASSERT_TRUE(watch_routine_file(name, error)) << error;
    EXPECT_EQ(output_of(read_routine_file), name + " read: your routine draws the view.\n");
    EXPECT_TRUE(view_pixels() == view_1);

    int now = 1000000;
    EXPECT_FALSE(reread_if_saved(now)) << "not saved since";
    save(name, view_routine_text(2, false), 1001);
    EXPECT_FALSE(reread_if_saved(now + ROUTINE_FILE_POLL_MS - 1)) << "too soon to look again";
    EXPECT_TRUE(view_pixels() == view_1);
    output_of([&] { EXPECT_TRUE(reread_if_saved(now + ROUTINE_FILE_POLL_MS)); });
    EXPECT_TRUE(view_pixels() == view_2);
    now += ROUTINE_FILE_POLL_MS;

    // Saved again in the same second, of another size.
    save(name, std::string(view_routine_text(5, false)) + "// view 5\n", 1001);
    now += ROUTINE_FILE_POLL_MS;
    output_of([&] { EXPECT_TRUE(reread_if_saved(now)); });
    EXPECT_TRUE(view_pixels() == view_5);

    save(name, "glRotatef(1, 0, 0);\n", 1002);
    now += ROUTINE_FILE_POLL_MS;
    const std::string said = output_of([&] { EXPECT_TRUE(reread_if_saved(now)); });
    EXPECT_EQ(said, name + ":1:1: glRotatef() takes 4 arguments (angle in degrees, axis x, y, z), not 3; the view "
                           "keeps the last routine that could draw.\n");
    EXPECT_TRUE(view_pixels() == view_5);

    // Gone for a moment, as an editor's save by rename leaves it: nothing read
    // until it is back.
    ASSERT_EQ(std::remove(name.c_str()), 0);
    now += ROUTINE_FILE_POLL_MS;
    EXPECT_FALSE(reread_if_saved(now));
    save(name, view_routine_text(1, false), 1003);
    now += ROUTINE_FILE_POLL_MS;
    output_of([&] { EXPECT_TRUE(reread_if_saved(now)); });
    EXPECT_TRUE(view_pixels() == view_1);
    std::remove(name.c_str());
}

TEST_F(Routine, AFileThatCannotBeReadIsSaid)
{
    std::string error;
    EXPECT_FALSE(watch_routine_file("/nonexistent/routine.c", error));
    EXPECT_EQ(error, "/nonexistent/routine.c: No such file or directory");
}
