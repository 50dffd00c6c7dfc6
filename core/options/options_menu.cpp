// The operations the option parser calls for particular values: escapes in
// values, refused negations, the inventory order, the class menu, the
// feature-alert version and fruit names.
#include "core/options/options_menu.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/display/default_symbols.h"
#include "core/display/symbols.h"
#include "core/end_game/end_game.h"
#include "core/frame/alloc.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/rng.h"
#include "core/frame/text_compare.h"
#include "core/frame/utilities.h"
#include "core/frame/version.h"
#include "core/monsters/monsters.h"
#include "core/objects/objects.h"
#include "core/options/flags.h"
#include "core/options/option_parser.h"
#include "jp/kanji.h"

// Carries out the option values that need more than storing a flag, and turns them into game
// state, messages or text for the caller. Escape decoding works on plain buffers, while the
// inventory order and the feature-alert version end up in game_flags. The class menu takes its
// starting selection from the same buffer that receives the picks. Fruit names are tested against
// monster and food names before they join fruit_chain, where an id is reused or a new one given
// out. Bad values are reported as configuration errors; the feature alert switches to a play
// message once opt_initial is off.
void report_bad_negation(const char* name, bool with_value)
{
    msg_plain("%sオプションは否定%sできない．", name, with_value ? "と値指定の両方は" : "");
}

