// The director's window callbacks: the display, the idle tick and the
// reshape.
#pragma once

void director_display();
void director_idle();
void director_reshape(int w, int h);
