// Text drawn from the glyph atlas covers the pixels GLUT's own bitmaps
// cover, in the colour current, in each of the fonts; and nothing of a text
// whose start lies outside the viewport.
#include <GL/glut.h>

#include <string>
#include <vector>

#include "director/platform/platform.h"
#include "director/director_fixture.h"

namespace {

const int W = 400, H = 100;

// The text in `colour` from (10, 40) on black, one unit a pixel, through the
// atlas or through glutBitmapCharacter.
std::vector<unsigned char> written(void* font, const std::string& text, const float* colour, bool atlas, int x = 10)
{
    glViewport(0, 0, W, H);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_FOG);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, W, 0, H, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3fv(colour);
    if (atlas) {
        begin_text(font);
        text_at(x, 40, text);
        end_text();
    } else {
        glRasterPos2i(x, 40);
        for (char c : text) glutBitmapCharacter(font, c);
    }
    glFinish();
    std::vector<unsigned char> rgb(W * H * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, W, H, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

} // namespace

TEST_F(Desktop, AtlasTextCoversThePixelsOfGlutsBitmapsInTheColourCurrent)
{
    const std::string text = "gluLookAt(250, -1.5, 100); Wq|_^~ {jy} #%@";
    const float colours[][3] = {{1, 1, 1}, {0.0f, 0.25f, 0.85f}};
    for (void* font : {GLUT_BITMAP_HELVETICA_10, GLUT_BITMAP_HELVETICA_12, GLUT_BITMAP_HELVETICA_18})
        for (const float* colour : colours) {
            SCOPED_TRACE(testing::Message() << "font " << font << ", blue " << colour[2]);
            const std::vector<unsigned char> ours = written(font, text, colour, true);
            const std::vector<unsigned char> glut = written(font, text, colour, false);
            int lit = 0, apart = 0;
            for (std::size_t k = 0; k < ours.size(); k += 3) {
                lit += glut[k + 2] > 0;
                for (int c = 0; c < 3; ++c) apart += std::abs(ours[k + c] - glut[k + c]) > 1;
            }
            EXPECT_GT(lit, 100);
            EXPECT_EQ(apart, 0);
        }
}

TEST_F(Desktop, AtlasTextStartingOutsideTheViewportDrawsNothing)
{
    const float white[3] = {1, 1, 1};
    for (int x : {-1, W + 1}) {
        const std::vector<unsigned char> ours = written(GLUT_BITMAP_HELVETICA_12, "outside", white, true, x);
        int lit = 0;
        for (unsigned char v : ours) lit += v > 0;
        EXPECT_EQ(lit, 0) << x;
    }
}

// A text's width is what GLUT measures it as, in every font the director
// writes in: its widest line, each line its characters' advances.
TEST_F(Desktop, TextWidthIsGlutsOwnMeasure)
{
    std::string every;
    for (int c = 1; c < 256; ++c) every += static_cast<char>(c);
    for (void* font : {GLUT_BITMAP_HELVETICA_10, GLUT_BITMAP_HELVETICA_12, GLUT_BITMAP_HELVETICA_18})
        for (const std::string& text : {std::string(), std::string("gluLookAt(250, 0, 100,"), every,
                                        std::string("short\na much longer line\nmid")}) {
            SCOPED_TRACE(text.substr(0, 20));
            EXPECT_EQ(text_width(font, text),
                      glutBitmapLength(font, reinterpret_cast<const unsigned char*>(text.c_str())));
        }
}
