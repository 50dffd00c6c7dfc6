// The free-rectangle list: its entries are unordered, a removal moves the
// last entry into the hole, and a remainder too small for a room with its
// margins is never kept.
#include "core/dungeon/free_rects.h"

#include <algorithm>

#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/options/flags.h"

free_rect free_rects[MAXRECT];
std::int32_t free_rect_count = 0;

namespace {

// Margins a remainder needs on a side away from the map's edge (twice the
// room margin) or at it (the margin and one), plus four for the room itself.
constexpr int x_margin = 4;
constexpr int y_margin = 3;
constexpr int room_share = 4;

free_rect make_rect(int lx, int ly, int hx, int hy)
{
    return {static_cast<std::int8_t>(lx), static_cast<std::int8_t>(ly), static_cast<std::int8_t>(hx),
            static_cast<std::int8_t>(hy)};
}

} // namespace

void reset_free_rects()
{
    free_rect_count = 1;
    free_rects[0] = make_rect(0, 0, 79, 20);
}

free_rect* random_free_rect()
{
    if (free_rect_count <= 0)
        return nullptr;
    return &free_rects[rn2(free_rect_count)];
}

free_rect* find_enclosing_rect(const free_rect& r)
{
    for (int i = 0; i < free_rect_count; ++i) {
        free_rect& e = free_rects[i];
        if (e.lx <= r.lx && e.ly <= r.ly && r.hx <= e.hx && r.hy <= e.hy)
            return &e;
    }
    return nullptr;
}

int find_rect_index(const free_rect& r)
{
    for (int i = 0; i < free_rect_count; ++i) {
        const free_rect& e = free_rects[i];
        if (e.lx == r.lx && e.ly == r.ly && e.hx == r.hx && e.hy == r.hy)
            return i;
    }
    return -1;
}

void remove_free_rect(const free_rect& r)
{
    const int i = find_rect_index(r);
    if (i < 0)
        return;
    free_rects[i] = free_rects[--free_rect_count];
}

void add_free_rect(const free_rect& r)
{
    if (free_rect_count >= MAXRECT) {
        if (game_flags.debug_mode)
            msg_plain("MAXRECT may be too small.");
        return;
    }
    if (find_enclosing_rect(r))
        return;
    free_rects[free_rect_count++] = r;
}

bool intersect_rects(const free_rect& a, const free_rect& b, free_rect* out)
{
    if (b.lx > a.hx || b.ly > a.hy || b.hx < a.lx || b.hy < a.ly)
        return false;
    *out = make_rect(std::max(a.lx, b.lx), std::max(a.ly, b.ly), std::min(a.hx, b.hx), std::min(a.hy, b.hy));
    return out->hx >= out->lx && out->hy >= out->ly;
}

void split_free_rects(free_rect* entry, const free_rect& taken)
{
    // The entry is a slot of the list and moves as entries are removed:
    // work from a copy.
    const free_rect old = *entry;
    const free_rect r2 = taken;
    remove_free_rect(old);

    // Entries move while the loop runs; i is simply counted down.
    for (int i = free_rect_count - 1; i >= 0; --i) {
        free_rect out;
        if (intersect_rects(free_rects[i], r2, &out))
            split_free_rects(&free_rects[i], out);
    }

    if (r2.ly - old.ly - 1 > (old.hy < 20 ? 2 * y_margin : y_margin + 1) + room_share)
        add_free_rect(make_rect(old.lx, old.ly, old.hx, r2.ly - 2));
    if (r2.lx - old.lx - 1 > (old.hx < 79 ? 2 * x_margin : x_margin + 1) + room_share)
        add_free_rect(make_rect(old.lx, old.ly, r2.lx - 2, old.hy));
    if (old.hy - r2.hy - 1 > (old.ly > 0 ? 2 * y_margin : y_margin + 1) + room_share)
        add_free_rect(make_rect(old.lx, r2.hy + 2, old.hx, old.hy));
    if (old.hx - r2.hx - 1 > (old.lx > 0 ? 2 * x_margin : x_margin + 1) + room_share)
        add_free_rect(make_rect(r2.hx + 2, old.ly, old.hx, old.hy));
}
