// The files a player edits ("sysconf", ".ydelvorarc", "symbols", a file the
// options variable names), read line by line as Shift_JIS whatever they were
// saved in: a file that is valid UTF-8 throughout is converted as it is read,
// any other file is taken as Shift_JIS, as the Shift_JIS edition wrote them.
#pragma once
#include <cstddef>

struct config_text_file;

// Null when the file cannot be opened for reading.
config_text_file* config_text_open(const char* path);
// The next piece of text as fgets gives it: at most size - 1 bytes, ending
// after the first line end or where the buffer is full, in Shift_JIS. Null
// at the end of the file. A NUL byte in the file reads as a blank, so a piece
// always measures what it holds.
char* config_text_get_line(char* buffer, int size, config_text_file* file);
// True when the file is being converted from UTF-8.
bool config_text_is_utf8(const config_text_file* file);
void config_text_close(config_text_file* file);

// Whether bytes are valid UTF-8 (shortest forms only, no surrogates, nothing
// above U+10FFFF), fed in any number of pieces. A sequence cut between two
// pieces carries over; finish says whether the whole input was valid.
struct utf8_validator {
    int pending = 0;            // continuation bytes still expected
    unsigned low = 0x80, high = 0xBF;  // range of the next continuation byte
    bool valid = true;
    void feed(const unsigned char* bytes, std::size_t n);
    bool finish() const { return valid && pending == 0; }
};
