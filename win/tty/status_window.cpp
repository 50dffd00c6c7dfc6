// The console port's status window: two or three lines at the foot of the
// screen. Field values arrive one by one from the core; at each flush the
// fields are laid out, shortened until the last line fits, and only those
// whose text, colour, attribute or place changed are written again.
#include "win/tty/status_window.h"

#include <cstdio>
#include <cstring>

#include "core/display/status.h"
#include "core/display/symbols.h"
#include "core/frame/game_context.h"
#include "core/frame/internal_ports.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/end_game/end_game.h"
#include "core/hero/hero.h"
#include "core/options/flags.h"
#include "core/options/paniclog.h"
#include "jp/kanji.h"
#include "win/tty/console_screen.h"
#include "win/tty/map_output.h"
#include "win/tty/tty_windows.h"

namespace {

// Keeps two records of each field, the one being laid out and the one last drawn, and works from
// their differences. tty_status_update stores a value in st.now when the core sends it; a flush or
// reset request then runs fit_status_lines, which measures the lines again with ever shorter
// names, and render_status, which draws the slots marked for redraw and copies the slots to
// st.before. Until each enabled field of the layout has had a value, nothing is drawn, unless
// truncation is already expected.
constexpr int layout_slots = 15;

// Each row ends at -1, and the loops stop there. The second row fills all 15 slots with 14 fields
// and the -1, so one more field there needs a larger layout_slots.
constexpr int two_line_layout[3][layout_slots] = {
    {BL_TITLE, BL_STR, BL_DX, BL_CO, BL_IN, BL_WI, BL_CH, BL_ALIGN, BL_SCORE, -1},
    {BL_LEVELDESC, BL_GOLD, BL_HP, BL_HPMAX, BL_ENE, BL_ENEMAX, BL_AC, BL_XP, BL_EXP, BL_HD,
     BL_TIME, BL_HUNGER, BL_CAP, BL_CONDITION, -1},
    {-1},
};
// BL_CAP sits on the second line here. fit_status_lines measures the last line alone, which is why
// it shortens the encumbrance name only in the two-line layout.
constexpr int three_line_layout[3][layout_slots] = {
    {BL_TITLE, BL_STR, BL_DX, BL_CO, BL_IN, BL_WI, BL_CH, BL_SCORE, -1},
    {BL_ALIGN, BL_GOLD, BL_HP, BL_HPMAX, BL_ENE, BL_ENEMAX, BL_AC, BL_XP, BL_EXP, BL_HD,
     BL_HUNGER, BL_CAP, -1},
    {BL_LEVELDESC, BL_TIME, BL_CONDITION, -1},
};

struct condition_names {
    unsigned long mask;
    const char* names[3];   // long, medium, short
};
// Table order is screen order, so when room runs out the later conditions are the ones lost. At
// the medium width only the second entry gets shorter; the rest give up columns at the short
// width.
constexpr condition_names tty_conditions[13] = {
    {0x1, {"石化", "石化", "石"}}, {0x2, {"どろどろ", "どろ", "ど"}},
    {0x4, {"窒息", "窒息", "窒"}}, {0x8, {"食毒", "食毒", "毒"}},
    {0x10, {"病気", "病気", "病"}}, {0x20, {"盲目", "盲目", "盲"}},
    {0x40, {"耳聾", "耳聾", "聾"}}, {0x80, {"眩暈", "眩暈", "眩"}},
    {0x100, {"混乱", "混乱", "混"}}, {0x200, {"幻覚", "幻覚", "幻"}},
    {0x400, {"浮遊", "浮遊", "浮"}}, {0x800, {"飛行", "飛行", "飛"}},
    {0x1000, {"騎乗", "騎乗", "騎"}},
};
// The first index is encumbrance_width_level, the second the level from 0 to 5; level 0 has no
// text.
constexpr const char* tty_encumbrance[3][6] = {
    {"", "よろめき", "圧迫", "限界", "荷重", "超過"},
    {"", "よろ", "圧迫", "限界", "荷重", "超過"},
    {"", "よ", "圧", "限", "重", "超"},
};

// One field's place, look and state. valid means a value has come since the last reset_tracking,
// dirty that the text or colour may differ from what was drawn, and redraw is the verdict of
// measure_status_fields that render_status acts on and clears.
struct status_slot {
    int field = -1;
    int colour = status_no_colour;
    int attributes = 0;
    int x = 0, y = 0;
    int length = 0;
    bool valid = false, dirty = false, redraw = false, checked = false;
};

struct status_state {
    const int (*layout)[layout_slots] = two_line_layout;
    int lines = 2;
    status_slot now[status_field_count];
    status_slot before[status_field_count];
    unsigned long conditions = 0;
    // Words 0 to 15 hold the conditions shown in each colour, words 16 to 20 those shown with each
    // attribute.
    unsigned long colour_masks[21] = {};
    int bar_percent = 0;
    int bar_colour = status_no_colour;
    int condition_width_level = 0;
    int encumbrance_level = 0;
    int encumbrance_width_level = 0;
    int dlvl_shortened = 0;
    int last_col_now[3] = {};
    // The column after the last drawn field of each line; 0 means nothing is known and lets
    // render_status clear the rest of the line.
    int last_col_before[3] = {};
    bool truncation_expected = false;
    bool window_prepared = false;
    int unexpected_truncations = 0;
    char dungeon_level[200] = "";   // as the core sent it, before shortening
};
status_state st;

bool highlighting()
{
    return iflags.statushilites != 0;
}

// This is the core's own buffer, not a copy, so encumbrance_text and shorten_dungeon_level change
// the stored value itself.
char* value_of(int field)
{
    return generic_status[field].value;
}

bool field_enabled(int field)
{
    return field >= 0 && field < status_field_count && generic_status[field].enabled
        && generic_status[field].value;
}

bool first_of_line(int field)
{
    for (int line = 0; line < st.lines; ++line)
        if (st.layout[line][0] == field)
            return true;
    return false;
}

void cut_trailing_blanks(char* text)
{
    std::size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == ' ')
        text[--n] = '\0';
}

