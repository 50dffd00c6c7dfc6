// Case-insensitive comparison that keeps Shift_JIS trail bytes intact.
#include "core/frame/text_compare.h"

#include "jp/kanji.h"

namespace {

unsigned char fold(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

} // namespace

int compare_nocase_n(const char* a, const char* b, std::size_t n)
{
    bool trail = false;  // the previous byte of both texts was a lead byte
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char ca = static_cast<unsigned char>(a[i]);
        unsigned char cb = static_cast<unsigned char>(b[i]);
        unsigned char fa = trail ? ca : fold(ca);
        unsigned char fb = trail ? cb : fold(cb);
        if (fa != fb)
            return fa < fb ? -1 : 1;
        if (ca == 0)
            return 0;
        trail = !trail && sjis_lead_byte(ca);
    }
    return 0;
}

int compare_nocase(const char* a, const char* b)
{
    return compare_nocase_n(a, b, static_cast<std::size_t>(-1));
}
