// The console port's menus and text windows. A menu keeps its items in a
// list and is drawn page by page only when shown; every page letters its
// selectable items from 'a' again. A text window keeps its lines and is
// paged with "--More--".
#include "win/tty/menus.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/display/display.h"
#include "core/end_game/end_game.h"
#include "core/frame/alloc.h"
#include "core/frame/message.h"
#include "core/frame/program_state.h"
#include "core/frame/utilities.h"
#include "core/hero/hero.h"
#include "core/options/data_library.h"
#include "core/options/flags.h"
#include "core/options/menu_command_keys.h"
#include "core/options/pattern_rules.h"
#include "jp/kanji.h"
#include "win/tty/console_screen.h"
#include "win/tty/line_input.h"
#include "win/tty/message_line.h"
#include "win/tty/tty_windows.h"

namespace {

constexpr int escape = 27;
constexpr int no_colour = 8;
constexpr std::size_t item_text_max = 255;
// Equals the number of letters in a-z and A-Z, so the lettering in tty_end_menu cannot run out
// within one page.
constexpr int max_page_lines = 52;
// The menu command keys before remapping.
constexpr char default_menu_keys[] = "^|><.-@,\\~:";
// What dismisses a text window's "--More--".
constexpr char text_more_keys[] = " \r\n\033";

// Panics on a missing window or one of another type, so callers use the result without a check.
tty_window* menu_window_of(int window)
{
    tty_window* w = tty_window_or_null(window);
    if (!w || w->type != WIN_MENU)
        panic("Bad window id %d", window);
    return w;
}

// An item with an all-zero identifier is a heading or plain line: it is drawn, but the toggles,
// bulk selection and search pass over it.
bool selectable(const tty_menu_item* item)
{
    return !menu_id_is_zero(item->identifier);
}

// push_item adds at the head, which leaves the list backwards; this relinks it in place into the
// order the items were added.
tty_menu_item* reverse_items(tty_menu_item* list)
{
    tty_menu_item* reversed = nullptr;
    while (list) {
        tty_menu_item* next = list->next;
        list->next = reversed;
        reversed = list;
        list = next;
    }
    return reversed;
}

// The window owns the item and its copy of the text until free_menu_items releases both. A count
// of -1 means that no number was given.
void push_item(tty_window* w, const menu_id& id, char selector, char group, int attr, const char* text,
               bool preselected)
{
    tty_menu_item* item = static_cast<tty_menu_item*>(alloc_or_panic(sizeof(tty_menu_item)));
    item->identifier = id;
    item->count = -1;
    item->text = dup_string(text);
    item->attribute = attr;
    item->selected = preselected;
    item->selector = selector;
    item->group_selector = group;
    item->next = w->items;
    w->items = item;
}

// Writes a menu line's text from the screen cursor, stopping at the last
// column; the mark of a selected item is drawn in place of its third byte.
void draw_item_text(const tty_menu_item* item, int colour, int attr)
{
    const char* text = item->text;
    // For a line such as "a - sword" the colour and attribute start at byte 4, leaving the letter
    // and the mark plain. Headings are highlighted from their first byte.
    int highlight_from = 0;
    if (selectable(item) && text[0] && text[1] == ' ' && (text[2] == '-' || text[2] == '+' || text[2] == '#')
        && text[3] == ' ')
        highlight_from = 4;
    const bool highlighted = colour != no_colour || attr != 0;
    const int width = tty_display->cols;
    int n = 0;
    bool started = false;
    for (const char* p = text; *p;) {
        const std::size_t length = sjis_char_length(p);
        // A character is drawn only if it ends before the last column is passed, and a two-byte
        // one is never split. On 80 columns with cur_col at 78, a one-byte character still fits
        // but a two-byte one ends the line.
        if (tty_display->cur_col + static_cast<int>(length) >= width)
            break;
        if (n >= highlight_from && !started && highlighted) {
            attribute_on(attr);
            if (colour != no_colour)
                set_colour(colour);
            started = true;
        }
        for (std::size_t i = 0; i < length; ++i, ++n) {
            unsigned char byte = static_cast<unsigned char>(p[i]);
            // The mark is worked out from the item's state while drawing, and the stored text
            // keeps its '-'. This is how selections made on other pages appear when their page is
            // drawn.
            if (n == 2 && selectable(item) && item->selected)
                byte = item->count == -1 ? '+' : '#';
            kanji_put_byte(byte);
            ++tty_display->cur_col;
        }
        p += length;
    }
    // A text that stops before the highlight begins never switched anything on, so nothing is
    // switched off.
    if (started) {
        if (colour != no_colour)
            colour_off();
        attribute_off(attr);
    }
}

void draw_item_mark(int window, int line, const tty_menu_item* item)
{
    char mark = item->selected ? (item->count == -1 ? '+' : '#') : '-';
    // draw_page puts a blank in column 1 and the text from column 2, so the text's third byte, the
    // mark, is in column 4. The item must be on the page being shown.
    tty_curs(window, 4, line);
    if (item->attribute)
        attribute_on(item->attribute);
    kanji_put_byte(static_cast<unsigned char>(mark));
    ++tty_display->cur_col;
    if (item->attribute)
        attribute_off(item->attribute);
}

// The toggle of one item with or without a count in progress. A count of 0
// in progress leaves the item as it is.
void toggle_item(int window, tty_menu_item* item, int line, bool on_page, bool counting, long count)
{
    if (counting && count == 0)
        return;
    // A count typed for an item already selected replaces its count and keeps it selected. Without
    // a count the item is unselected and its count goes back to -1, so "5a" followed by "a" clears
    // it.
    if (item->selected) {
        if (counting) {
            item->count = static_cast<std::int32_t>(count);
        } else {
            item->selected = false;
            item->count = -1;
        }
    } else {
        item->selected = true;
        if (counting)
            item->count = static_cast<std::int32_t>(count);
    }
    if (on_page)
        draw_item_mark(window, line, item);
}

// The line number advances over headings too, because it is the item's screen row. Items already
// in the wanted state are skipped, so selecting the page keeps counts entered earlier.
void set_page(int window, tty_menu_item* start, tty_menu_item* end, bool on)
{
    int line = 0;
    for (tty_menu_item* item = start; item != end; item = item->next, ++line) {
        if (!selectable(item) || item->selected == on)
            continue;
        item->selected = on;
        if (!on)
            item->count = -1;
        draw_item_mark(window, line, item);
    }
}

// Inverts every item (group 0) or every item of a group; the page's items
// are redrawn.
void invert_items(int window, tty_window* w, tty_menu_item* start, tty_menu_item* end, char group,
                  bool page_only)
{
    int line = 0;
    for (tty_menu_item* item = start; item != end; item = item->next, ++line) {
        if (!selectable(item) || (group && item->group_selector != group))
            continue;
        item->selected = !item->selected;
        item->count = -1;
        draw_item_mark(window, line, item);
    }
    if (page_only)
        return;
    // The rest of the list is inverted without drawing. The shown page has to be stepped over,
    // since its items were inverted above and a second pass would turn them back. On the last page
    // end is null, so on_page stays true to the end of the list.
    bool on_page = false;
    for (tty_menu_item* item = w->items; item; item = item->next) {
        if (item == start)
            on_page = true;
        if (item == end)
            on_page = false;
        if (on_page || !selectable(item) || (group && item->group_selector != group))
            continue;
        item->selected = !item->selected;
        item->count = -1;
    }
}

// The group keys of a menu that allows picking: in a pick-one menu only
// those of exactly one item.
void collect_group_keys(tty_window* w, char* keys, std::size_t size)
{
    keys[0] = '\0';
    if (w->select_how == PICK_NONE)
        return;
    // Items are counted per group first, so that a pick-one menu can refuse a key that stands for
    // several items. A group key equal to the item's own selector is left out, as it already works
    // as the selector.
    int counts[256] = {};
    for (tty_menu_item* item = w->items; item; item = item->next) {
        if (item->group_selector && item->group_selector != item->selector)
            ++counts[static_cast<unsigned char>(item->group_selector)];
    }
    std::size_t n = 0;
    for (tty_menu_item* item = w->items; item; item = item->next) {
        char g = item->group_selector;
        // The keys gathered so far are searched so that each group key is listed once; they are
        // kept null-terminated throughout for that search.
        if (!g || g == item->selector || key_in(keys, static_cast<unsigned char>(g)))
            continue;
        if (w->select_how == PICK_ONE && counts[static_cast<unsigned char>(g)] != 1)
            continue;
        if (n + 1 < size) {
            keys[n++] = g;
            keys[n] = '\0';
        }
    }
}

// Draws one page and returns the number of its lines; its selectors go into keys.
int draw_page(int window, tty_window* w, tty_menu_item* start, tty_menu_item* end, char* keys)
{
    // A window at the left edge clears the screen from its first row down. One with a column
    // offset shares the screen, so it clears just the right-hand part of its own rows.
    if (!w->col_offset) {
        if (w->row_offset) {
            tty_curs(window, 1, 0);
            clear_to_end_of_screen();
        } else {
            clear_screen();
        }
    }
    int lines = 0;
    std::size_t n = 0;
    for (tty_menu_item* item = start; item != end; item = item->next, ++lines) {
        if (item->selector && n < max_page_lines)
            keys[n++] = item->selector;
        tty_curs(window, 1, lines);
        if (w->col_offset)
            clear_to_end_of_line();
        kanji_put_byte(' ');
        ++tty_display->cur_col;
        int colour = no_colour;
        int attr = item->attribute;
        // After a failed lookup both values are set again, so the item's own attribute is used
        // whatever the call may have written to them.
        if (!iflags.menucolors || !menu_color_for(item->text, &colour, &attr)) {
            colour = no_colour;
            attr = item->attribute;
        }
        draw_item_text(item, colour, attr);
    }
    keys[n] = '\0';
    if (w->col_offset) {
        // Rows left over from a longer page are cleared here. The loop starts at lines + 1 because
        // row lines is the prompt's, which show_page_and_wait clears itself.
        for (int row = lines + 1; row < w->used_rows; ++row) {
            tty_curs(window, 1, row);
            clear_to_end_of_line();
        }
    }
    return lines;
}

} // namespace