int condition_width()
{
    int width = 0;
    for (const condition_names& c : tty_conditions)
        if (st.conditions & c.mask)
            width += 1 + static_cast<int>(std::strlen(c.names[st.condition_width_level]));
    return width;
}

// The encumbrance field's text at the current width: its format's blank and
// the name.
void encumbrance_text()
{
    char* value = value_of(BL_CAP);
    const int level = st.encumbrance_level;
    if (level <= 0 || level > 5) {
        value[0] = '\0';
    } else {
        std::snprintf(value, 200, "%s%s", first_of_line(BL_CAP) ? "" : " ",
                      tty_encumbrance[st.encumbrance_width_level][level]);
    }
    st.now[BL_CAP].length = static_cast<int>(std::strlen(value));
}

// "Dlvl" becomes "Dl"; a text without it stays as it is.
void shorten_dungeon_level()
{
    char* value = value_of(BL_LEVELDESC);
    char* at = std::strstr(value, "Dlvl");
    if (at && std::strchr(value, ':')) {
        // "Dlvl:12" has its ":12" and terminator moved two bytes left and becomes "Dl:12", 5
        // columns instead of 7.
        std::memmove(at + 2, at + 4, std::strlen(at + 4) + 1);
        st.now[BL_LEVELDESC].length = static_cast<int>(std::strlen(value));
        st.now[BL_LEVELDESC].dirty = true;
    }
    st.dlvl_shortened = 1;
}

bool check_windowdata()
{
    tty_window* w = tty_window_or_null(status_window);
    if (!w) {
        write_paniclog("check_windowdata", " null status window.");
        return false;
    }
    if (!st.window_prepared) {
        tty_clear_dvwindow(status_window);
        st.window_prepared = true;
    }
    return true;
}

// Tells whether a field may stay as it is on the screen: same colour and attributes, and either no
// new value or one whose bytes equal the window's stored line at that place. It spares the drawing
// when the core sends the same value twice.
bool keeps_screen(int field, const status_slot& s, const tty_window* w)
{
    const status_slot& b = st.before[field];
    if (s.colour != b.colour || s.attributes != b.attributes)
        return false;
    if (!s.dirty)
        return true;
    if (s.y >= w->rows || !w->lines || !w->lines[s.y])
        return false;
    const char* stored = w->lines[s.y] + s.x - 1;
    const int room = w->cols - s.x;
    return s.length <= room && std::strncmp(stored, value_of(field), static_cast<std::size_t>(s.length)) == 0;
}

