// The director's state text as the page's address carries it, after #.
#pragma once

#include <string>

// The address's state, its %XX escapes decoded, read over the start values
// (as a link opened afresh is) and applied; false with one line in error
// when it cannot be read, the state unchanged.
bool follow_address(const char* text, std::string& error);
