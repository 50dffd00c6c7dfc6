// The console port's questions before a new game: the player's name on the
// base window, the offer to pick the hero at random, a menu for each of role,
// race, gender and alignment with the filter menu, and the confirmation. The
// rules of what fits together are the core's; this file only asks.
#include "win/tty/player_selection.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/commands/dispatch.h"
#include "core/end_game/end_game.h"
#include "core/frame/port.h"
#include "core/frame/utilities.h"
#include "core/hero/role_choice.h"
#include "core/hero/roles.h"
#include "core/options/file_names.h"
#include "core/options/flags.h"
#include "jp/kanji.h"
#include "jp/typed_line.h"
#include "win/tty/console_screen.h"
#include "win/tty/menus.h"
#include "win/tty/tty_windows.h"

namespace {

constexpr int escape = 27;
// Longest name in bytes; the buffer in tty_askname has one more for the closing zero.
constexpr int name_max = 31;
constexpr int tries = 10;
// The column right after "あなたは誰？ ", counted from 1.
constexpr int answer_column = 14;

// kanji_put_byte gets the raw byte and the column is counted here by hand, one per byte, so a
// character of two bytes moves cur_col by two.
void echo_byte(unsigned char byte)
{
    kanji_put_byte(byte);
    ++tty_display->cur_col;
}

// Steps back, blanks the column and steps back again, because echo_byte itself advances: from
// cur_col 15 to 14, the blank takes it to 15, and it ends at 14.
void rub_out_byte(const typed_line&)
{
    --tty_display->cur_col;
    echo_byte(' ');
    --tty_display->cur_col;
}

// --- The facets ---

enum : int { facet_role, facet_race, facet_gender, facet_align, facet_done };

// Hands out a reference into game_flags, so assigning to the result changes the hero's setup at
// once. A value from 0 up is a table row, -1 is unset and -2 asks for a random pick. Any facet
// other than the first three gives the alignment.
int& facet_choice(int facet)
{
    game_flags_record& f = game_flags;
    switch (facet) {
    case facet_role: return f.initial_role;
    case facet_race: return f.initial_race;
    case facet_gender: return f.initial_gender;
    default: return f.initial_alignment;
    }
}

// Set, and valid with the facets it depends on.
bool facet_settled(int facet)
{
    // Each facet is checked against the earlier ones it is judged with: race against role, gender
    // and alignment against role and race. Changing the role can therefore unsettle a race that
    // was settled before.
    const game_flags_record& f = game_flags;
    switch (facet) {
    case facet_role: return role_index_valid(f.initial_role);
    case facet_race: return race_valid_for(f.initial_role, f.initial_race);
    case facet_gender: return gender_valid_for(f.initial_role, f.initial_race, f.initial_gender);
    default: return align_valid_for(f.initial_role, f.initial_race, f.initial_alignment);
    }
}

// After a facet come the earlier ones it may have left unsettled, else the
// next one.
int facet_after(int facet)
{
    // Going back matters after a jump: if the race menu sends the player to alignment (3), the
    // race is still unset, so settling alignment returns 1 and the race is asked next. With all
    // earlier facets settled, alignment returns 4, which is facet_done and ends the caller's loop.
    for (int earlier = facet_role; earlier < facet; ++earlier)
        if (!facet_settled(earlier))
            return earlier;
    return facet + 1;
}

void set_all_facets(int value)
{
    for (int facet = facet_role; facet < facet_done; ++facet)
        facet_choice(facet) = value;
}

// Counts -1 alone as unset; a facet at -2 is already decided to be random and needs no question.
bool any_facet_unset()
{
    for (int facet = facet_role; facet < facet_done; ++facet)
        if (facet_choice(facet) == -1)
            return true;
    return false;
}

// What a facet's menu and random pick need to know.
struct facet_rules {
    // Number of rows in the facet's table; only_row and any_row test rows 0 to rows - 1.
    int rows;
    const char* prompt;
    // Shown on the base window when pick finds no row, just before fallback is used.
    const char* incompatible;
    bool (*allowed)(int row);           // with the filter and the other facets
    bool (*valid)(int row);             // without the filter
    int (*pick)();                      // a random allowed row, or -1
    int (*fallback)();                  // a random row that fits the role
    void (*add_items)(int window, line_kind kind);
};

// The four wrappers give the public add_*_items functions one common signature for the table
// below. They read the other facets when the menu is built, so the lines reflect the choices made
// so far.
void add_role_lines(int window, line_kind kind)
{
    const game_flags_record& f = game_flags;
    add_role_items(window, kind, f.initial_race, f.initial_gender, f.initial_alignment);
}

void add_race_lines(int window, line_kind kind)
{
    const game_flags_record& f = game_flags;
    add_race_items(window, kind, f.initial_role, f.initial_gender, f.initial_alignment);
}

void add_gender_lines(int window, line_kind kind)
{
    const game_flags_record& f = game_flags;
    add_gender_items(window, kind, f.initial_role, f.initial_race, f.initial_alignment);
}

void add_align_lines(int window, line_kind kind)
{
    const game_flags_record& f = game_flags;
    add_align_items(window, kind, f.initial_role, f.initial_race, f.initial_gender);
}

// Indexed by facet number, so the entries must stay in the order of the facet enum: role, race,
// gender, alignment. The lambdas read game_flags at each call, and the row under test stands in
// for the facet's own current choice.
const facet_rules rules_of[] = {
    {role_count, "職業を選んでください", "Incompatible role!",
     [](int i) {
         const game_flags_record& f = game_flags;
         return role_allowed(i, f.initial_race, f.initial_gender, f.initial_alignment);
     },
     [](int i) { return role_index_valid(i); },
     [] {
         const game_flags_record& f = game_flags;
         return pick_random_role(f.initial_race, f.initial_gender, f.initial_alignment, pick_loose);
     },
     [] { return random_role_index(false); }, add_role_lines},
    {race_count, "種族を選んでください", "Incompatible race!",
     [](int i) {
         const game_flags_record& f = game_flags;
         return race_allowed(f.initial_role, i, f.initial_gender, f.initial_alignment);
     },
     [](int i) { return race_valid_for(game_flags.initial_role, i); },
     [] {
         const game_flags_record& f = game_flags;
         return pick_random_race(f.initial_role, f.initial_gender, f.initial_alignment, pick_loose);
     },
     [] { return random_race_for(game_flags.initial_role); }, add_race_lines},
    {gender_choices, "性別を選んでください", "Incompatible gender!",
     [](int i) {
         const game_flags_record& f = game_flags;
         return gender_allowed(f.initial_role, f.initial_race, i, f.initial_alignment);
     },
     [](int i) { return gender_valid_for(game_flags.initial_role, game_flags.initial_race, i); },
     [] {
         const game_flags_record& f = game_flags;
         return pick_random_gender(f.initial_role, f.initial_race, f.initial_alignment, pick_loose);
     },
     [] { return random_gender_for(game_flags.initial_role, game_flags.initial_race); }, add_gender_lines},
    {align_choices, "属性を選んでください", "Incompatible alignment!",
     [](int i) {
         const game_flags_record& f = game_flags;
         return align_allowed(f.initial_role, f.initial_race, f.initial_gender, i);
     },
     [](int i) { return align_valid_for(game_flags.initial_role, game_flags.initial_race, i); },
     [] {
         const game_flags_record& f = game_flags;
         return pick_random_align(f.initial_role, f.initial_race, f.initial_gender, pick_loose);
     },
     [] { return random_align_for(game_flags.initial_role, game_flags.initial_race); }, add_align_lines},
};

// --- Menu lines ---

// The selector of a facet line: the first letter of the row's code.
char code_letter(const char* code, bool upper)
{
    return upper ? to_upper_char(code[0]) : to_lower_char(code[0]);
}

void add_line(int window, const menu_id& id, char selector, char group, const char* text, bool preselected)
{
    // The identifier goes by address, and the group is a second key for the line, 0 for none.
    live_port.add_menu(window, NO_GLYPH, &id, selector, group, 0, text, preselected);
}

// One facet line in the style of its menu. In the filter menu a line names
// its row by its name, which the filter parses back.
void add_facet_line(int window, line_kind kind, int row, const char* name, const char* text, char letter,
                    bool grouped, bool filtered_out)
{
    // The filter menu uses the name pointer itself as identifier, so the name must outlive the
    // menu; the callers pass names from the role, race, gender and alignment tables. Rows already
    // filtered out start selected, so the menu opens showing the current filter.
    if (kind == line_kind::filter_menu) {
        add_line(window, menu_id_of_ptr(name), to_upper_char(letter), 0, text, filtered_out);
        return;
    }
    // The identifier is row + 1, so row 0 becomes 1 and differs from the empty identifier of
    // headings and separators, and from the negative ones of the extra lines. settle_facet takes
    // the 1 off again.
    add_line(window, menu_id_of_int(row + 1), letter, grouped ? to_upper_char(letter) : 0, text, false);
}

void add_separator(int window)
{
    add_line(window, menu_id{}, 0, 0, "", false);
}

void add_heading(int window, const char* text)
{
    add_line(window, menu_id{}, 0, 0, text, false);
}

// Picks from a one-choice menu: the preselected random line left alone, or
// unpicked, is random; ESC is quit.
int pick_from_menu(int window)
{
    // The results share one number range: a row's identifier from 1 up, or a negative command.
    // Cancelling gives -1, which settle_facet treats as quitting, and an empty pick gives -2, a
    // random choice.
    menu_pick* picks = nullptr;
    const int n = tty_select_menu(window, PICK_ONE, &picks);
    tty_destroy_dvwindow(window);
    if (n < 0)
        return -1;
    if (n == 0)
        return -2;
    std::intptr_t picked = picks[0].item.a_int;
    // The preselected random line can come back together with the line the player chose; the other
    // one then wins. With picks -2 and 4 the result is 4, which is row 3.
    if (n > 1 && picked == -2)
        picked = picks[1].item.a_int;
    std::free(picks);
    return static_cast<int>(picked);
}

// --- Settling one facet ---

// A random row for the facet, or any row that fits after the message.
void pick_facet_at_random(int facet)
{
    // The first try honours the filter and the other facets. When it gives a negative row, the
    // message is shown and the fallback looks at the role, and for gender and alignment the race,
    // but no longer at every other choice.
    const facet_rules& rules = rules_of[facet];
    int row = rules.pick();
    if (row < 0) {
        tty_putstr(tty_base_window, 0, rules.incompatible);
        row = rules.fallback();
    }
    facet_choice(facet) = row;
}

// The facet's menu; the row picked, or a menu identifier below 0.
int facet_menu(int facet, line_kind kind)
{
    // Shows the choices so far on the base window, then builds the menu in a fixed order: create,
    // start, add lines, end with the prompt. pick_from_menu shows it and destroys the window, so
    // the window number is dead on return.
    tty_clear_dvwindow(tty_base_window);
    show_choice_summary(facet + 1, tty_base_window);
    const int window = tty_create_dvwindow(WIN_MENU);
    tty_start_menu(window);
    rules_of[facet].add_items(window, kind);
    role_menu_extra(choice_item_random, window, true);
    add_separator(window);
    // Lets the player settle another facet first. These lines are numbered facet + 1 here, but
    // they come back from the menu as -4 to -7, which settle_facet decodes.
    for (int other = facet_role; other < facet_done; ++other)
        if (other != facet)
            role_menu_extra(other + 1, window, false);
    if (choice_filter_active())
        role_menu_extra(choice_item_filter, window, false);
    role_menu_extra(choice_item_quit, window, false);
    tty_end_menu(window, rules_of[facet].prompt);
    return pick_from_menu(window);
}

// The only row for which test holds, or -1 when there are none or several.
int only_row(const facet_rules& rules, bool (*test)(int))
{
    // Stops at the second match: if rows 0 and 2 pass, the result is -1, and if just row 2 passes
    // it is 2. The caller can't tell none from several by this result.
    int found = -1;
    for (int i = 0; i < rules.rows; ++i) {
        if (!test(i))
            continue;
        if (found >= 0)
            return -1;
        found = i;
    }
    return found;
}

bool any_row(const facet_rules& rules, bool (*test)(int))
{
    for (int i = 0; i < rules.rows; ++i)
        if (test(i))
            return true;
    return false;
}

// Settles the facet, asking when it must; the facet to settle next.
int settle_facet(int facet, char answer)
{
    // The heart of the selection: settles one facet or moves the player elsewhere, and returns the
    // facet to handle next, which may be an earlier one. A facet that already fits is passed over,
    // so the caller can walk through all of them again without repeating questions.
    if (facet_settled(facet))
        return facet_after(facet);
    // A reference into game_flags, so the assignments to choice below store the result directly.
    int& choice = facet_choice(facet);
    const facet_rules& rules = rules_of[facet];
    // 'y' and 'a' both fill the remaining facets at random here; they differ in
    // tty_player_selection, where 'a' also skips the confirmation.
    if (answer == 'y' || answer == 'a' || choice == -2) {
        pick_facet_at_random(facet);
        return facet_after(facet);
    }

    line_kind kind = line_kind::allowed;
    if (facet != facet_role) {
        // A facet the others leave one way to fill is filled without asking.
        const bool allowed = any_row(rules, rules.allowed);
        // When the filter and the other facets leave no row, the menu falls back to rows that fit
        // without the filter, so the player still has something to choose from.
        kind = allowed ? line_kind::allowed : line_kind::valid;
        const int only = only_row(rules, allowed ? rules.allowed : rules.valid);
        if (only >= 0) {
            choice = only;
            return facet_after(facet);
        }
    }
    const int picked = facet_menu(facet, kind);
    // Identifiers from 1 up are rows plus one: 3 stores row 2.
    if (picked >= 1) {
        choice = picked - 1;
        return facet_after(facet);
    }
    switch (picked) {
    case -1:
        // There is no break, so this relies on abandon_game not returning; otherwise control would
        // run into the random pick below.
        abandon_game(nullptr);
    case -2:
        pick_facet_at_random(facet);
        return facet_after(facet);
    case -8:
        // Unset before the filter menu opens. If a new filter is picked, all four facets have been
        // unset and the selection starts over from the role; if not, the same facet is asked
        // again.
        choice = -1;
        if (reset_role_filter_menu() || facet == facet_role)
            return facet_role;
        return facet;
    default:
        // Choose another facet first: identifiers -4 (role) .. -7 (alignment).
        if (picked <= -4 && picked >= -7) {
            // Undoes the numbering: -5 gives 1, the race, and -7 gives 3, the alignment.
            const int other = -picked - 4;
            // Clearing it is what makes the jump work: a facet still settled would be passed over
            // by settle_facet without a menu.
            facet_choice(other) = -1;
            return other;
        }
        // An identifier not handled above changes nothing and brings the same menu up again.
        return facet;
    }
}

// --- The question and the confirmation ---

// The random-pick question; its answer, one of "yna" ('q' ends the program).
char ask_random_pick()
{
    // Shows the prompt, waits for a usable key and echoes the answer behind the prompt. Quitting
    // is handled after the echo, so the 'q' is still written first.
    const game_flags_record& f = game_flags;
    char prompt[256];
    build_random_pick_prompt(prompt, sizeof prompt, f.initial_role, f.initial_race, f.initial_gender,
                             f.initial_alignment);
    const int base = tty_base_window;
    tty_putstr(base, 0, "");
    tty_putstr(base, 0, prompt);
    char answer;
    for (;;) {
        const int key = read_input_key();
        answer = to_lower_char(static_cast<char>(key));
        // Space, Enter, Escape and end of input all count as the default, yes.
        if (key == ' ' || key == '\r' || key == '\n' || key == escape || key == -1)
            answer = 'y';
        // The test for a zero answer is needed because strchr also finds the closing zero of the
        // string, which would let a zero key through.
        if (answer && std::strchr("ynaq", answer))
            break;
    }
    const int length = static_cast<int>(std::strlen(prompt));
    // The prompt has left the window on the next row, so the echo goes one row up, in the column
    // after the text: a prompt of 40 bytes puts it in column 41. The empty line then moves on
    // again. A prompt too long for one row has no such simple position, and the window is cleared
    // instead.
    if (length < tty_display->cols - 1) {
        tty_window* w = tty_window_of(base);
        tty_curs(base, length + 1, w->cur_row - 1);
        echo_byte(static_cast<unsigned char>(answer));
        tty_putstr(base, 0, "");
    } else {
        tty_clear_dvwindow(base);
    }
    if (answer == 'q')
        abandon_game(nullptr);
    return answer;
}

// The one line that sums the hero up: "名前, 秩序の人間の騎士".
void describe_hero(char* text, std::size_t size)
{
    // The four facets are used directly as table indexes, so each must hold a row, not -1 or -2.
    // The caller runs after the settling loop for that reason.
    const game_flags_record& f = game_flags;
    const role_entry& role = role_table[f.initial_role];
    const bool both_genders = (role.allow & allow_male) && (role.allow & allow_female);
    char gender_part[32] = "";
    // The gender word is added only where the role name can't tell it: the role has no female name
    // of its own and allows both genders. Otherwise the part stays empty.
    if (!role.name_female && both_genders)
        std::snprintf(gender_part, sizeof gender_part, "%sの", gender_table[f.initial_gender].adjective);
    const char* role_name = f.initial_gender == 1 && role.name_female ? role.name_female : role.name_male;
    std::snprintf(text, size, "%s, %s%s%s%s", player_name, align_table[f.initial_alignment].adjective,
                  gender_part, race_table[f.initial_race].adjective, role_name);
}

// The confirmation menu; 'y', 'n', 'a', or anything else to quit.
char confirm_choice()
{
    // Shows the summary on the base window and asks in a menu with 'y' preselected. An empty pick
    // therefore means yes, while cancelling the menu means quit.
    tty_clear_dvwindow(tty_base_window);
    show_choice_summary(-1, tty_base_window);
    const int window = tty_create_dvwindow(WIN_MENU);
    tty_start_menu(window);
    char summary[160];
    describe_hero(summary, sizeof summary);
    add_heading(window, summary);
    add_separator(window);
    add_line(window, menu_id_of_int('y'), 'y', 0, "はい; ゲームを始める", true);
    add_line(window, menu_id_of_int('n'), 'n', 0, "いいえ; 職業を選び直す", false);
    // A new name is offered only when tty_askname took the name in this run; the prompt below then
    // reads [ynaq] instead of [ynq].
    if (name_typed_in_port)
        add_line(window, menu_id_of_int('a'), 'a', 0, "まだ; 名前を変える", false);
    add_line(window, menu_id_of_int('q'), 'q', 0, "抜ける", false);
    char prompt[40];
    std::snprintf(prompt, sizeof prompt, "これでよい？ [yn%sq]", name_typed_in_port ? "a" : "");
    tty_end_menu(window, prompt);

    menu_pick* picks = nullptr;
    const int n = tty_select_menu(window, PICK_ONE, &picks);
    tty_destroy_dvwindow(window);
    if (n < 0)
        return 'q';
    if (n == 0)
        return 'y';
    // The last pick counts. The preselected 'y' is the first line, so if it comes back along with
    // 'n', in menu order, picks[1] is the 'n' the player chose.
    const auto answer = static_cast<char>(picks[n - 1].item.a_int);
    std::free(picks);
    return answer;
}

// A new name, asked for with the facets kept as they are: the name's own
// suffixes may not change them.
void rename_hero()
{
    // Makes tty_askname go straight to the name question instead of offering the saved games
    // again.
    hero_name_changed = true;
    // The facets are copied out before split_name_suffixes and written back after it, so whatever
    // it stores in them is undone and the confirmation shows the same hero.
    int kept[facet_done];
    for (int facet = facet_role; facet < facet_done; ++facet)
        kept[facet] = facet_choice(facet);
    player_name[0] = '\0';
    split_name_suffixes();
    for (int facet = facet_role; facet < facet_done; ++facet)
        facet_choice(facet) = kept[facet];
}

} // namespace

