// Line of sight: the clear grid with its run pointers, kept up to date square
// by square, the disc tables, the straight-line walk and the row-by-row scan
// that vision and the light sources are built on.
#include "core/display/sight.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/display/symbols.h"
#include "core/dungeon/level.h"
#include "core/end_game/end_game.h"
#include "core/frame/utilities.h"
#include "core/hero/hero.h"
#include "core/monsters/monst.h"
#include "core/objects/objects.h"

std::uint8_t clear_grid[MAP_ROWS][MAP_COLUMNS];
std::uint8_t run_left[MAP_ROWS][MAP_COLUMNS];
std::uint8_t run_right[MAP_ROWS][MAP_COLUMNS];

namespace {

constexpr int last_column = MAP_COLUMNS - 1;
constexpr int last_row = MAP_ROWS - 1;

// The discs of ranges 1..15, each as its half-widths by row distance 0..range;
// range 0 reads the first entry of range 1. The last entry stands for a range
// 16 that does not exist: like each range's successor for that range, it is
// wider than the last offset of range 15, so a scan of range 15 stops at its
// disc's edge.
constexpr std::uint8_t circle_data[136] = {
    1, 1,
    2, 2, 1,
    3, 3, 2, 1,
    4, 4, 4, 3, 2,
    5, 5, 5, 4, 3, 2,
    6, 6, 6, 5, 5, 4, 2,
    7, 7, 7, 6, 6, 5, 4, 2,
    8, 8, 8, 7, 7, 6, 6, 4, 2,
    9, 9, 9, 9, 8, 8, 7, 6, 5, 3,
    10, 10, 10, 10, 9, 9, 8, 7, 6, 5, 3,
    11, 11, 11, 11, 10, 10, 9, 9, 8, 7, 5, 3,
    12, 12, 12, 12, 11, 11, 10, 10, 9, 8, 7, 5, 3,
    13, 13, 13, 13, 12, 12, 12, 11, 10, 10, 9, 7, 6, 3,
    14, 14, 14, 14, 13, 13, 13, 12, 12, 11, 10, 9, 8, 6, 3,
    15, 15, 15, 15, 14, 14, 14, 13, 13, 12, 11, 10, 9, 8, 6, 3,
    16,
};
constexpr std::uint8_t circle_start[max_sight_range + 1] = {
    0, 0, 2, 5, 9, 14, 20, 27, 35, 44, 54, 65, 77, 90, 104, 119,
};

bool is_clear(int row, int column)
{
    return clear_grid[row][column] != 0;
}

// Sets the pointers of one whole run of a row, as the rebuild leaves them.
void close_run(int row, int first, int last, bool blocked)
{
    int left, right;
    if (blocked) {
        left = first;
        right = last;
    } else {
        left = first == 0 ? 0 : first - 1;
        right = last == last_column ? last_column : last + 1;
    }
    for (int c = first; c <= last; ++c) {
        run_left[row][c] = static_cast<std::uint8_t>(left);
        run_right[row][c] = static_cast<std::uint8_t>(right);
    }
}

// The last column of the clear run holding the clear square at column.
int clear_run_end(int row, int column)
{
    int right = run_right[row][column];
    return right == last_column && is_clear(row, last_column) ? last_column : right - 1;
}

// The line walk from x1, y1 towards x2, y2: the end points are never tested.
bool line_is_clear(int x1, int y1, int x2, int y2)
{
    int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    int step_x = sign_of(x2 - x1), step_y = sign_of(y2 - y1);
    int x = x1, y = y1;
    if (dy > dx) {
        int err = 2 * dx - dy;
        for (int i = 0; i < dy - 1; ++i) {
            if (err >= 0) {
                x += step_x;
                err -= 2 * dy;
            }
            y += step_y;
            err += 2 * dx;
            if (!is_clear(y, x))
                return false;
        }
    } else {
        int err = 2 * dy - dx;
        for (int i = 0; i < dx - 1; ++i) {
            if (err >= 0) {
                y += step_y;
                err -= 2 * dx;
            }
            x += step_x;
            err += 2 * dy;
            if (!is_clear(y, x))
                return false;
        }
    }
    return true;
}

// The state of one view_from scan.
struct scan_state {
    int start_row = 0;
    int start_col = 0;
    int step = 1;                   // +1 going down, -1 going up
    sight_matrix* target = nullptr;
    area_callback callback = nullptr;
    void* arg = nullptr;
};
scan_state scan;

bool good_row(int row)
{
    return row >= 0 && row <= last_row;
}

bool line_from_start(int column, int row)
{
    return line_is_clear(scan.start_col, scan.start_row, column, row);
}

void widen_span(int row, int left, int right)
{
    sight_matrix& m = *scan.target;
    if (left < m.lowest[row])
        m.lowest[row] = static_cast<std::uint8_t>(left);
    if (right > m.highest[row])
        m.highest[row] = static_cast<std::uint8_t>(right);
}

void mark(int row, int left, int right)
{
    if (scan.callback) {
        for (int c = left; c <= right; ++c)
            scan.callback(c, row, scan.arg);
        return;
    }
    for (int c = left; c <= right; ++c)
        scan.target->cells[row][c] |= sight_could_see;
    widen_span(row, left, right);
}

// Scans row from left up to right_mark, the part of the row to the right of
// the start column that the stretch of the previous row lets through.
void right_side(int row, int left, int right_mark, const std::uint8_t* limits)
{
    int next_row = row + scan.step;
    bool deeper = good_row(next_row) && (!limits || limits[0] >= limits[1]);
    int rightmost = last_column;
    if (limits) {
        rightmost = std::min(last_column, scan.start_col + limits[0]);
        right_mark = std::min(right_mark, rightmost);
        ++limits;
    }

    while (left <= right_mark) {
        int right_edge = std::min<int>(run_right[row][left], rightmost);

        if (!is_clear(row, left)) {
            // A blocked run is seen whole up to the mark, and one square
            // further where the square above the mark let sight past it.
            if (right_edge > right_mark)
                right_edge = is_clear(row - scan.step, right_mark) ? right_mark + 1 : right_mark;
            mark(row, left, right_edge);
            left = right_edge + 1;
            continue;
        }

        if (left != scan.start_col) {
            while (left <= right_edge && !line_from_start(left, row))
                ++left;
            if (left > rightmost)
                return;
            if (left == rightmost) {
                mark(row, rightmost, rightmost);
                return;
            }
            if (left >= right_edge) {
                left = right_edge;
                continue;
            }
        }

        int right;
        if (right_mark < right_edge) {
            right = right_mark;
            while (right <= right_edge && line_from_start(right, row))
                ++right;
            --right;
        } else {
            right = right_edge;
        }

        if (left > right)
            break;
        // Straight down a corridor the wall beside the start column is seen.
        if (left == scan.start_col && right == scan.start_col && scan.start_col < last_column
            && !is_clear(row, scan.start_col + 1))
            right = scan.start_col + 1;
        right = std::min(right, rightmost);
        mark(row, left, right);
        if (deeper)
            right_side(next_row, left, right, limits);
        left = right + 1;
    }
}

// The mirror image of right_side: scans row from right down to left_mark.
void left_side(int row, int left_mark, int right, const std::uint8_t* limits)
{
    int next_row = row + scan.step;
    bool deeper = good_row(next_row) && (!limits || limits[0] >= limits[1]);
    int leftmost = 0;
    if (limits) {
        leftmost = std::max(0, scan.start_col - limits[0]);
        left_mark = std::max(left_mark, leftmost);
        ++limits;
    }

    while (right >= left_mark) {
        int left_edge = std::max<int>(run_left[row][right], leftmost);

        if (!is_clear(row, right)) {
            if (left_edge < left_mark)
                left_edge = is_clear(row - scan.step, left_mark) ? left_mark - 1 : left_mark;
            mark(row, left_edge, right);
            right = left_edge - 1;
            continue;
        }

        if (right != scan.start_col) {
            while (right >= left_edge && !line_from_start(right, row))
                --right;
            if (right < leftmost)
                return;
            if (right == leftmost) {
                mark(row, leftmost, leftmost);
                return;
            }
            if (right <= left_edge) {
                right = left_edge;
                continue;
            }
        }

        int left;
        if (left_mark > left_edge) {
            left = left_mark;
            while (left >= left_edge && line_from_start(left, row))
                --left;
            ++left;
        } else {
            left = left_edge;
        }

        if (left > right)
            break;
        if (left == scan.start_col && right == scan.start_col && scan.start_col > 0
            && !is_clear(row, scan.start_col - 1))
            left = scan.start_col - 1;
        left = std::max(left, leftmost);
        mark(row, left, right);
        if (deeper)
            left_side(next_row, left, right, limits);
        right = left - 1;
    }
}

} // namespace

