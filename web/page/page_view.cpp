// For the page: whether the view on screen is one the pointer steers, so
// that a finger on the picture steers it there and scrolls the page
// elsewhere.
#include <emscripten.h>

#include "core/state.h"

extern "C" EMSCRIPTEN_KEEPALIVE int page_steered_view()
{
    return view == 7 || view == 8;
}