void tty_askname()
{
    const int base = tty_base_window;
    // A result of 1 from the saved game menu ends the naming here, -1 ends the program, and other
    // results go on to the question.
    if (iflags.selectsaved && !hero_name_changed) {
        switch (choose_saved_game(base)) {
        case -1: abandon_game("Until next time then...");
        case 1: return;
        default: break;
        }
    }
    tty_putstr(base, 0, "");
    char name[name_max + 1];
    // Passes 0 to 9 each ask once; the next one gives up. Escape and an empty name both use up a
    // pass.
    for (int attempt = 0;; ++attempt) {
        if (attempt == tries)
            abandon_game("Giving up after 10 tries.\n");
        tty_window* w = tty_window_of(base);
        // A retry puts its message on the row above the question, then wipes the question's row so
        // the rejected answer doesn't stay behind the new one.
        if (attempt > 0) {
            tty_curs(base, 1, w->cur_row - 1);
            tty_putstr(base, 0, "あなたのキャラクタの名前は？");
            tty_curs(base, 1, w->cur_row);
            clear_to_end_of_line();
        }
        tty_putstr(base, 0, "あなたは誰？ ");
        // Writing the question moved the window to the next row, so the cursor is put back on the
        // question's row for the typing.
        tty_curs(base, answer_column, w->cur_row - 1);

        typed_line typed{name, 0, name_max, false};
        typed_line_clear(typed);
        bool again = false;
        for (;;) {
            int key = tty_dvgetch();
            // End of input is treated as Escape, so a closed input runs through the ten tries and
            // ends instead of looping for good.
            if (key == -1)
                key = escape;
            if (key == '\n' || key == '\r')
                break;
            if (key == escape) {
                again = true;
                break;
            }
            // Ctrl-C arrives here as a plain key with code 3.
            if (key == 3)
                abandon_game("^C abort.\n");
            if (key == '\b' || key == 127) {
                typed_line_erase(typed, rub_out_byte);
                continue;
            }
            // Only a byte the line accepted is echoed, so the screen and the buffer stay in step,
            // also when the name is full.
            if (typed_line_store(typed, key, 255))
                echo_byte(static_cast<unsigned char>(key));
        }
        if (again || typed.length == 0)
            continue;
        break;
    }
    tty_window* w = tty_window_of(base);
    tty_curs(base, 1, w->cur_row + 1);
    // Lets confirm_choice offer the change of name later on.
    name_typed_in_port = true;
    // strncpy writes no closing zero when the converted name fills the space, so the last byte is
    // set by hand below.
    std::strncpy(player_name, to_internal_kcode(name), sizeof player_name - 1);
    player_name[sizeof player_name - 1] = '\0';
}