void clear_sight_matrix(sight_matrix& m)
{
    std::memset(m.cells, 0, sizeof m.cells);
    std::memset(m.lowest, last_column, sizeof m.lowest);
    std::memset(m.highest, 0, sizeof m.highest);
}

int circle_offset(int range, int distance)
{
    return circle_data[circle_start[range] + distance];
}

bool blocks_sight(int x, int y, const map_cell& cell)
{
    int typ = cell.typ;
    if (is_rock_like(typ) || typ == TREE)
        return true;
    if (typ == DOOR && (cell.feature & (door_closed | door_locked | door_trapped)))
        return true;
    if (typ == CLOUD || typ == WATER)
        return true;
    if (typ == MOAT && (hero.state_bits & state_underwater))
        return true;
    for (const obj* o = level.object_grid[x][y]; o; o = o->nexthere)
        if (o->otyp == KIND_BOULDER)
            return true;
    const monst* m = level.monster_grid[x][y];
    if (m && (!mon_invisible(m) || hero_sees_invisible())) {
        if (m->m_ap_type == disguise_object && static_cast<int>(m->disguise) == KIND_BOULDER)
            return true;
        int symbol = static_cast<int>(m->disguise);
        if (m->m_ap_type == disguise_furniture
            && (symbol == S_vcdoor || symbol == S_hcdoor || symbol == S_tree || symbol <= S_trwall))
            return true;
    }
    return false;
}