void free_menu_items(tty_menu_item* items)
{
    while (items) {
        // The link is read before the item is freed; an empty list is accepted.
        tty_menu_item* next = items->next;
        std::free(items->text);
        std::free(items);
        items = next;
    }
}

// Begins a menu, which is then filled by tty_add_menu and closed by tty_end_menu. Only after that
// can tty_select_menu show it, because the page starts, the letters and the prompt are made by
// tty_end_menu.
void tty_start_menu(int window)
{
    tty_window* w = menu_window_of(window);
    tty_clear_dvwindow(window);
    // A menu draws its items, never lines put into the window before.
    release_window_contents(w, true);
}

// A null text adds nothing. An item with an identifier gets a prefix of its selector and " - ",
// while one without keeps its text as given.
void tty_add_menu(int window, int /*glyph*/, const menu_id* id, char selector, char group, int attr,
                  const char* text, bool preselected)
{
    if (!text)
        return;
    tty_window* w = menu_window_of(window);
    ++w->item_count;
    const menu_id none{};
    const menu_id& identifier = id ? *id : none;
    if (menu_id_is_zero(identifier)) {
        push_item(w, identifier, selector, group, attr, text, preselected);
        return;
    }
    std::size_t length = std::strlen(text);
    if (length > item_text_max) {
        impossible("Menu item too long (%d).", static_cast<int>(length));
        // The cut falls between characters, so up to 255 bytes remain and no two-byte character is
        // halved. With the four-byte prefix and the null that makes at most 260 bytes, within the
        // 263 of line.
        length = sjis_cut_length(text, item_text_max);
    }
    char line[item_text_max + 8];
    // Where the caller gave no selector the '?' holds the place, and tty_end_menu writes the page
    // letter over it.
    std::snprintf(line, sizeof line, "%c - ", selector ? selector : '?');
    std::memcpy(line + 4, text, length);
    line[4 + length] = '\0';
    push_item(w, identifier, selector, group, attr, line, preselected);
}