// Settles what the options left open, then repeats settling and confirming until the hero is
// accepted or the game is abandoned. The answer of the random-pick question steers settle_facet
// through the whole loop.
void tty_player_selection()
{
    game_flags_record& f = game_flags;
    // Taken before the -1 values are changed below, because it later decides whether a
    // confirmation is due: a hero given in full is not asked about.
    const bool was_unset = any_facet_unset();
    // Turning -1 into -2 marks the facets as random, so they no longer count as unset and don't
    // call for the question.
    if (f.random_all && was_unset)
        for (int facet = facet_role; facet < facet_done; ++facet)
            if (facet_choice(facet) == -1)
                facet_choice(facet) = -2;
    resolve_random_choices();

    // Stays 0 when no question is asked, which settle_facet treats like 'n': facets still open get
    // their menus.
    char answer = 0;
    if (any_facet_unset())
        answer = ask_random_pick();

    for (;;) {
        // There is no plain increment: settle_facet names the next facet and may send the loop
        // backwards, so it ends only when facet_done is returned.
        for (int facet = facet_role; facet != facet_done;)
            facet = settle_facet(facet, answer);
        // After 'y' the random hero is still shown for confirmation; 'a' and the random_all option
        // accept it unseen.
        if (!was_unset || answer == 'a' || f.random_all)
            break;
        const char confirmed = confirm_choice();
        if (confirmed == 'y')
            break;
        if (confirmed == 'n') {
            // Everything is unset, and the answer becomes 'n' so that an earlier 'y' doesn't make
            // the next round random again.
            set_all_facets(-1);
            answer = 'n';
            continue;
        }
        if (confirmed != 'a')
            abandon_game(nullptr);
        // A new name, and the same hero offered again.
        rename_hero();
    }
    tty_display_dvwindow(tty_base_window, false);
}

