// A reader of JSON text as its standard has it, for the little an exercises
// file holds: punctuation, strings and numbers. Strings are UTF-8, their
// escapes decoded (surrogate pairs included); numbers are written as JSON
// writes them. A text may begin with a UTF-8 byte-order mark.
#pragma once

#include <cstddef>
#include <string>

struct json_reader {
    explicit json_reader(const std::string& text);

    // Skips white space, then takes `c` if it comes next.
    bool take(char c);
    // True at the end, after white space.
    bool at_end();
    // A value of the kind; false with the reason in `error`.
    bool string(std::string& out);
    bool number(double& out);
    // Keeps the first reason only; always false.
    bool fail(const std::string& why);

    const std::string& text;
    std::size_t at;
    std::string error;

private:
    void space();
    bool escape(std::string& out);
    bool hex4(unsigned& code);
};

// Where the text is not UTF-8, the offset of the first byte at fault; the
// text's size when all of it is.
std::size_t utf8_fault(const std::string& text);
