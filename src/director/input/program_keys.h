// The keys of viewpoint_drive in the director: each does what it does there,
// but for what the director adds. Each is handed the key pressed (see
// key_table.h).
#pragma once

// A character key of the program's.
void program_key(int key);
// A special key of the program's.
void program_special_key(int key);
// F1 to F10 leave your camera, your routine and the exercises for the views.
void back_to_the_views(int key);
// Escape stops a value or a point being typed; otherwise it ends the
// program, as there.
void stop_typing_or_end(int key);