// --- The facet lines and the filter menu ---

void add_role_items(int window, line_kind kind, int race, int gender, int align)
{
    // Compares each role's letter with the row before it, so roles sharing a letter must be
    // neighbours in the table. This is done before rows are skipped, so a role keeps its key
    // whatever the filter hides: of two neighbours with 'r', the second is 'R' even when the first
    // isn't listed.
    char previous = 0;
    for (int i = 0; i < role_count; ++i) {
        const role_entry& r = role_table[i];
        // Two roles with one first letter: the second takes the capital.
        char letter = code_letter(r.file_code, false);
        const bool repeated = letter == previous;
        previous = letter;
        if (repeated)
            letter = to_upper_char(letter);
        // Only the allowed kind drops rows; the other kinds list every role.
        if (kind == line_kind::allowed && !role_allowed(i, race, gender, align))
            continue;
        char text[64];
        // With the gender unset (-1), a role with two names shows both, separated by a slash.
        if (gender == 1 && r.name_female)
            std::snprintf(text, sizeof text, "%s", r.name_female);
        else if (gender == -1 && r.name_female)
            std::snprintf(text, sizeof text, "%s/%s", r.name_male, r.name_female);
        else
            std::snprintf(text, sizeof text, "%s", r.name_male);
        // The male name is the identifier even when the text shows another, so the filter gets one
        // fixed name per role. No group key is given, since the capital may be the key of the
        // neighbouring role.
        add_facet_line(window, kind, i, r.name_male, text, letter, false, choice_filter_roles[i]);
    }
}