void tty_end_menu(int window, const char* prompt)
{
    tty_window* w = menu_window_of(window);
    // Reversing must come before the prompt is added. New items go to the head, so the blank line
    // pushed first and the prompt pushed second end up as prompt, blank line, items. Both are
    // counted in item_count and take part in the paging.
    w->items = reverse_items(w->items);
    if (prompt) {
        const menu_id none{};
        tty_add_menu(window, NO_GLYPH, &none, 0, 0, 0, "", false);
        tty_add_menu(window, NO_GLYPH, &none, 0, 0, 0, prompt, false);
    }

    const int width = tty_display ? tty_display->cols : console.width;
    const int height = tty_display ? tty_display->rows : console.height;
    // One screen row is kept for the prompt. On 24 rows a page has 23 lines, so 50 items give (50
    // + 22) / 23 = 3 pages; an empty menu gives 0.
    const int page_lines = std::min(max_page_lines, height - 1);
    w->page_count = (w->item_count + page_lines - 1) / page_lines;
    // The extra slot holds a null after the last page, so page_starts[page + 1] is a valid end for
    // every page. An array already large enough is used again.
    if (w->page_slots < w->page_count + 1) {
        std::free(w->page_starts);
        w->page_slots = w->page_count + 1;
        w->page_starts = static_cast<tty_menu_item**>(
            alloc_or_panic(static_cast<std::uint32_t>(w->page_slots * sizeof(tty_menu_item*))));
    }

    w->cols = 0;
    char letter = 'a';
    int n = 0;
    for (tty_menu_item* item = w->items; item; item = item->next, ++n) {
        if (n % page_lines == 0) {
            letter = 'a';
            w->page_starts[n / page_lines] = item;
        }
        // Items that came with a selector keep it and use up no letter, and neither do headings.
        // The letter is written to the selector and into the shown text together, so the two
        // agree.
        if (selectable(item) && !item->selector) {
            item->text[0] = item->selector = letter;
            letter = letter == 'z' ? 'A' : static_cast<char>(letter + 1);
        }
        int line_width = static_cast<int>(std::strlen(item->text)) + 2;
        // The two extra columns are counted in the width, so a line that is too wide is cut to at
        // most width - 2 bytes, at a character boundary.
        if (line_width > width) {
            item->text[sjis_cut_length(item->text, static_cast<std::size_t>(width - 2))] = '\0';
            line_width = width;
        }
        if (line_width > w->cols)
            w->cols = line_width;
    }
    w->page_starts[w->page_count] = nullptr;

    std::free(w->more_text);
    int prompt_width;
    if (w->page_count > 1) {
        // The counter is only measured, with the highest page number in both places, to size the
        // window. The prompt that is shown is written for each page by show_page_and_wait.
        char counter[64];
        std::snprintf(counter, sizeof counter, "(%ld of %ld) ", static_cast<long>(w->page_count),
                      static_cast<long>(w->page_count));
        prompt_width = static_cast<int>(std::strlen(counter));
        w->more_text = dup_string("");
    } else {
        w->more_text = dup_string("(end) ");
        prompt_width = static_cast<int>(std::strlen(w->more_text));
    }
    if (prompt_width > width) {
        if (w->page_count <= 1)
            w->more_text[width] = '\0';
        prompt_width = width;
    }
    if (prompt_width > w->cols)
        w->cols = prompt_width;
    w->used_cols = w->cols;
    w->rows = w->used_rows = w->page_count > 1 ? page_lines + 1 : w->item_count + 1;
}