namespace {

// Gives -1 for a character that is no digit of the base, which is what ends read_number: '9' in
// base 8 and 'a' in base 10 both give -1.
int digit_value(char c, int base)
{
    int d;
    if (c >= '0' && c <= '9')
        d = c - '0';
    else if (c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
    else
        return -1;
    return d < base ? d : -1;
}

// Up to max_digits digits of base at s; advances s past them.
int read_number(const char*& s, int base, int max_digits)
{
    int value = 0;
    for (int n = 0; n < max_digits; ++n, ++s) {
        const int d = digit_value(*s, base);
        if (d < 0)
            break;
        value = value * base + d;
    }
    // Three digits can exceed a byte, so only the low eight bits are kept: decimal 999 becomes 231
    // and octal 777 becomes 255.
    return value & 0xFF;
}

// One escape form or plain character at s; writes its bytes to out.
void decode_one(const char*& s, char*& out)
{
    // Keeps the low five bits, so ^A and ^a both give 1. A caret at the end of the text has
    // nothing to modify and falls through to the plain copy.
    if (s[0] == '^' && s[1]) {
        *out++ = static_cast<char>(s[1] & 0x1F);
        s += 2;
        return;
    }
    if (s[0] == '\\' && s[1]) {
        const char c = s[1];
        s += 2;
        int value;
        if (c >= '0' && c <= '9') {
            // Decimal escapes have no letter after the backslash, so s steps back to let
            // read_number see the first digit again.
            --s;
            value = read_number(s, 10, 3);
        } else if (c == 'o' || c == 'O') {
            value = read_number(s, 8, 3);
        } else if (c == 'x' || c == 'X') {
            value = read_number(s, 16, 2);
        } else {
            // Any character not listed stands for itself, which is how a doubled backslash yields
            // one backslash and \^ yields a plain caret.
            switch (c) {
            case 'b': value = '\b'; break;
            case 'n': value = '\n'; break;
            case 'r': value = '\r'; break;
            case 't': value = '\t'; break;
            default: value = static_cast<unsigned char>(c); break;
            }
        }
        *out++ = static_cast<char>(value);
        return;
    }
    // A two-byte character is copied whole: its second byte may look like a
    // backslash or a caret.
    const std::size_t n = sjis_char_length(s);
    std::memcpy(out, s, n);
    out += n;
    s += n;
}

} // namespace

// Works from left to right, with decode_one moving both pointers past one form at a time. An
// escape never writes more bytes than it reads, which is why strlen(source) + 1 bytes are enough.
void decode_escapes(const char* source, char* result)
{
    const char* s = source;
    char* out = result;
    while (*s) {
        // The meta prefix sets the high bit of whatever form follows, so \M^A gives 0x01 | 0x80 =
        // 0x81. It needs a character after the m; without one, decode_one treats \m as an ordinary
        // m.
        if (s[0] == '\\' && (s[1] == 'm' || s[1] == 'M') && s[2]) {
            s += 2;
            char* start = out;
            decode_one(s, out);
            // The high bit is added only to a single byte; a two-byte character after the prefix
            // is left as it is.
            if (out - start == 1)
                *start = static_cast<char>(*start | 0x80);
            continue;
        }
        decode_one(s, out);
    }
    *out = '\0';
}

// Builds the complete new order in a local array and stores it at the end. A bad symbol is
// reported and makes the result false, but the acceptable ones still take effect.
bool change_inventory_order(const char* symbols)
{
    char order[18] = {};
    std::size_t n = 0;
    bool good = true;
    auto listed = [&order, &n](int cls) { return std::memchr(order, cls, n) != nullptr; };
    // Coins go first unless the player placed them with '$'.
    if (!std::strchr(symbols, '$'))
        order[n++] = CLASS_COIN;
    for (const char* p = symbols; *p;) {
        const std::size_t length = sjis_char_length(p);
        // A two-byte character can't be a class symbol, so it gets the out-of-range value and is
        // reported whole by the first test below.
        const int cls = length == 1 ? char_to_object_class(*p) : object_class_count;
        const int shown = static_cast<int>(length);
        if (cls <= 0 || cls >= object_class_count) {
            config_error_printf("Not an object class '%.*s'", shown, p);
            good = false;
        } else if (!std::strchr(game_flags.pack_class_order, cls)) {
            config_error_printf("Object class '%.*s' not allowed", shown, p);
            good = false;
        } else if (std::strchr(p + 1, *p)) {
            // Looks ahead, so an earlier occurrence of a repeated symbol is reported and skipped,
            // and the last one decides the position.
            config_error_printf("Duplicate object class '%.*s'", shown, p);
            good = false;
        } else if (!listed(cls) && n < 17) {
            order[n++] = static_cast<char>(cls);
        }
        p += length;
    }
    // Classes the player left out follow in their present relative order, so a short list doesn't
    // drop any from the pack order.
    for (const char* p = game_flags.pack_class_order; *p && n < 17; ++p)
        if (!listed(*p))
            order[n++] = *p;
    order[n] = '\0';
    // Copies all 18 bytes, at most 17 classes and the terminator, so pack_class_order must be at
    // least that large.
    std::memcpy(game_flags.pack_class_order, order, sizeof order);
    return good;
}

// With pick_many, result is also input: the symbols in it start out selected, so it must hold a
// terminated string on entry.
int choose_classes_menu(const char* prompt, int category, bool pick_many, const char* classes,
                        char* result)
{
    if (!classes || !result)
        return 0;
    if (category != 0 && category != 1) {
        impossible("choose_classes_menu: invalid category %d", category);
        return 0;
    }
    const int window = live_port.create_dvwindow(WIN_MENU);
    live_port.start_menu(window);
    char key = 'a';
    bool keys_left = true;
    for (const char* p = classes; *p && keys_left; ++p) {
        const char symbol = *p;
        const bool preselected = pick_many && std::strchr(result, symbol) && symbol;
        const menu_id id = menu_id_of_char(symbol);
        // Monster classes use their own symbol as the selection key. Object classes are instead
        // lettered a to z, then A to Z, and pass the symbol as the second key.
        if (category == 0) {
            const int cls = char_to_monster_class(symbol);
            const char* text = cls < symbol_monster_classes
                                   ? default_monster_classes[cls].explanation : "";
            live_port.add_menu(window, NO_GLYPH, &id, symbol, 0, 0, text ? text : "",
                               preselected);
            continue;
        }
        const int cls = char_to_object_class(symbol);
        const char* name = cls > 0 && cls < object_class_count
                               ? default_object_classes[cls].name : "";
        char line[128];
        std::snprintf(line, sizeof line, "%c  %s", symbol, name ? name : "");
        live_port.add_menu(window, NO_GLYPH, &id, key, symbol, 0, line, preselected);
        if (key == 'z')
            key = 'A';
        else if (key == 'Z')
            keys_left = false;
        else
            ++key;
    }
    // The all-classes line takes 'A', so it is offered only while the
    // object lines have not reached the capitals.
    if (category == 1 && key >= 'a') {
        const menu_id none = menu_id_of_int(0);
        live_port.add_menu(window, NO_GLYPH, &none, 0, 0, 0, "", false);
        char line[64];
        std::snprintf(line, sizeof line, "%c  %s", ' ', "all classes of objects");
        const menu_id all = menu_id_of_char(' ');
        live_port.add_menu(window, NO_GLYPH, &all, 'A', 0, 0, line, false);
    }
    live_port.end_menu(window, prompt);
    menu_pick* picks = nullptr;
    const int count = live_port.select_menu(window, pick_many ? PICK_ANY : PICK_ONE, &picks);
    if (count > 0) {
        std::size_t n = 0;
        bool all = false;
        // Stops at 255 symbols to leave room for the terminator in the 256 bytes.
        for (int i = 0; i < count && n < 255; ++i) {
            if (category == 1 && picks[i].item.a_char == ' ')
                all = true;
            result[n++] = picks[i].item.a_char;
        }
        // A pick of the all-classes line overrides single picks: the result becomes one space.
        result[n] = '\0';
        if (all)
            std::strcpy(result, " ");
    } else if (count == 0) {
        // Confirming with nothing picked empties the result, unlike cancelling, which gives a
        // negative count and leaves it alone.
        result[0] = '\0';
    }
    std::free(picks);
    live_port.destroy_dvwindow(window);
    return count < 0 ? -1 : count;
}

// A version that reads as 0 is refused here without a message. The version is packed with the
// major number on top, so 3.6.1 is 0x03060100 and a plain comparison orders versions.
bool set_feature_alert(const char* version, const char* name)
{
    const std::uint32_t number = version_from_text(version);
    if (number == 0)
        return false;
    if (number > current_version_number()) {
        if (opt_initial)
            config_error_printf("%s=%s Invalid reference to a future version ignored", name,
                                version);
        else
            msg_you_cannot("将来のバージョンの機能警告を無効にすることはできない．");
        return false;
    }
    game_flags.suppress_alert = number;
    // Success is announced only for a change made during play, not while the initial options are
    // read.
    if (!opt_initial) {
        char text[40];
        std::snprintf(text, sizeof text, "%lu.%lu.%lu", static_cast<unsigned long>(number >> 24),
                      static_cast<unsigned long>((number >> 16) & 0xFF),
                      static_cast<unsigned long>((number >> 8) & 0xFF));
        msg_plain("Delvora %s 以前の機能に対する機能変更警告を無効にした．", text);
    }
    return true;
}

namespace {

// Takes a length because the caller may pass the front part of a longer text, such as "newt" in
// "newt corpse". Requiring equal lengths keeps a mere prefix of a species name from matching.
bool names_monster(const char* text, std::size_t n)
{
    for (int i = 0; i < species_count; ++i) {
        const char* name = species_table[i].sp_name;
        if (name && std::strlen(name) == n && compare_nocase_n(text, name, n) == 0)
            return true;
    }
    return false;
}

bool names_food(const char* text)
{
    for (int kind = 0; kind < object_kind_count; ++kind) {
        if (object_kinds[kind].kind_class != CLASS_FOOD)
            continue;
        const char* name = object_kind_name(kind);
        if (name && std::strcmp(name, text) == 0)
            return true;
    }
    return false;
}

bool begins(const char* text, const char* start)
{
    return std::strncmp(text, start, std::strlen(start)) == 0;
}

// A fruit name the player chose that could be mistaken for a real object.
bool looks_like_object(const char* name)
{
    // Food is tested both with and without the size word, since a real food name could itself
    // begin with one.
    const char* sized = name;
    if (begins(name, "small ") || begins(name, "large "))
        sized = name + 6;
    else if (begins(name, "very large "))
        sized = name + 11;
    if (names_food(name) || names_food(sized))
        return true;
    const char* p = name;
    while (is_digit_char(*p))
        ++p;
    // A leading count reads as a quantity: "12" and "3 pears" match, while "7up" doesn't. An empty
    // name has no digits and doesn't match.
    if (p > name && (*p == '\0' || *p == ' '))
        return true;
    static constexpr const char* prefixes[] = {"cursed ", "uncursed ", "blessed ", "partly eaten "};
    for (const char* prefix : prefixes)
        if (begins(name, prefix))
            return true;
    if (begins(name, "tin of ")) {
        const char* what = name + 7;
        if (std::strcmp(what, "spinach") == 0 || names_monster(what, std::strlen(what)))
            return true;
    }
    if (std::strcmp(name, "empty tin") == 0 || std::strcmp(name, "glob") == 0
        || std::strcmp(sized, "glob") == 0)
        return true;
    const std::size_t n = std::strlen(name);
    // The suffix is cut off by length: "newt corpse" has 11 bytes, so the first 4 are compared
    // with the species names.
    if (ends_with(name, " corpse") && names_monster(name, n - 7))
        return true;
    if (ends_with(name, " egg") && names_monster(name, n - 4))
        return true;
    return false;
}

void copy_fruit_name(char* destination, const char* source)
{
    copy_option_value(destination, source, 32);
}

} // namespace

// The player's own name is recognised by its text, not by its pointer. Only that case changes
// user_fruit_name and current_fruit or heeds replace; other names are just cleaned and registered.
int add_fruit_name(const char* name, fruit_entry* replace)
{
    const bool users = std::strcmp(name, user_fruit_name) == 0;
    char fruit[32];
    if (users) {
        copy_fruit_name(fruit, name);
        if (looks_like_object(fruit)) {
            char candied[64];
            // The prefix keeps the fruit distinct from the real object. Eight more bytes may not
            // fit, so the longer text is built in a larger buffer and passed through the 32-byte
            // copy again.
            std::snprintf(candied, sizeof candied, "candied %s", fruit);
            copy_fruit_name(fruit, candied);
        }
        // name may point at user_fruit_name itself, so this write must come after the copy into
        // fruit, and name isn't read again.
        std::strcpy(user_fruit_name, fruit);
        made_fruit = false;
    } else {
        // Cutting at 31 bytes leaves room for the terminator added below.
        const std::size_t n = sjis_cut_length(name, 31);
        std::memcpy(fruit, name, n);
        fruit[n] = '\0';
        clean_name_chars(fruit);
        made_fruit = true;
    }
    int fid;
    if (users && replace) {
        // Renames the existing entry in place, so its id stays valid and the chain doesn't grow.
        std::strcpy(replace->name, fruit);
        fid = replace->fid;
    } else if (fruit_entry* found = fruit_by_name(fruit, true, nullptr)) {
        fid = found->fid;
    } else {
        int highest = 0;
        for (const fruit_entry* f = fruit_chain; f; f = f->next)
            if (f->fid > highest)
                highest = f->fid;
        // New ids stop at 127. Beyond that nothing is added, and an id from 1 to 127 is drawn at
        // random, with current_fruit left unchanged.
        if (highest > 126)
            return 1 + rn2(127);
        fruit_entry* entry = static_cast<fruit_entry*>(alloc_or_panic(sizeof(fruit_entry)));
        std::strcpy(entry->name, fruit);
        // One above the highest id in use, so gaps aren't filled: with ids 1, 2 and 5 the new one
        // is 6.
        entry->fid = highest + 1;
        entry->next = fruit_chain;
        fruit_chain = entry;
        fid = entry->fid;
    }
    if (users)
        game_context.current_fruit = fid;
    return fid;
}