// Gives each enabled field its line and column from the lengths before it, decides what must be
// drawn again and puts the next free column of each line in widths. False means that some field
// has had no value yet, or that the window is gone. It may run several times per flush, so each
// pass works out redraw anew.
bool measure_status_fields(bool force, int* widths)
{
    if (!check_windowdata())
        return false;
    tty_window* w = tty_window_of(status_window);
    bool all_valid = true;
    for (int line = 0; line < st.lines; ++line) {
        int col = 1;
        bool moved = false;
        for (int i = 0; i < layout_slots && st.layout[line][i] != -1; ++i) {
            const int field = st.layout[line][i];
            if (!field_enabled(field))
                continue;
            status_slot& s = st.now[field];
            s.redraw = false;
            s.y = line;
            s.x = col;
            // Worked out here rather than on arrival because the width level can change between
            // two passes.
            if (field == BL_CONDITION)
                s.length = condition_width();
            if (!s.valid)
                all_valid = false;
            const status_slot& b = st.before[field];
            const bool place_changed = s.x != b.x || s.length != b.length;
            // keep only withdraws the dirty flag as a reason to draw; a changed place, force or an
            // earlier move on the line still redraws the field.
            const bool keep = all_valid && !moved && !force && field != BL_CONDITION && !s.redraw
                              && keeps_screen(field, s, w);
            s.redraw = force || moved || place_changed || (s.dirty && !keep)
                       || (field == BL_CONDITION && s.dirty) || !b.valid;
            // Compares right edges. A field at column 20 growing from 6 to 7 columns ends at 27
            // instead of 26, so those after it on the line are drawn again.
            if (s.x + s.length != b.x + b.length)
                moved = true;
            col += s.length;
        }
        widths[line] = col;
    }
    return all_valid;
}

// Starts from the longest forms at each flush, so names grow back as soon as there is room. Each
// pass that is still too wide takes one step: medium condition names, short ones, medium
// encumbrance, short encumbrance, then "Dl" for "Dlvl". True means the last line fits.
bool fit_status_lines(bool force)
{
    tty_window* w = tty_window_or_null(status_window);
    const int cols = w ? w->cols : 80;
    st.condition_width_level = 0;
    if (st.lines == 2)
        st.encumbrance_width_level = 0;
    encumbrance_text();
    if (st.dlvl_shortened) {
        std::snprintf(value_of(BL_LEVELDESC), 200, "%s", st.dungeon_level);
        st.now[BL_LEVELDESC].length = static_cast<int>(std::strlen(st.dungeon_level));
        st.dlvl_shortened = 0;
    }
    int widths[3] = {};
    int step = 0;
    for (int attempt = 0; attempt < 6; ++attempt) {
        if (!measure_status_fields(force, widths))
            return false;
        // widths holds the next free column, so on 80 columns a value of 80, with 79 in use, fits
        // and 81 doesn't.
        if (widths[st.lines - 1] - 1 <= cols - 1)
            return true;
        if (attempt == 0) {
            st.condition_width_level = 1;
        } else if (attempt == 1) {
            st.condition_width_level = 2;
        } else {
            switch (step++) {
            case 0:
                if (st.lines == 2)
                    st.encumbrance_width_level = 1;
                encumbrance_text();
                break;
            case 1:
                if (st.lines == 2)
                    st.encumbrance_width_level = 2;
                encumbrance_text();
                break;
            case 2:
                shorten_dungeon_level();
                break;
            default:
                // Nothing is left to shorten. The flag overrules the false result in
                // tty_status_update, so the line is drawn cut off and the cut isn't reported.
                st.truncation_expected = true;
                return false;
            }
        }
    }
    return false;
}

void text_attributes_on(int attributes)
{
    if (attributes & hl_attr_bold) attribute_on(1);
    if (attributes & hl_attr_dim) attribute_on(2);
    if (attributes & hl_attr_underline) attribute_on(4);
    if (attributes & hl_attr_blink) attribute_on(5);
    if (attributes & hl_attr_inverse) attribute_on(7);
}

void text_attributes_off(int attributes)
{
    if (attributes & hl_attr_bold) attribute_off(1);
    if (attributes & hl_attr_dim) attribute_off(2);
    if (attributes & hl_attr_underline) attribute_off(4);
    if (attributes & hl_attr_blink) attribute_off(5);
    if (attributes & hl_attr_inverse) attribute_off(7);
}