// Returns -1 for a cancelled menu, 0 when nothing is selected, or the number of entries in a newly
// allocated array that is left to the caller. In the last case alone is *picks not null.
int tty_select_menu(int window, int how, menu_pick** picks)
{
    tty_window* w = menu_window_of(window);
    *picks = nullptr;
    w->select_how = static_cast<std::int16_t>(how);
    last_ack_key = 0;
    tty_display_dvwindow(window, true);
    // Read before the window is dismissed, so that nothing the dismissal does to the flags can
    // affect the answer.
    const bool cancelled = (w->flags & win_stop) != 0;
    tty_dismiss_dvwindow(window);
    if (cancelled)
        return -1;
    // The list is walked twice, once to size the array and once to fill it in list order. A pick
    // whose count is -1 was selected without a number.
    int n = 0;
    for (tty_menu_item* item = w->items; item; item = item->next) {
        if (item->selected)
            ++n;
    }
    if (n == 0)
        return 0;
    *picks = static_cast<menu_pick*>(alloc_or_panic(static_cast<std::uint32_t>(n * sizeof(menu_pick))));
    menu_pick* pick = *picks;
    for (tty_menu_item* item = w->items; item; item = item->next) {
        if (!item->selected)
            continue;
        pick->item = item->identifier;
        pick->count = item->count;
        ++pick;
    }
    return n;
}