// The valid kind checks a race against the role alone, leaving out gender and alignment as well as
// the filter. The filter kind skips both tests, so the -1 arguments it is called with are not
// used.
void add_race_items(int window, line_kind kind, int role, int gender, int align)
{
    for (int i = 0; i < race_count; ++i) {
        const race_entry& r = race_table[i];
        if (kind == line_kind::allowed && !race_allowed(role, i, gender, align))
            continue;
        if (kind == line_kind::valid && !race_valid_for(role, i))
            continue;
        add_facet_line(window, kind, i, r.noun, r.noun, code_letter(r.file_code, false), true,
                       (choice_filter_mask & r.self_mask) != 0);
    }
}

// The valid kind looks at role and race but not at alignment. In the filter menu the mask bit of
// the row decides whether it starts selected.
void add_gender_items(int window, line_kind kind, int role, int race, int align)
{
    for (int i = 0; i < gender_choices; ++i) {
        const gender_entry& g = gender_table[i];
        if (kind == line_kind::allowed && !gender_allowed(role, race, i, align))
            continue;
        if (kind == line_kind::valid && !gender_valid_for(role, race, i))
            continue;
        add_facet_line(window, kind, i, g.adjective, g.adjective, code_letter(g.file_code, false), true,
                       (choice_filter_mask & g.allow) != 0);
    }
}