// Writes blanks over the cells of the line that are not blank already.
void blank_gap(tty_window* w, int y, int from, int to)
{
    for (int x = from; x < to && x < w->cols; ++x) {
        if (w->lines[y][x - 1] != ' ')
            tty_putstatusfield(" ", x, y);
    }
}

// Draws the set conditions one by one from col and returns the column after them, at most w->cols.
// On three lines the group moves right first, under the hunger field if that stands further right
// and leaves room, otherwise against the right edge: 10 columns on a width of 80 start at 70.
int render_conditions(tty_window* w, status_slot& s, int col)
{
    const int width = condition_width();
    if (st.lines == 3 && st.conditions) {
        int start = col;
        // The second line was drawn and copied to before earlier in the same pass, so a shown
        // hunger field has its present place here.
        const status_slot& hunger = st.before[BL_HUNGER];
        if (hunger.y < s.y && hunger.x > col && hunger.x + width <= w->cols)
            start = hunger.x;
        else if (w->cols - width > col && w->cols - width >= 1)
            start = w->cols - width;
        if (start > col)
            blank_gap(w, s.y, col, start);
        col = start;
        s.x = start;
    }
    for (const condition_names& c : tty_conditions) {
        if (!(st.conditions & c.mask))
            continue;
        const char* name = c.names[st.condition_width_level];
        if (col >= w->cols) {
            if (!st.truncation_expected)
                impossible("Unexpected condition placement overflow for \"%s\"", name);
            break;
        }
        tty_putstatusfield(" ", col, s.y);
        ++col;
        int attributes = 0;
        int colour = -1;
        if (highlighting()) {
            const struct { int word; int bit; } words[] = {
                {16, hl_attr_dim}, {17, hl_attr_blink}, {18, hl_attr_underline},
                {19, hl_attr_inverse}, {20, hl_attr_bold},
            };
            for (const auto& word : words)
                if (st.colour_masks[word.word] & c.mask)
                    attributes |= word.bit;
            // With several colours set for one condition the lowest number wins.
            for (int k = 0; k < 16; ++k) {
                if (st.colour_masks[k] & c.mask) {
                    colour = k;
                    break;
                }
            }
        }
        text_attributes_on(attributes);
        if (colour >= 0 && colour != status_no_colour)
            set_colour(colour);
        tty_putstatusfield(name, col, s.y);
        if (colour >= 0 && colour != status_no_colour)
            colour_off();
        text_attributes_off(attributes);
        col += static_cast<int>(std::strlen(name));
    }
    if (col > w->cols) {
        if (!st.truncation_expected && st.unexpected_truncations++ == 0)
            write_paniclog("render_status()", " unexpected truncation.");
        col = w->cols;
    }
    return col;
}

// Draws the title between brackets as a bar of 30 cells, its left part inverse in proportion to
// bar_percent: 45 percent gives 30 * 45 / 100 = 13 cells, and 2 percent, which divides to 0, still
// gets one. It takes 32 columns, the length tty_status_update sets for the title.
int render_title_bar(status_slot& s, int col)
{
    char padded[64];
    std::snprintf(padded, sizeof padded, "%-30.30s", value_of(BL_TITLE));
    int filled;
    if (st.bar_percent >= 100) {
        filled = 30;
    } else {
        filled = 30 * st.bar_percent / 100;
        if (st.bar_percent > 0 && filled < 1)
            filled = 1;
        if (filled > 29)
            filled = 29;
    }
    // Never split a two-byte character between the two parts of the bar.
    if (filled > 0 && filled < 30 && splits_sjis_pair(padded, filled))
        --filled;
    tty_putstatusfield("[", col, s.y);
    char part[64];
    std::memcpy(part, padded, static_cast<std::size_t>(filled));
    part[filled] = '\0';
    attribute_on(attr_inverse);
    const bool coloured = highlighting() && st.bar_colour != status_no_colour;
    if (coloured)
        set_colour(st.bar_colour);
    tty_putstatusfield(part, col + 1, s.y);
    if (coloured)
        colour_off();
    attribute_off(attr_inverse);
    tty_putstatusfield(padded + filled, col + 1 + filled, s.y);
    tty_putstatusfield("]", col + 31, s.y);
    return col + 32;
}

