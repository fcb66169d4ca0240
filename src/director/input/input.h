// The director's input callbacks: keys, the pointer and its buttons.
#pragma once

void director_keyboard(unsigned char key, int x, int y);
void director_pointer(int x, int y);
void director_button(int button, int state, int x, int y);
void director_drag(int x, int y);
void director_special(int key, int x, int y);
// A press on a number of your camera's code starts a drag that changes it,
// by a tenth of the steps when fine.
bool start_number_drag(int x, int y, bool fine);
