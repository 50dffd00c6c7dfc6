// Integer helpers: digit runs, signs, square roots, rounding division, signed number
// text and the distances and alignments of the map grid.
#include "core/frame/utilities.h"

#include <cstdio>
#include <cstdlib>

#include "core/end_game/end_game.h"

bool all_digits(const char* text, std::size_t n)
{
    if (n == 0)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!is_digit_char(text[i]))
            return false;
    }
    return true;
}

int sign_of(int n)
{
    return n < 0 ? -1 : n > 0 ? 1 : 0;
}

int int_sqrt(int n)
{
    // The sum of the first r odd numbers is r * r.
    int r = 0;
    for (int odd = 1; n >= odd; odd += 2) {
        n -= odd;
        ++r;
    }
    return r;
}

long rounddiv(long x, int y)
{
    if (y == 0)
        panic("division by zero in rounddiv");
    // Magnitudes in unsigned arithmetic: the most negative long has none as a long.
    unsigned long ax = x < 0 ? 0UL - static_cast<unsigned long>(x) : static_cast<unsigned long>(x);
    unsigned long ay = y < 0 ? 0UL - static_cast<unsigned long>(static_cast<long>(y))
                             : static_cast<unsigned long>(y);
    unsigned long q = ax / ay, r = ax % ay;
    if (2 * r >= ay)
        ++q;
    bool negative = (x < 0) != (y < 0);
    return static_cast<long>(negative ? 0UL - q : q);
}

const char* signed_number_text(int n)
{
    static char buf[16];
    std::snprintf(buf, sizeof buf, n < 0 ? "%d" : "+%d", n);
    return buf;
}

int dist_squared(int x1, int y1, int x2, int y2)
{
    int dx = x1 - x2, dy = y1 - y2;
    return dx * dx + dy * dy;
}

int chebyshev_dist(int x1, int y1, int x2, int y2)
{
    int dx = std::abs(x1 - x2), dy = std::abs(y1 - y2);
    return dx > dy ? dx : dy;
}

bool lined_up_xy(int x1, int y1, int x2, int y2)
{
    int dx = x1 - x2, dy = y1 - y2;
    return dx == 0 || dy == 0 || dx == dy || dx == -dy;
}