// As with gender, the valid kind checks against role and race; the gender counts only for the
// allowed kind.
void add_align_items(int window, line_kind kind, int role, int race, int gender)
{
    for (int i = 0; i < align_choices; ++i) {
        const align_entry& a = align_table[i];
        if (kind == line_kind::allowed && !align_allowed(role, race, gender, i))
            continue;
        if (kind == line_kind::valid && !align_valid_for(role, race, i))
            continue;
        add_facet_line(window, kind, i, a.noun, a.noun, code_letter(a.file_code, false), true,
                       (choice_filter_mask & a.allow) != 0);
    }
}

// One menu holds all four tables, and each line carries its name as identifier, so the picks can
// go to set_role_filter without knowing which table they came from.
bool reset_role_filter_menu()
{
    const int window = tty_create_dvwindow(WIN_MENU);
    tty_start_menu(window);
    add_heading(window, "Unacceptable roles");
    add_role_items(window, line_kind::filter_menu, -1, -1, -1);
    add_separator(window);
    add_heading(window, "Unacceptable races");
    add_race_items(window, line_kind::filter_menu, -1, -1, -1);
    add_separator(window);
    add_heading(window, "Unacceptable genders");
    add_gender_items(window, line_kind::filter_menu, -1, -1, -1);
    add_separator(window);
    add_heading(window, "Unacceptable alignments");
    add_align_items(window, line_kind::filter_menu, -1, -1, -1);
    tty_end_menu(window, "Pick all that apply");

    menu_pick* picks = nullptr;
    const int n = tty_select_menu(window, PICK_ANY, &picks);
    tty_destroy_dvwindow(window);
    // Cancelling or picking nothing leaves the old filter and the facets as they were.
    if (n <= 0)
        return false;
    // The old filter is dropped first, so the picks replace it. Its entries were preselected, so
    // those the player left marked come back among the picks, and those unmarked are gone.
    reset_choice_filter();
    for (int i = 0; i < n; ++i)
        set_role_filter(static_cast<const char*>(picks[i].item.a_cptr));
    std::free(picks);
    // Earlier choices may clash with the new filter, so all four facets are asked afresh;
    // settle_facet returns to the role on true.
    set_all_facets(-1);
    return true;
}
