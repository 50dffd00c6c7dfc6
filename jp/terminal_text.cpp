// Shift_JIS text for a person reading the host's terminal, which shows
// UTF-8: the text a program prints outside its game screen.
#include "jp/kanji.h"

#include "platform/host_text.h"

std::string sjis_to_terminal_text(const char* text)
{
    std::string utf8;
    if (host_cp932_to_utf8(text, utf8))
        return utf8;
    // One character at a time, so that a byte that is no character of the
    // code page costs only itself.
    utf8.clear();
    std::string one;
    for (std::size_t i = 0; text[i];) {
        const std::size_t n = sjis_char_length(text + i);
        if (host_cp932_to_utf8(std::string(text + i, n), one))
            utf8 += one;
        else
            utf8 += '?';
        i += n;
    }
    return utf8;
}