// Puts the window's own prompt, or the general one when it has none, just after the cursor and
// waits for an allowed key. The callers then read that key from last_ack_key.
void show_window_more(tty_window* w, const char* allowed)
{
    const char* prompt = w->more_text ? w->more_text : more_prompt_text;
    const int offset = w->type == WIN_TEXT ? 1 : 2;
    tty_curs(tty_base_window, tty_display->cur_col + offset, tty_display->cur_row);
    if (game_flags.standout)
        attribute_on(attr_bold);
    screen_put_text(prompt, tty_display->cols);
    if (game_flags.standout)
        attribute_off(attr_bold);
    wait_for_dismiss_key(allowed);
}

namespace {

// What one menu session keeps between keys.
struct menu_session {
    int window;
    tty_window* w;
    char* kept_more;             // the window's own prompt, back when the menu ends
    char group_keys[128];
    const char* bound_keys;      // the remapped menu command keys the user bound
    int page = 0;
    bool page_drawn = false;
    tty_menu_item* page_start = nullptr;
    tty_menu_item* page_end = nullptr;
    // The number of lines drawn is also the row of the prompt below them.
    int page_lines = 0;
    char page_keys[max_page_lines + 1] = "";
    char accepted[max_page_lines + 160] = "";
    long count = 0;
    // Kept apart from count because a typed 0 differs from no number at all: the first leaves an
    // item alone, the second toggles it.
    bool counting = false;
    bool finished = false;
};

constexpr std::size_t menu_prompt_size = 128;

bool on_last_page(const menu_session& s)
{
    // A menu without pages counts as being on its last one, so the space key can still end it.
    return s.w->page_count == 0 || s.page == s.w->page_count - 1;
}

// Draws the page when it changed, else puts the cursor back after its
// prompt; then waits for a key that the page accepts.
void show_page_and_wait(menu_session& s)
{
    tty_window* w = s.w;
    if (s.page_drawn) {
        // Toggling redraws single marks and moves the cursor away, so it is put back behind the
        // prompt before the wait.
        tty_curs(s.window, static_cast<int>(std::strlen(w->more_text)) + 2, s.page_lines);
        wait_for_dismiss_key(s.accepted);
        return;
    }
    if (s.page < 0 || (w->page_count > 0 && s.page >= w->page_count))
        panic("bad menu screen page #%d", s.page);
    s.page_start = w->page_count > 0 ? w->page_starts[s.page] : nullptr;
    s.page_end = w->page_count > 0 ? w->page_starts[s.page + 1] : nullptr;
    // The page has to be drawn before the accepted keys are put together, because draw_page is
    // what fills page_keys.
    s.page_lines = draw_page(s.window, w, s.page_start, s.page_end, s.page_keys);
    std::snprintf(s.accepted, sizeof s.accepted, "%s%s 0123456789\033\n\r%s%s", s.page_keys, default_menu_keys,
                  s.group_keys, s.bound_keys);
    if (w->page_count > 1)
        std::snprintf(w->more_text, menu_prompt_size, "(%d/%d)", s.page + 1, w->page_count);
    else
        std::snprintf(w->more_text, menu_prompt_size, "%s", s.kept_more ? s.kept_more : more_prompt_text);
    tty_curs(s.window, 1, s.page_lines);
    clear_to_end_of_line();
    // For a newly drawn page the wait takes place in here, so on either path the key is in
    // last_ack_key when this function returns.
    show_window_more(w, s.accepted);
    s.page_drawn = true;
}

// A digit adds to the count for the next selection; '0' is a group key
// instead when a group has it and no count is under way.
bool add_count_digit(menu_session& s, int key)
{
    if (key < '0' || key > '9' || (key == '0' && !s.counting && key_in(s.group_keys, '0')))
        return false;
    // Digits stop adding once the count has nine of them: the largest value still extended is
    // 99999999, which can become 999999999. That fits the 32-bit count of an item.
    if (s.count < 100000000)
        s.count = s.count * 10 + (key - '0');
    s.counting = true;
    return true;
}

void unselect_every_item(tty_window* w)
{
    for (tty_menu_item* item = w->items; item; item = item->next) {
        item->selected = false;
        item->count = -1;
    }
}

// --- Page moves ---

void go_to_page(menu_session& s, int page)
{
    // Only the page number changes here; clearing page_drawn makes the next pass of the loop draw
    // it. A menu without pages is left alone, which covers last_page asking for page -1.
    if (s.w->page_count > 0 && page != s.page) {
        s.page = page;
        s.page_drawn = false;
    }
}

void next_page(menu_session& s, int key)
{
    // On the last page the space key ends the menu, while '>' and an Enter passed on by enter do
    // nothing there.
    if (!on_last_page(s))
        go_to_page(s, s.page + 1);
    else if (key == ' ')
        s.finished = true;
}

// Enter ends a menu that picks; in one that only shows, it turns the page.
void enter(menu_session& s, int key)
{
    if (s.w->select_how != PICK_NONE)
        s.finished = true;
    else
        next_page(s, key);
}

void previous_page(menu_session& s, int)
{
    if (s.page != 0)
        go_to_page(s, s.page - 1);
}

void first_page(menu_session& s, int) { go_to_page(s, 0); }

void last_page(menu_session& s, int) { go_to_page(s, s.w->page_count - 1); }

// ESC while a count is typed drops the count alone.
void cancel(menu_session& s, int)
{
    // The count itself is reset by the loop in process_menu_window once this command returns.
    if (s.counting)
        return;
    unselect_every_item(s.w);
    // This flag is what tty_select_menu turns into its result of -1, setting a cancel apart from
    // an empty choice.
    s.w->flags |= win_stop;
    s.finished = true;
}

// --- Bulk selection ---

void select_page(menu_session& s, int)
{
    if (s.w->select_how == PICK_ANY)
        set_page(s.window, s.page_start, s.page_end, true);
}

void unselect_page(menu_session& s, int) { set_page(s.window, s.page_start, s.page_end, false); }

void invert_page(menu_session& s, int)
{
    if (s.w->select_how == PICK_ANY)
        invert_items(s.window, s.w, s.page_start, s.page_end, 0, true);
}

void select_all(menu_session& s, int)
{
    if (s.w->select_how != PICK_ANY)
        return;
    // The shown page goes first, through set_page, so that its marks are redrawn. The loop then
    // sets the items of all pages without drawing, and the other pages show their marks when they
    // are turned to.
    set_page(s.window, s.page_start, s.page_end, true);
    for (tty_menu_item* item = s.w->items; item; item = item->next) {
        if (selectable(item))
            item->selected = true;
    }
}

void unselect_all(menu_session& s, int)
{
    // There is no check of select_how, so unselecting also clears a preselected item in a pick-one
    // menu.
    set_page(s.window, s.page_start, s.page_end, false);
    for (tty_menu_item* item = s.w->items; item; item = item->next) {
        if (selectable(item)) {
            item->selected = false;
            item->count = -1;
        }
    }
}

void invert_all(menu_session& s, int)
{
    if (s.w->select_how == PICK_ANY)
        invert_items(s.window, s.w, s.page_start, s.page_end, 0, false);
}

// --- Search ---

// Toggles every item whose text holds what the player types (a pick-one
// menu takes the first and ends).
void search(menu_session& s, int)
{
    tty_window* w = s.w;
    if (w->select_how == PICK_NONE) {
        tty_dvbell();
        return;
    }
    char typed[256];
    tty_getlin("Search for:", typed);
    if (!typed[0] || typed[0] == escape)
        return;
    char pattern[260];
    // The stars let the typed text match anywhere, so "sword" becomes "*sword*". The match runs
    // over the item's whole text, its letter and mark included.
    std::snprintf(pattern, sizeof pattern, "*%s*", typed);
    bool on_page = false;
    int line = 0;
    for (tty_menu_item* item = w->items; item; item = item->next) {
        if (item == s.page_start) {
            on_page = true;
            line = 0;
        } else if (item == s.page_end) {
            on_page = false;
        }
        if (selectable(item) && wildcard_match_nocase(pattern, item->text)) {
            // A count typed before the search is given to each match. Matches on other pages
            // change too, but a mark is drawn only for those on the page shown, whose row is
            // followed in line.
            toggle_item(s.window, item, line, on_page, s.counting, s.count);
            if (w->select_how == PICK_ONE) {
                s.finished = true;
                return;
            }
        }
        if (on_page)
            ++line;
    }
}

// The menu command keys, as they are before the user's remapping.
struct menu_command {
    int key;
    // The step receives the key as well, because some keys share a function and next_page treats
    // the space key differently from '>'.
    void (*step)(menu_session& s, int key);
};

constexpr menu_command menu_commands[] = {
    {escape, cancel},
    {0, enter},
    {'\n', enter},
    {'\r', enter},
    {' ', next_page},
    {'>', next_page},
    {'<', previous_page},
    {'^', first_page},
    {'|', last_page},
    {',', select_page},
    {'\\', unselect_page},
    {'~', invert_page},
    {'.', select_all},
    {'-', unselect_all},
    {'@', invert_all},
    {':', search},
};

// Returns false for a key that is no command, which the caller then tries as a group key or
// selector.
bool run_menu_command(menu_session& s, int key)
{
    for (const menu_command& command : menu_commands) {
        if (command.key == key) {
            command.step(s, key);
            return true;
        }
    }
    return false;
}

// --- Item toggles ---

// A group key inverts its group; a selector of the page toggles its item.
void toggle_by_key(menu_session& s, int key, bool explicit_choice)
{
    tty_window* w = s.w;
    if (w->select_how == PICK_NONE || !key_in(s.accepted, key)) {
        tty_dvbell();
        return;
    }
    // The group is inverted on all pages. In a pick-one menu collect_group_keys let through just
    // the groups with a single item, so the menu can end at once.
    if (!explicit_choice && key_in(s.group_keys, key)) {
        invert_items(s.window, w, s.page_start, s.page_end, static_cast<char>(key), false);
        if (w->select_how == PICK_ONE)
            s.finished = true;
        return;
    }
    int line = 0;
    for (tty_menu_item* item = s.page_start; item != s.page_end; item = item->next, ++line) {
        if (static_cast<unsigned char>(item->selector) == key) {
            toggle_item(s.window, item, line, true, s.counting, s.count);
            if (w->select_how == PICK_ONE)
                s.finished = true;
            return;
        }
    }
}

} // namespace

