#include <GL/glut.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "director/platform/platform.h"
#include "director/frame/frame.h"
#include "director/model/frame_values.h"
#include "director/model/layout.h"
#include "director/model/model.h"
#include "director/overview/overview_scene.h"
#include "director/model/palette.h"
#include "director/panel/panel_text.h"
#include "director/camera/your_camera.h"
#include "director/capture/capture.h"
#include "director/camera/single_precision.h"
#include "director/numbers/gl_out.h"

namespace {

const int PADDING = 6;

struct text_style {
    void* font;
    int line; // pixels from one baseline to the next
};

// A line too long for its column goes on in the next, broken between words
// and indented.
std::vector<std::string> wrapped(const std::string& line, int width, void* font)
{
    const std::string indent = "      ";
    std::vector<std::string> out;
    std::string rest = line;
    while (text_width(font, rest) > width) {
        // A break must leave a word on the line, past the indent: a line
        // that has no such place stays whole, however narrow the column.
        const std::size_t least = out.empty() ? 4 : indent.size();
        std::size_t cut = rest.rfind(' ');
        while (cut != std::string::npos && cut > least && text_width(font, rest.substr(0, cut)) > width)
            cut = rest.rfind(' ', cut - 1);
        const std::size_t next = cut == std::string::npos ? cut : rest.find_first_not_of(' ', cut);
        if (cut == std::string::npos || cut <= least || next == std::string::npos) break;
        out.push_back(rest.substr(0, cut));
        rest = indent + rest.substr(next);
    }
    out.push_back(rest);
    return out;
}

// A line of GL_LINES between two pixels of the panel.
void pixel_line(int x0, int y0, int x1, int y1)
{
    send_line({static_cast<double>(x0), static_cast<double>(y0), 0.0},
              {static_cast<double>(x1), static_cast<double>(y1), 0.0});
}

// The legend's sample of a marker, in a box of one line's height.
void sample(marker shape, const float* colour, int x, int y, int size)
{
    const int mid = y + size / 3;
    glColor3fv(colour);
    glLineWidth(2.0f);
    switch (shape) {
    case marker::line:
        begin_drawing(GL_LINES);
        pixel_line(x, mid, x + size, mid);
        end_drawing();
        break;
    case marker::dashed:
        begin_drawing(GL_LINES);
        for (int k = 0; k < size; k += 6)
            pixel_line(x + k, mid, x + std::min(k + 3, size), mid);
        end_drawing();
        break;
    case marker::ring:
        begin_drawing(GL_LINE_LOOP);
        send_vertex(x + size / 2 - 4, mid - 4, 0.0);
        send_vertex(x + size / 2 + 4, mid - 4, 0.0);
        send_vertex(x + size / 2 + 4, mid + 4, 0.0);
        send_vertex(x + size / 2 - 4, mid + 4, 0.0);
        end_drawing();
        break;
    case marker::cross:
        begin_drawing(GL_LINES);
        pixel_line(x + size / 2 - 5, mid, x + size / 2 + 5, mid);
        pixel_line(x + size / 2, mid - 5, x + size / 2, mid + 5);
        end_drawing();
        break;
    case marker::box:
    case marker::washed: {
        float washed[3];
        for (int c = 0; c < 3; ++c) washed[c] = OVERVIEW_BACKGROUND[c] + WASH_KEPT * (colour[c] - OVERVIEW_BACKGROUND[c]);
        glColor3fv(shape == marker::box ? colour : washed);
        begin_drawing(GL_QUADS);
        send_vertex(x, mid - 4, 0.0);
        send_vertex(x + size, mid - 4, 0.0);
        send_vertex(x + size, mid + 5, 0.0);
        send_vertex(x, mid + 5, 0.0);
        end_drawing();
        break;
    }
    }
    glLineWidth(1.0f);
}

int in_font(const std::string& text)
{
    return text_width(text_font(), text);
}

// The two matrices one above the other, by rows, each number right-aligned
// in its cell.
void draw_matrices(const captured_frame& frame, int x, int y, int width, const text_style& s)
{
    if (!frame.scenery_drawn) return;
    const int cell = width / 4;
    const struct {
        const char* title;
        const matrix& m;
    } shown[] = {{"Modelview, world to eye:", frame.scenery_modelview}, {"Projection:", frame.projection}};
    begin_text(s.font);
    for (const auto& matrix : shown) {
        text_at(x, y, matrix.title);
        for (int row = 0; row < 4; ++row) {
            y -= s.line;
            for (int col = 0; col < 4; ++col) {
                const std::string number = matrix_entry(matrix.m[col * 4 + row], cell - 4, in_font);
                text_at(x + (col + 1) * cell - text_width(s.font, number), y, number);
            }
        }
        y -= s.line;
    }
    end_text();
}

// A line of code breaks only between arguments: before a number that
// follows a comma.
bool may_break_before(const std::vector<code_piece>& pieces, std::size_t i)
{
    if (i == 0 || pieces[i].argument < 0) return false;
    const std::string& before = pieces[i - 1].text;
    const std::size_t last = before.find_last_not_of(' ');
    return last != std::string::npos && before[last] == ',';
}

// The width of the pieces from `i` up to the next place a break may come.
int unbroken_width(const std::vector<code_piece>& pieces, std::size_t i, void* font)
{
    int w = text_width(font, pieces[i].text);
    for (std::size_t k = i + 1; k < pieces.size() && !may_break_before(pieces, k); ++k) w += text_width(font, pieces[k].text);
    return w;
}

// Your camera's code, piece by piece, each number noted where it is drawn.
// Returns the baseline below the last line.
int lay_out_code(const std::vector<code_piece>& pieces, int x, int y, int width, const text_style& s)
{
    const int fault = problem_of(model.yours.camera, model.yours.selected).argument;
    const int top = panel_height(); // GLUT counts from the top, where the panel starts
    int at = x;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const code_piece& piece = pieces[i];
        const int w = text_width(s.font, piece.text);
        if (may_break_before(pieces, i) && at + unbroken_width(pieces, i, s.font) > x + width && at > x) {
            at = x + 2 * text_width(s.font, "  ");
            y -= s.line;
        }
        const bool selected = piece.argument >= 0 && piece.argument == model.yours.selected;
        const bool wrong = piece.argument >= 0 && piece.argument == fault;
        derived.runs.push_back({at, y, w, piece.text, wrong ? run_look::fault : selected ? run_look::selected : run_look::plain});
        if (piece.argument >= 0)
            derived.numbers.push_back({at, top - (y + s.line - 3), at + w, top - (y - 3), piece.argument});
        at += w;
    }
    return y - s.line;
}