void set_square_clear(int row, int column)
{
    if (!good_row(row) || column < 1 || column > last_column || is_clear(row, column))
        return;
    // The blocked run the square belonged to, read before the change.
    int old_first = run_left[row][column];
    int old_last = run_right[row][column];
    clear_grid[row][column] = 1;

    int first = column, last = column;
    if (is_clear(row, column - 1))
        first = run_left[row][column - 1] + 1;
    if (column < last_column && is_clear(row, column + 1))
        last = clear_run_end(row, column + 1);
    close_run(row, first, last, false);
    if (old_first < column)
        close_run(row, old_first, column - 1, true);
    if (old_last > column)
        close_run(row, column + 1, old_last, true);
}

void set_square_blocked(int row, int column)
{
    if (!good_row(row) || column < 1 || column > last_column || !is_clear(row, column))
        return;
    // The clear run the square belonged to, read before the change.
    int old_first = run_left[row][column] + 1;
    int old_last = clear_run_end(row, column);
    clear_grid[row][column] = 0;

    int first = column, last = column;
    if (!is_clear(row, column - 1))
        first = run_left[row][column - 1];
    if (column < last_column && !is_clear(row, column + 1))
        last = run_right[row][column + 1];
    close_run(row, first, last, true);
    if (old_first < column)
        close_run(row, old_first, column - 1, false);
    if (old_last > column)
        close_run(row, column + 1, old_last, false);
}

void rebuild_sight_row(int row)
{
    clear_grid[row][0] = 0;
    bool blocked = true;            // column 0
    int run_start = 0;
    for (int x = 1; x <= last_column; ++x) {
        bool here = blocks_sight(x, row, level.levl[x][row]);
        clear_grid[row][x] = here ? 0 : 1;
        if (here != blocked) {
            close_run(row, run_start, x - 1, blocked);
            run_start = x;
            blocked = here;
        }
    }
    close_run(row, run_start, last_column, blocked);
}

void clear_sight_grid()
{
    std::memset(clear_grid, 0, sizeof clear_grid);
    for (int row = 0; row <= last_row; ++row)
        close_run(row, 0, last_column, true);
}

bool clear_sight_line(int x1, int y1, int x2, int y2)
{
    return line_is_clear(x1, y1, x2, y2);
}

void view_from(int row, int column, sight_matrix* target, int range,
               area_callback callback, void* arg)
{
    // A callback may itself scan; its caller's scan goes on afterwards.
    scan_state outer = scan;
    scan = scan_state{row, column, 1, target, callback, arg};

    int left, right;
    if (is_clear(row, column)) {
        left = run_left[row][column];
        right = run_right[row][column];
    } else {
        if (column == 0)
            left = 0;
        else if (is_clear(row, column - 1))
            left = run_left[row][column - 1];
        else
            left = column - 1;
        if (column == last_column)
            right = last_column;
        else if (is_clear(row, column + 1))
            right = run_right[row][column + 1];
        else
            right = column + 1;
    }

    const std::uint8_t* limits = nullptr;
    if (range != 0) {
        if (range < 1 || range > max_sight_range)
            panic("view_from called with range %d", range);
        left = std::max(left, column - range);
        right = std::min(right, column + range);
        limits = circle_data + circle_start[range] + 1;
    }

    if (callback) {
        for (int c = left; c <= right; ++c)
            callback(c, row, arg);
    } else {
        for (int c = left; c <= right; ++c)
            target->cells[row][c] |= sight_could_see;
        target->lowest[row] = static_cast<std::uint8_t>(left);
        target->highest[row] = static_cast<std::uint8_t>(right);
    }

    if (row + 1 <= last_row) {
        scan.step = 1;
        if (column < last_column)
            right_side(row + 1, column, right, limits);
        if (column > 0)
            left_side(row + 1, left, column, limits);
    }
    if (row - 1 >= 0) {
        scan.step = -1;
        if (column < last_column)
            right_side(row - 1, column, right, limits);
        if (column > 0)
            left_side(row - 1, left, column, limits);
    }
    scan = outer;
}