// Runs a menu from its first page until a command, a pick or a hang-up ends it. Each pass shows
// the page, reads the key from last_ack_key, and tries it as a count digit, then a command, then
// an item.
void process_menu_window(int window, tty_window* w)
{
    menu_session s{window, w, w->more_text, {}, menu_key_aliases()};
    // The prompt is rewritten for each page, so the session uses a buffer of fixed size in place
    // of the window's own text. That text is kept in the session and put back after the loop,
    // which must therefore be left by break and not by return.
    w->more_text = static_cast<char*>(alloc_or_panic(menu_prompt_size));
    w->more_text[0] = '\0';
    collect_group_keys(w, s.group_keys, sizeof s.group_keys);

    while (!s.finished) {
        if (program_state.hangup) {
            // Every key is ESC after a hang-up: the menu is cancelled.
            for (tty_menu_item* item = w->items; item; item = item->next)
                item->selected = false;
            w->flags |= win_stop;
            break;
        }
        show_page_and_wait(s);
        int key = last_ack_key;
        // A selector of this page stays a selection even when it is also a
        // command key.
        const bool explicit_choice = key_in(s.page_keys, key);
        if (!explicit_choice) {
            // The user's remapping is applied only to keys that are not selectors of the page, so
            // a remapped letter can still pick its item.
            key = static_cast<unsigned char>(map_menu_key(static_cast<char>(key)));
            // A digit skips the reset at the end of the loop; that is how several digits build up
            // one count.
            if (add_count_digit(s, key))
                continue;
        }
        if (explicit_choice || !run_menu_command(s, key))
            toggle_by_key(s, key, explicit_choice);
        // A count holds for the one key after it.
        s.counting = false;
        s.count = 0;
    }
    std::free(w->more_text);
    w->more_text = s.kept_more;
}

