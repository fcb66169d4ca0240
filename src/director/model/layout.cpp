#include "director/model/layout.h"

#include <algorithm>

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
