// The discoveries list: the kinds the hero has identified or called by a
// name, kept per class in the order found, the two commands that show it and
// the renaming of a listed kind.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/commands/input.h"
#include "core/display/default_symbols.h"
#include "core/display/symbols.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/program_state.h"
#include "core/frame/turn_loop.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/objects/objects.h"
#include "core/options/flags.h"
#include "core/religion/religion.h"

namespace {

// Shown apart from their classes, in this order.
constexpr int unique_kinds[] = {KIND_AMULET_OF_YENDOR, KIND_BOOK_OF_THE_DEAD, KIND_CANDELABRUM,
                                KIND_BELL_OF_OPENING};

// The slots of the class's segment: first slot and one past its last.
void class_segment(int object_class, int* first, int* end)
{
    *first = class_first_kind[object_class];
    // The kinds of one class sit next to each other in object_kinds, and discoveries uses the same
    // index range, so one scan yields bounds for both. For a class starting at 10 with 4 kinds,
    // first is 10 and end is 14.
    int e = *first;
    while (e < object_kind_count && object_kinds[e].kind_class == object_class)
        ++e;
    *end = e;
}

void after_discovery_change(int kind)
{
    // The gem refresh runs before the window redraw, so anything the window shows that depends on
    // it is already up to date.
    if (object_kinds[kind].kind_class == CLASS_GEM)
        refresh_gem_prices();
    refresh_inventory_window();
}

bool any_unique_identified()
{
    for (int k : unique_kinds)
        if (kind_identified(k))
            return true;
    return false;
}

// The classes in the player's pack order, venom added when it is missing.
int pack_classes(int* out)
{
    // The out array needs object_class_count + 1 entries: the loop can write one per position of
    // the pack order, and venom may add one more.
    int n = 0;
    bool venom = false;
    for (int i = 0; i < object_class_count && game_flags.pack_class_order[i]; ++i) {
        const int c = game_flags.pack_class_order[i];
        // Values outside the class range are skipped, so callers can index the class tables with
        // whatever comes out.
        if (c <= 0 || c >= object_class_count)
            continue;
        venom = venom || c == CLASS_VENOM;
        out[n++] = c;
    }
    if (!venom)
        out[n++] = CLASS_VENOM;
    return n;
}

bool class_has_listed(int object_class)
{
    int first, end;
    class_segment(object_class, &first, &end);
    // A class's slots are filled from the front without gaps, so the first zero ends the list. A
    // recorded kind can still be unlisted, which is why finding a filled slot is not enough.
    for (int s = first; s < end && discoveries[s]; ++s)
        if (is_discovery_listed(discoveries[s]))
            return true;
    return false;
}

void put_unique_lines(int window)
{
    live_port.putstr(window, iflags.menu_headings, "特殊アイテム");
    char line[300];
    // Callers check any_unique_identified first, otherwise the heading would stand alone.
    for (int k : unique_kinds)
        if (kind_identified(k)) {
            std::snprintf(line, sizeof line, "  %s", kind_name(k));
            live_port.putstr(window, 0, line);
        }
}

// The "%s %s" lines of a class's listed kinds; with a header, the class's
// heading name goes before the first. The number of lines.
int put_class_lines(int window, int object_class, const char* header)
{
    int first, end, shown = 0;
    class_segment(object_class, &first, &end);
    char line[300];
    for (int s = first; s < end && discoveries[s]; ++s) {
        const int k = discoveries[s];
        if (!is_discovery_listed(k))
            continue;
        // The heading waits for the first listed kind, so a class with nothing to show prints
        // nothing. The counter goes up even when header is null, because callers rely on the
        // returned number.
        if (shown++ == 0 && header)
            live_port.putstr(window, iflags.menu_headings, header);
        // The star marks kinds the hero knew at the start, the blank keeps the other names in the
        // same column.
        std::snprintf(line, sizeof line, "%s %s",
                      kind_has(object_kinds[k], kb_known_at_start) ? "*" : " ", kind_name(k));
        live_port.putstr(window, 0, line);
    }
    return shown;
}

// Takes over the window: it is destroyed here, so callers must not use the number afterwards.
void show_window(int window)
{
    live_port.display_dvwindow(window, true);
    live_port.destroy_dvwindow(window);
}

}  // namespace