// Here i counts the stored lines and row the screen rows of the present page. Leaving the loop
// early means the player pressed ESC, and the closing prompt is then skipped.
void process_text_window(int window, tty_window* w)
{
    const int height = tty_display->rows;
    const int width = tty_display->cols;
    int row = 0;
    int i = 0;
    for (; i < w->used_rows; ++i) {
        if (program_state.hangup) {
            w->flags |= win_stop;
            return;
        }
        // Only a window at the left edge is paged. The last screen row is kept for the prompt:
        // with 24 rows and no row offset, 23 lines are shown before it appears.
        if (!w->col_offset && row + w->row_offset == height - 1) {
            tty_curs(window, 1, row);
            clear_to_end_of_line();
            show_window_more(w, text_more_keys);
            if (last_ack_key == escape) {
                w->flags |= win_stop;
                break;
            }
            if (w->row_offset) {
                tty_curs(window, 1, 0);
                clear_to_end_of_screen();
            } else {
                clear_screen();
            }
            row = 0;
        }
        tty_curs(window, 1, row++);
        clear_to_end_of_line();
        const char* line = w->lines ? w->lines[i] : nullptr;
        if (!line)
            continue;
        // The first byte of a stored line is its attribute plus one, so plain text begins with 1
        // and not with a null that would end the string. The text itself starts at the second
        // byte.
        const int attr = static_cast<unsigned char>(line[0]) - 1;
        if (w->col_offset) {
            kanji_put_byte(' ');
            ++tty_display->cur_col;
        }
        if (attr > 0)
            attribute_on(attr);
        screen_put_text(line + 1, width);
        if (attr > 0)
            attribute_off(attr);
    }
    if (i < w->used_rows)
        return;
    if (w->type == WIN_TEXT) {
        // A text window clears what lies below its last line and puts the closing prompt on the
        // bottom row; other windows have it directly under their text.
        tty_curs(tty_base_window, 1, tty_display->cur_row + 1);
        clear_to_end_of_screen();
        tty_curs(tty_base_window, 1, height - 1);
    } else {
        tty_curs(window, 1, row);
    }
    clear_to_end_of_line();
    show_window_more(w, text_more_keys);
    if (last_ack_key == escape)
        w->flags |= win_stop;
}

