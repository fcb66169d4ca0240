// The exercises' keys. Each is handed the key pressed (see key_table.h).
#pragma once

void start_or_leave_exercises(int key);
// j the previous exercise, k the next.
void previous_or_next_exercise(int key);
void target_or_overview(int key);
void toggle_difference(int key);
void show_the_answer(int key);
void say_hint(int key);
void print_shot_entry(int key);