// Records a kind in its class's segment and, on request, marks it identified. A kind that is
// merely called by a name gets a slot too, without the identified mark.
void note_discovery(int kind, bool mark_identified, bool credit_hero)
{
    // An identified kind has nothing more to gain, so a repeated call neither exercises wisdom
    // again nor redraws.
    if (kind_identified(kind))
        return;
    int first, end;
    class_segment(object_kinds[kind].kind_class, &first, &end);
    // Stopping at the first slot that is empty or already holds this kind keeps the order found
    // and prevents duplicates. With slots 12, 15, 0, noting 15 rewrites the second slot, while
    // noting 13 fills the third.
    for (int s = first; s < end; ++s)
        if (discoveries[s] == 0 || discoveries[s] == kind) {
            discoveries[s] = static_cast<std::int16_t>(kind);
            break;
        }
    if (mark_identified) {
        kind_set(object_kinds[kind], kb_identified, true);
        if (credit_hero)
            exercise_attr(attr_wis, true);
    }
    // During the first turn and once the game is ending, the slot and the identified mark are
    // still stored, but the price and window refreshes are left out.
    if (turn_counter <= 1 || program_state.end_started)
        return;
    after_discovery_change(kind);
}

// Takes a kind off the list again when it loses its called name. Identified kinds stay, since they
// are listed by their own right.
void forget_discovery(int kind)
{
    if (kind_identified(kind))
        return;
    const int object_class = object_kinds[kind].kind_class;
    int first, end;
    class_segment(object_class, &first, &end);
    int s = first;
    // The walk stops at the segment's end, at an empty slot or at the kind itself, and the test
    // after it tells a hit from the other two.
    while (s < end && discoveries[s] && object_kinds[discoveries[s]].kind_class == object_class
           && discoveries[s] != kind)
        ++s;
    if (s >= end || discoveries[s] != kind) {
        impossible("named object not in disco");
        return;
    }
    // Later entries move down one slot, so the order stays and no gap appears for the readers that
    // stop at zero. Removing 12 from 12, 15, 13, 0 gives 15, 13, 0, 0.
    for (; s + 1 < end && discoveries[s + 1]; ++s)
        discoveries[s] = discoveries[s + 1];
    discoveries[s] = 0;
    after_discovery_change(kind);
}

bool is_discovery_listed(int kind)
{
    const object_kind& k = object_kinds[kind];
    // A called name is enough by itself, even while the kind is unidentified.
    if (k.called)
        return true;
    // A kind without a separate description has no unknown appearance to see through, so
    // identifying it is no discovery.
    return kind_has(k, kb_identified) && kind_names[k.desc_index].description;
}

int show_discoveries()
{
    const int window = live_port.create_dvwindow(WIN_MENU);
    live_port.putstr(window, 0, "発見物一覧");
    live_port.putstr(window, 0, "");
    // Counts sections and lines together. The unique items add one however many there are, because
    // the total is just tested against zero.
    int listed = 0;
    if (any_unique_identified()) {
        put_unique_lines(window);
        ++listed;
    }
    listed += list_discovered_artifacts(window);
    int classes[object_class_count + 1];
    const int n = pack_classes(classes);
    for (int i = 0; i < n; ++i)
        listed += put_class_lines(window, classes[i], class_header_text(classes[i]));
    if (listed == 0) {
        live_port.destroy_dvwindow(window);
        msg_you("まだ何も発見していない．．．");
    } else {
        show_window(window);
    }
    return 0;
}

