// The values each frame derives from the model and the programs' globals,
// once the view is captured (model/frame_values.h says what they are).
#pragma once

// The derived values for the frame just captured.
void update_derived();