int render_field(int field, status_slot& s, int col)
{
    const char* text = value_of(field);
    if (highlighting()) {
        // The leading blanks, and a slash that opens BL_EXP, are written plain, so that inverse or
        // underline covers the value and not the gap before it.
        int lead = 0;
        while (text[lead] == ' ' || (field == BL_EXP && lead == 0 && text[0] == '/'))
            ++lead;
        if (lead > 0) {
            char plain[16];
            std::snprintf(plain, sizeof plain, "%.*s", lead < 15 ? lead : 15, text);
            tty_putstatusfield(plain, col, s.y);
        }
        text_attributes_on(s.attributes);
        if (s.colour != status_no_colour)
            set_colour(s.colour);
        tty_putstatusfield(text + lead, col + lead, s.y);
        if (s.colour != status_no_colour)
            colour_off();
        text_attributes_off(s.attributes);
    } else {
        tty_putstatusfield(text, col, s.y);
    }
    return col + s.length;
}

// Goes over the layout in the same order as measure_status_fields and uses its redraw marks, so
// the measuring has to come first. A field without the mark only moves col past itself.
void render_status()
{
    tty_window* w = tty_window_or_null(status_window);
    if (!w) {
        write_paniclog("render_status", "WIN_ERR on status window.");
        return;
    }
    for (int line = 0; line < st.lines; ++line) {
        int col = 1;
        for (int i = 0; i < layout_slots && st.layout[line][i] != -1; ++i) {
            const int field = st.layout[line][i];
            if (!field_enabled(field))
                continue;
            status_slot& s = st.now[field];
            if (!s.redraw) {
                col = s.x + s.length;
            } else if (field == BL_CONDITION) {
                col = render_conditions(w, s, col);
            } else if (field == BL_TITLE && iflags.hitpointbar) {
                col = render_title_bar(s, col);
            } else {
                col = render_field(field, s, col);
            }
            st.last_col_now[line] = col;
            s.dirty = s.redraw = s.checked = false;
            st.before[field] = s;
        }
        // A line that ended at column 60 and now ends at 52 leaves 8 old cells, which are cleared
        // on the screen and in the stored copy alike.
        if ((col < st.last_col_before[line] || st.last_col_before[line] == 0) && col < w->cols) {
            tty_curs(status_window, col, line);
            clear_to_end_of_line();
            if (w->lines && w->lines[line])
                for (int x = col; x < w->cols; ++x)
                    w->lines[line][x - 1] = ' ';
        }
        st.last_col_before[line] = col;
    }
}

void reset_tracking()
{
    for (int i = 0; i < status_field_count; ++i) {
        st.now[i] = status_slot{};
        st.before[i] = status_slot{};
    }
}

} // namespace

void tty_status_init()
{
    st.lines = iflags.statuslines > 2 ? 3 : 2;
    st.layout = st.lines == 3 ? three_line_layout : two_line_layout;
    reset_tracking();
    st.conditions = 0;
    st.bar_percent = 0;
    st.bar_colour = status_no_colour;
    st.window_prepared = false;
    st.truncation_expected = false;
    for (int& c : st.last_col_before)
        c = 0;
    generic_status_init();
}

void tty_status_enablefield(int field, const char* name, const char* format, bool enable)
{
    generic_status_enablefield(field, name, format, enable);
}

