// The state text's fields, a row each: its name, what it takes in the words
// of its refusal, how many numbers and within what bounds, where it lives in
// a director_state and in the program (the programs' globals and the
// model), and whether an exercise's target may hold it. Reading, writing,
// the start values, applying a state and an exercise's rules all work from
// these rows; a new field is a new row.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "director/model/director_state.h"
#include "director/model/model.h"

struct director_model;

// How a field's value is written: no value (a flag), one of its words,
// numbers, whole or held in single or in double precision, or any text, its
// bytes escaped as %XX where they could end the field or the address.
enum class field_kind { flag, word, whole, single, full, text };

// Whether an exercise's target may hold the field: not at all, as the camera
// to find, or as what the shot needs of the scene (which starting the
// exercise gives the scene).
enum class target_use { none, camera, scene };

// A field's value in a state: whether a text holds it (a field a text does
// not hold is left as it is, or written as the start has it), and its numbers
// (a word's is its place among the field's words) or its text.
struct field_value {
    bool held = false;
    std::size_t count = 0;
    double number[9] = {};
    std::string text;
};

struct number_bounds {
    double low, high;
};

struct state_field {
    const char* name;
    const char* takes; // what the value must be, for the refusal: "takes ..."
    field_kind kind;
    std::size_t count, most; // how many numbers, or 0 for a flag, a word or a text
    // The bounds of the numbers in turn, as held (in single precision for
    // a single field), the last given for any after it (a row gives one for
    // numbers all alike; one of 0 to 0 is none); the refusal's words name
    // them.
    number_bounds bounds[3];
    // Beyond it a number, though within the bounds, is too large for what
    // the program does with it (0: no such limit).
    double largest;
    const char* words[2]; // a word field's words
    target_use target;
    // Fields of which one only may be given share a group, named as the
    // message of an exercise's target names them ("a projection").
    const char* one_of;
    bool written_last; // written after all the others, as links have it
    // In a director_state: its value, and the value put into it.
    field_value (*get)(const director_state&);
    void (*set)(director_state&, const field_value&);
    // Beyond the bounds, a judgement of the whole state once the field is
    // read (the views' height at their zoom): false refuses it.
    bool (*judge)(const director_state&);
    // In the program: from it into a director_state, and back; a field with
    // no place of its own (perspective, bump, ...) is taken and put with
    // the field before it that holds its place.
    void (*load)(const director_model&, director_state&);
    void (*store)(const director_state&);
};

// Every field, in the order a refusal of an unknown one names them.
const std::vector<state_field>& state_fields();
// The bounds of a field's number i.
const number_bounds& bounds_of(const state_field& f, std::size_t i);
// The field of that name, or nullptr.
const state_field* state_field_named(const std::string& name);

// The state of the program as it is now, and as it starts.
director_state current_state();
director_state start_state();
// The car stands where it starts, at no angle a state text gives.
bool car_at_start();