// The calls column: the window but for the columns beside it.
int calls_width(const panel_arrangement& a)
{
    if (a.asked == asked_place::aside || a.asked == asked_place::aside_brief) return model.window.width / 2;
    return model.window.width - side_column_width() * ((a.matrices ? 1 : 0) + (a.legend ? 1 : 0));
}

bool asked_for(const panel_line& line)
{
    return line.kind == line_kind::asked || line.kind == line_kind::detail;
}

bool laid_out(const panel_line& line, const panel_arrangement& a)
{
    if (line.kind == line_kind::matrix) return false;
    if (line.kind == line_kind::detail && a.asked == asked_place::aside_brief) return false;
    return !asked_for(line) || a.asked != asked_place::none;
}

const float* look_colour(run_look look)
{
    return look == run_look::fault ? FAULT_COLOUR : look == run_look::selected ? SELECTED_COLOUR : TEXT_COLOUR;
}

int top_baseline(const text_style& s)
{
    return panel_height() - PADDING - s.line * 3 / 4;
}

// A line that cannot break (code breaks only between arguments, a word
// never) may reach past the calls' column: it must not run into the column
// beside it.
bool clear_of_beside(const panel_arrangement& a)
{
    if (calls_width(a) >= model.window.width) return true;
    const int end = calls_width(a) - PADDING;
    return std::none_of(derived.runs.begin(), derived.runs.end(),
                        [&](const text_run& run) { return run.x < end && run.x + run.width > end; });
}

// The calls column laid out as arranged; false when its last line falls
// below the panel, or a line runs into the column beside.
bool lay_out_calls(const panel_arrangement& a)
{
    derived.runs.clear();
    derived.numbers.clear();
    const text_style s{a.font, a.line};
    const int width = calls_width(a) - 2 * PADDING;
    const std::vector<std::vector<code_piece>> code = camera_code(model.yours.camera);
    int y = top_baseline(s), aside_y = y;
    for (const panel_line& line : derived.text) {
        if (!laid_out(line, a)) continue;
        if (line.kind == line_kind::code) {
            y = lay_out_code(code[line.code_line], PADDING, y, width, s);
            continue;
        }
        const bool aside = a.asked != asked_place::with_calls && asked_for(line);
        int& at = aside ? aside_y : y;
        for (const std::string& part : wrapped(line.text, width, s.font)) {
            derived.runs.push_back({aside ? calls_width(a) + PADDING : PADDING, at, text_width(s.font, part), part,
                                    run_look::plain});
            at -= s.line;
        }
    }
    return std::min(y, aside_y) + s.line - s.line / 4 >= 0 && clear_of_beside(a);
}

