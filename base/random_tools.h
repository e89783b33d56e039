// The library-wide random generator (locked) and what is built on it.
#pragma once

#include <cstdint>

void random_seed(uint32_t seed);
void random_reseed();  // seeds with the tick count
int random_next();     // 0..32767; seeds with the tick count on first use
unsigned random_below(unsigned n);
// A new string (count + 1 bytes, free with free()) holding the first count
// characters of text in random order; seed 0 keeps the generator's state.
char* shuffle_chars(const char* text, int count, uint32_t seed);
// 8 characters of A-Z and 0-9 in a library-wide buffer.
const char* random_name8();