// Stores one value and draws nothing, except for the requests BL_FLUSH and BL_RESET, of which the
// second draws all enabled fields again. Values for disabled fields are dropped. A null value
// counts as empty text or as no conditions.
void tty_status_update(int field, void* value, int /*change*/, int percent, int colour,
                       unsigned long* colourmasks)
{
    if (field < BL_RESET || field >= status_field_count)
        return;
    if (field == BL_FLUSH || field == BL_RESET) {
        const bool force = field == BL_RESET;
        if (!fit_status_lines(force) && !st.truncation_expected)
            return;
        render_status();
        return;
    }
    if (!field_enabled(field))
        return;
    status_slot& s = st.now[field];
    s.field = field;
    s.valid = s.dirty = s.checked = true;
    if (field == BL_CONDITION) {
        st.conditions = value ? *static_cast<unsigned long*>(value) : 0;
        if (colourmasks)
            std::memcpy(st.colour_masks, colourmasks, sizeof st.colour_masks);
        st.truncation_expected = false;
        return;
    }

    char text[256];
    const char* source = value ? static_cast<const char*>(value) : "";
    if (field == BL_GOLD) {
        expand_glyph_escapes(text, source);
        source = text;
    }
    const char* format = generic_status[field].format ? generic_status[field].format : "%s";
    // The blank that parts two fields isn't wanted at the left edge, so " %s" is used as "%s"
    // there.
    if (format[0] == ' ' && first_of_line(field))
        ++format;
    char formatted[256];
    // The format is the core's own field format, never outside text.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::snprintf(formatted, sizeof formatted, format, source);
#pragma GCC diagnostic pop
    // An empty value in a " %s" format would leave a lone blank and take a column for nothing.
    if (std::strcmp(formatted, " ") == 0)
        formatted[0] = '\0';
    // A field holds at most 199 bytes, cut on a whole character.
    const std::size_t kept = sjis_cut_length(formatted, 199);
    std::memcpy(value_of(field), formatted, kept);
    value_of(field)[kept] = '\0';
    // A colour argument of 0x0203, for instance, gives colour 3 and attributes 2.
    s.colour = colour & 0xFF;
    s.attributes = (colour >> 8) & 0xFF;
    s.length = static_cast<int>(std::strlen(value_of(field)));

    switch (field) {
    case BL_TITLE:
        if (iflags.hitpointbar) {
            s.length = 32;
            s.colour = st.bar_colour;
        }
        break;
    case BL_CAP:
        st.encumbrance_width_level = 0;
        st.encumbrance_level = status_encumbrance_index();
        break;
    case BL_GOLD:
        if (std::strstr(value_of(field), "\\G"))
            s.length -= 9;
        break;
    case BL_HP:
        if (iflags.hitpointbar) {
            st.bar_percent = percent;
            st.bar_colour = colour & 0xFF;
            // The bar changes with the hit points though the title text hasn't, so the title's
            // slot must be marked here.
            st.now[BL_TITLE].dirty = true;
            st.now[BL_TITLE].colour = st.bar_colour;
        }
        break;
    case BL_LEVELDESC:
    case BL_HUNGER:
        if (field == BL_LEVELDESC)
            st.dlvl_shortened = 0;
        cut_trailing_blanks(value_of(field));
        s.length = static_cast<int>(std::strlen(value_of(field)));
        if (field == BL_LEVELDESC)
            std::snprintf(st.dungeon_level, sizeof st.dungeon_level, "%s", value_of(field));
        break;
    default:
        break;
    }
}

// Writes whole characters up to the column before the last and keeps three things in step for each
// byte: the display's cursor, the window's cursor and the stored line that keeps_screen and
// blank_gap read. On 80 columns a two-byte character fits at 78 but not at 79.
void tty_putstatusfield(const char* text, int x, int y)
{
    tty_window* w = tty_window_or_null(status_window);
    if (!w)
        panic("tty_putstatusfield: Invalid WinDesc\n");
    if (x >= w->cols || y >= w->rows || !text)
        return;
    tty_curs(status_window, x, y);
    int i = 0;
    for (const char* p = text; *p;) {
        const int length = static_cast<int>(sjis_char_length(p));
        if (x + i + length - 1 >= w->cols)
            break;
        for (int k = 0; k < length; ++k) {
            kanji_put_byte(static_cast<unsigned char>(p[k]));
            if (tty_display)
                ++tty_display->cur_col;
            ++w->cur_col;
            if (w->lines && w->lines[y])
                w->lines[y][x + i - 1] = p[k];
            ++i;
        }
        p += length;
    }
    kanji_put_byte(0);
}

// Closes the window, sets the fields up again for the new number of lines and restarts the status
// through status_initialize. The map is clipped when the screen has fewer rows than 22 plus the
// status lines: with three lines, 24 rows are too few and 25 enough.
void rebuild_status_window()
{
    tty_window* w = tty_window_or_null(status_window);
    if (status_window != WIN_NONE && w) {
        // The window still has its old row count here, so this catches the change to fewer lines,
        // whose surplus row must be wiped while the window exists.
        if (iflags.statuslines < w->rows)
            tty_clear_dvwindow(status_window);
        tty_destroy_dvwindow(status_window);
        status_window = WIN_NONE;
    }
    generic_status_finish();
    tty_status_init();
    if (status_window != WIN_NONE)
        tty_clear_dvwindow(status_window);
    status_initialize(true);
    // With too few rows for the map and the status lines, the map scrolls
    // around the hero.
    if (tty_display && tty_display->rows < iflags.statuslines + 22) {
        start_map_clipping();
        if (hero.x != 0)
            tty_cliparound(hero.x, hero.y);
    } else {
        stop_map_clipping();
    }
}