// Collects the groups that have something to show, lets the player choose one in the way the menu
// style asks for, then fills a window with that group.
int show_class_discoveries()
{
    // Room for 'u', 'a', the escape, up to object_class_count + 1 class symbols and the closing
    // zero, which makes object_class_count + 5 at most.
    char answers[object_class_count + 8];
    int n_answers = 0;
    const bool uniques = any_unique_identified();
    // No window exists yet at this point, and just the returned count matters here.
    const bool artifacts = list_discovered_artifacts(-1) > 0;
    if (uniques)
        answers[n_answers++] = 'u';
    if (artifacts)
        answers[n_answers++] = 'a';
    int classes[object_class_count + 1];
    const int n = pack_classes(classes);
    int offered_classes = 0;
    char class_symbols[object_class_count + 1];
    for (int i = 0; i < n; ++i)
        if (class_has_listed(classes[i]))
            class_symbols[offered_classes++] = default_object_classes[classes[i]].ch;
    if (n_answers + offered_classes == 0) {
        msg_you("まだ何も%sを発見していない．", "アイテム");
        return 0;
    }

    char choice = 0;
    const char* prompt = "どの種類の発見物を見ますか？";
    const int style = game_flags.menustyle;
    if (style == 0 || style == 1) {
        // The answers after the escape are accepted but not shown, so the
        // prompt offers only the letters.
        answers[n_answers++] = '\033';
        for (int i = 0; i < offered_classes; ++i)
            answers[n_answers++] = class_symbols[i];
        answers[n_answers] = '\0';
        choice = ask_choice(prompt, answers, '\0');
        // Escape and the zero default both mean the player declined, so the prompt is cleared and
        // no window is opened.
        if (choice == '\033' || choice == '\0') {
            live_port.clear_dvwindow(message_window);
            return 0;
        }
    } else if (style == 3 && n_answers + offered_classes == 1) {
        // With a single group on offer there is nothing to ask, so it is taken straight away.
        choice = n_answers ? answers[0] : class_symbols[0];
    } else {
        const int window = live_port.create_dvwindow(WIN_MENU);
        live_port.start_menu(window);
        // Ids are built from characters so that a pick comes back through a_char in the same form
        // as a typed answer, and the code below needs no second path.
        const menu_id u = menu_id_of_char('u'), a = menu_id_of_char('a');
        if (uniques)
            live_port.add_menu(window, NO_GLYPH, &u, 'u', 0, 0, "特殊アイテム", false);
        if (artifacts)
            live_port.add_menu(window, NO_GLYPH, &a, 'a', 0, 0, "聖器", false);
        for (int i = 0; i < offered_classes; ++i) {
            const menu_id id = menu_id_of_char(class_symbols[i]);
            const int c = char_to_object_class(class_symbols[i]);
            live_port.add_menu(window, NO_GLYPH, &id, class_symbols[i], 0, 0,
                               class_header_text(c), false);
        }
        live_port.end_menu(window, prompt);
        menu_pick* picks = nullptr;
        if (live_port.select_menu(window, PICK_ONE, &picks) > 0)
            choice = picks[0].item.a_char;
        // The pick array belongs to the caller of select_menu. It stays null when nothing was
        // allocated, which free accepts.
        std::free(picks);
        live_port.destroy_dvwindow(window);
        if (!choice)
            return 0;
    }

    const int window = live_port.create_dvwindow(WIN_MENU);
    if (choice == 'a') {
        if (list_discovered_artifacts(window) == 0) {
            live_port.destroy_dvwindow(window);
            msg_you("まだ何も%sを発見していない．", "聖器");
            return 0;
        }
    } else if (choice == 'u') {
        put_unique_lines(window);
    } else {
        const int c = char_to_object_class(choice);
        char header[300];
        std::snprintf(header, sizeof header, "発見した%s", class_header_text(c));
        live_port.putstr(window, iflags.menu_headings, header);
        // The heading is already written, so null is passed to keep put_class_lines from adding
        // another. A class without lines drops the window and gives a message instead.
        if (put_class_lines(window, c, nullptr) == 0) {
            live_port.destroy_dvwindow(window);
            msg_you("まだ何も%sを発見していない．", class_header_text(c));
            return 0;
        }
    }
    show_window(window);
    return 0;
}

void rename_discovery()
{
    const int window = live_port.create_dvwindow(WIN_MENU);
    live_port.start_menu(window);
    // Two counts, because a list may hold kinds that cannot be given a name, and the message for
    // that case differs from the one for an empty list.
    int listed = 0, callable = 0;
    int classes[object_class_count + 1];
    const int n = pack_classes(classes);
    for (int i = 0; i < n; ++i) {
        int first, end;
        class_segment(classes[i], &first, &end);
        bool header = false;
        for (int s = first; s < end && discoveries[s]; ++s) {
            const int k = discoveries[s];
            if (!is_discovery_listed(k))
                continue;
            ++listed;
            if (!kind_is_callable(k))
                continue;
            if (!header) {
                // Headings carry id 0, which the range check on the chosen kind turns away.
                const menu_id none = menu_id_of_int(0);
                live_port.add_menu(window, NO_GLYPH, &none, 0, 0, iflags.menu_headings,
                                   class_header_text(classes[i]), false);
                header = true;
            }
            const menu_id id = menu_id_of_int(k);
            live_port.add_menu(window, NO_GLYPH, &id, 0, 0, 0, kind_name(k), false);
            ++callable;
        }
    }
    if (listed == 0 || callable == 0) {
        live_port.destroy_dvwindow(window);
        if (listed == 0)
            msg_you("まだ何も発見していない．．．");
        else
            msg_plain("名前の付けられる発見物はない．．．");
        return;
    }
    live_port.end_menu(window, "名前を付けるオブジェクトの種類を選んでください");
    menu_pick* picks = nullptr;
    int kind = -1;
    if (live_port.select_menu(window, PICK_ONE, &picks) > 0)
        kind = static_cast<int>(picks[0].item.a_int);
    std::free(picks);
    live_port.destroy_dvwindow(window);
    // A cancelled menu leaves kind at -1, so this one test covers both cancelling and an id that
    // names no kind.
    if (kind <= 0 || kind >= object_kind_count)
        return;
    // call_object_type wants an object rather than a kind, so a zeroed local one is filled in with
    // just the fields set here. It is on no list and needs no freeing.
    obj scratch{};
    scratch.otyp = static_cast<std::int16_t>(kind);
    scratch.oclass = object_kinds[kind].kind_class;
    scratch.quan = 1;
    obj_set(&scratch, os_stats_known, !kind_has(object_kinds[kind], kb_shows_stats));
    obj_set(&scratch, os_appearance_seen, true);
    call_object_type(&scratch);
}
