#include "director/frame/derived.h"

// The values each frame derives from the model, brought up to date once,
// between the capture of the view and the drawing of the rest.
#include <cstring>

#include "director/model/frame_values.h"
#include "director/overview/legend.h"
#include "director/model/model.h"
#include "director/camera/your_camera.h"
#include "director/panel/panel_text.h"
#include "director/platform/platform.h"
#include "director/camera/single_precision.h"

namespace {

// What the web page's fields show of your camera: a change of any of it is
// a new camera version.
struct fields_shown {
    bool on;
    int selected, kind;
    double arguments[15];
    std::string problem;
};

fields_shown shown_now()
{
    const camera_setup& c = model.yours.camera;
    fields_shown f{model.yours.on, model.yours.selected, static_cast<int>(c.kind), {}, ""};
    for (int i = 0; i < argument_count(c); ++i) f.arguments[i] = argument(c, i);
    f.problem = problem_of(c, model.yours.selected).message;
    return f;
}

// Compared bit for bit, so that a number that is not a number is the same
// as itself.
bool same(const fields_shown& a, const fields_shown& b)
{
    return a.on == b.on && a.selected == b.selected && a.kind == b.kind &&
           std::memcmp(a.arguments, b.arguments, sizeof a.arguments) == 0 && a.problem == b.problem;
}

bool first = true;
fields_shown last_fields;

} // namespace

void update_derived()
{
    std::vector<panel_line> text = panel_text(derived.captured);
    if (first || text != derived.text) ++derived.text_version;
    derived.text = std::move(text);
    const fields_shown fields = shown_now();
    if (first || !same(fields, last_fields)) ++derived.camera_version;
    last_fields = fields;
    first = false;
    derived.legend = overview_legend(derived.captured, model.overview.space == overview_space::ndc);
    // The overview notes its labels again as it draws; none, until it does.
    derived.labels.clear();
    derived.unlabelled.clear();
    lay_out_panel();
    // The message is on screen: the next line printed begins another.
    model.said.shown = true;
}
