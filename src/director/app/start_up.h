// The director's start-up: its window, GL state and callbacks.
#pragma once

void director_start_up(int* argc, char** argv);
