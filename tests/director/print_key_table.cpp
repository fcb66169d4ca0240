// Prints the director's key table, one key or pair of keys a line: the keys,
// a tab, what they do. The documents' test reads it.
#include <cstdio>

#include "director/input/key_table.h"

int main()
{
    for (std::size_t i = 0; i < DIRECTOR_KEY_COUNT; ++i) std::printf("%s\t%s\n", DIRECTOR_KEYS[i].keys, DIRECTOR_KEYS[i].does);
    return 0;
}