// Reads the file into a temporary text window, shows it and destroys the window again. When the
// file cannot be opened, complain decides between an error message and at most a redraw of the
// screen.
void tty_display_file(const char* name, bool complain)
{
    if (tty_window_or_null(message_window))
        tty_clear_dvwindow(message_window);
    data_handle* file = dlb_open_data(name, "r");
    if (!file) {
        // Saved at once, because the output calls that follow may change errno before the message
        // is made.
        const int error = errno;
        if (complain) {
            home_cursor();
            tty_mark_synch();
            tty_raw_print("");
            raw_print_fmt("%s: %s", name, std::strerror(error));
            tty_wait_synch();
            msg_plain("Cannot open \"%s\".", name);
        } else if (hero.x != 0) {
            redraw_screen();
        }
        return;
    }

    int window = tty_create_dvwindow(WIN_TEXT);
    tty_window* w = tty_window_of(window);
    if (complain) {
        // Below the map's top when that leaves room for a page.
        tty_window* status = tty_window_or_null(status_window);
        int row = status ? status->row_offset + 3 : 0;
        // At least 12 rows must remain below the starting row. With the status window at row 22, a
        // 50-row screen starts the text at row 25, while on 24 rows 25 + 12 is too much and it
        // starts at 0.
        if (row + 12 > tty_display->rows)
            row = 0;
        w->row_offset = static_cast<std::int16_t>(row);
    }
    bool empty = true;
    char line[256];
    while (dlb_get_line(line, sizeof line, file)) {
        // A newline or a tab is never the second byte of a two-byte character.
        if (char* newline = std::strchr(line, '\n'))
            *newline = '\0';
        if (std::strchr(line, '\t'))
            expand_tabs(line);
        empty = false;
        tty_putstr(window, 0, line);
        // Once win_stop is set on the window, the rest of the file is not read.
        if (w->flags & win_stop)
            break;
    }
    // A file without lines shows no window, but the window and the file handle are still released
    // below.
    if (!empty)
        tty_display_dvwindow(window, false);
    tty_destroy_dvwindow(window);
    dlb_close_data(file);
}