// The arrangements to try, in order: as asked; without the matrices; then
// without the legend; then in smaller text; then with what was asked for
// in the right half, without its details, and not at all (the pictures
// still mark the point and the step's frame).
std::vector<panel_arrangement> arrangements()
{
    const asked_place with_calls = asked_place::with_calls;
    std::vector<panel_arrangement> out{{model.show_matrices, true, with_calls, text_font(), line_height()}};
    if (model.show_matrices) out.push_back({false, true, with_calls, text_font(), line_height()});
    out.push_back({false, false, with_calls, text_font(), line_height()});
    if (large_text()) out.push_back({false, false, with_calls, GLUT_BITMAP_HELVETICA_12, 14});
    for (asked_place place : {with_calls, asked_place::aside, asked_place::aside_brief, asked_place::none})
        out.push_back({false, false, place, GLUT_BITMAP_HELVETICA_10, 11});
    return out;
}

// The legend: first the labels the overview had no room for, named; then
// its entries from the top, as many as the panel holds.
void draw_legend(int x, int y, const text_style& s)
{
    std::string unlabelled;
    for (const std::string& text : derived.unlabelled) unlabelled += (unlabelled.empty() ? "" : ", ") + text;
    glColor3fv(TEXT_COLOUR);
    begin_text(s.font);
    if (!unlabelled.empty())
        for (const std::string& part : wrapped("No room to label " + unlabelled, side_column_width() - 2 * PADDING, s.font)) {
            text_at(x + PADDING, y, part);
            y -= s.line;
        }
    end_text();
    const int size = s.line + 4, top = y;
    for (const legend_entry& entry : derived.legend) {
        if (y - s.line / 4 < 0) break;
        sample(entry.shape, entry.colour, x + PADDING, y, size);
        y -= s.line;
    }
    glColor3fv(TEXT_COLOUR);
    begin_text(s.font);
    y = top;
    for (const legend_entry& entry : derived.legend) {
        if (y - s.line / 4 < 0) break;
        text_at(x + PADDING + size + 4, y, entry.label);
        y -= s.line;
    }
    end_text();
}

} // namespace

void lay_out_panel()
{
    for (const panel_arrangement& a : arrangements()) {
        derived.panel = a;
        if (lay_out_calls(a)) return;
    }
}

// The top of the window, in columns: the calls, the matrices when shown,
// and the legend, from the layout of the frame. Nothing else is drawn here;
// a window without a panel draws nothing.
void draw_panel()
{
    const int h = panel_height(), y0 = row_height();
    if (h <= 0) return;
    send_viewport(0, y0, model.window.width, h);
    glEnable(GL_SCISSOR_TEST);
    send_scissor(0, y0, model.window.width, h);
    glClearColor(PANEL_BACKGROUND[0], PANEL_BACKGROUND[1], PANEL_BACKGROUND[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    send_flat(model.window.width, h);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_FOG);

    const panel_arrangement& a = derived.panel;
    const text_style s{a.font, a.line};
    begin_text(s.font);
    for (const text_run& run : derived.runs) {
        glColor3fv(look_colour(run.look));
        text_at(run.x, run.y, run.text);
    }
    end_text();
    begin_drawing(GL_LINES);
    for (const text_run& run : derived.runs) {
        if (run.look == run_look::plain) continue;
        glColor3fv(look_colour(run.look));
        pixel_line(run.x, run.y - 2, run.x + run.width, run.y - 2);
    }
    end_drawing();
    glColor3fv(TEXT_COLOUR);
    const int side = side_column_width(), top = top_baseline(s);
    if (a.matrices) draw_matrices(derived.captured, calls_width(a) + PADDING, top, side - 2 * PADDING, s);
    if (a.legend) draw_legend(model.window.width - side, top, s);

    glDisable(GL_SCISSOR_TEST);
    restore_program_gl_state();
}
