#include "director/model/layout.h"

#include <algorithm>
#include <cmath>

#include "director/model/model.h"

int left_width()
{
    return model.window.width / 2;
}

int overview_width()
{
    return std::max(model.window.width - left_width(), 1);
}

bool large_text()
{
    return model.window.height >= LARGE_TEXT_HEIGHT * model.window.pixel_ratio;
}

int line_height()
{
    return large_text() ? 22 : 14;
}

// What the window has above views of viewpoint_drive's shape, 4 by 3, but
// room for PANEL_LINES lines at least, and never more than half the window.
int panel_height()
{
    if (!model.window.text_panel) return 0;
    const int above_four_by_three = model.window.height - left_width() * 3 / 4;
    return std::min(std::max(PANEL_LINES * line_height() + 12, above_four_by_three), model.window.height / 2);
}

int row_height()
{
    return std::max(model.window.height - panel_height(), 1);
}

int side_column_width()
{
    return model.window.width * 6 / 25;
}

double exercise_aspect()
{
    const exercise_state& e = model.exercises;
    return e.on && e.current >= 0 && e.current < static_cast<int>(e.list.size()) ? e.list[e.current].aspect : 0.0;
}

namespace {

// The box of the aspect fitted in a half `width` wide, the row high.
picture_box fitted(int width, double aspect)
{
    const int height = row_height();
    if (!(aspect > 0.0)) return {0, 0, width, height};
    const bool wide = width > height * aspect;
    const int w = wide ? std::max(1, static_cast<int>(std::lround(height * aspect))) : width;
    const int h = wide ? height : std::max(1, static_cast<int>(std::lround(width / aspect)));
    return {(width - w) / 2, (height - h) / 2, w, h};
}

} // namespace

picture_box view_box()
{
    return fitted(left_width(), exercise_aspect());
}

picture_box target_box()
{
    const double aspect = exercise_aspect();
    picture_box b = fitted(left_width(), aspect);
    if (aspect > 0.0) b.x = left_width() + (overview_width() - b.width) / 2;
    else b = {left_width(), 0, overview_width(), row_height()};
    return b;
}
