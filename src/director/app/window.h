// The director's window callbacks: the display, the idle tick, the reshape
// and the window's status.
#pragma once

void director_display();
void director_idle();
void director_reshape(int w, int h);
// GLUT's window status: a window out of sight stops ticking until it is
// seen again, and is then drawn.
void director_window_status(int state);
