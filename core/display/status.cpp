// The status fields: the field table, the two alternating value sets, the
// evaluation of every field from the game state, change detection and the
// percentages, and sending the fields to the window port. Ports that take
// no fields get the two text lines instead.
#include "core/display/status.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/display/glyphs.h"
#include "core/display/rank_titles.h"
#include "core/display/status_highlights.h"
#include "core/display/status_lines.h"
#include "core/display/symbols.h"
#include "core/dungeon/dungeon.h"
#include "core/end_game/end_game.h"
#include "core/frame/alloc.h"
#include "core/frame/game_context.h"
#include "core/frame/internal_ports.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/turn_loop.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/monsters/monsters.h"
#include "core/objects/objects.h"
#include "core/options/file_names.h"
#include "core/options/flags.h"
#include "jp/kanji.h"

namespace {

// One row per status field, in the order of the field numbers, since field_table is indexed by
// them. The capacity is the size in bytes of the text buffer that init_blstats allocates, 0 for
// none. max_field is the field holding the maximum for percentages, -1 where a percentage has no
// meaning, or level_progress.
struct field_row {
    const char* name;
    const char* format;
    std::uint32_t kind;
    int capacity;
    int max_field;
};

// A marker in max_field: the percentage comes from level_progress_percent and not from another
// field's value. As it is also a valid field number, send_status_field must test for it before it
// takes max_field as an index.
constexpr int level_progress = 21;

constexpr field_row field_table[status_field_count] = {
    {"title", "%s", kind_string, 80, -1},
    {"strength", " 強:%s", kind_int, 10, -1},
    {"dexterity", " 早:%s", kind_int, 10, -1},
    {"constitution", " 耐:%s", kind_int, 10, -1},
    {"intelligence", " 知:%s", kind_int, 10, -1},
    {"wisdom", " 賢:%s", kind_int, 10, -1},
    {"charisma", " 魅:%s", kind_int, 10, -1},
    {"alignment", " %s", kind_string, 40, -1},
    {"score", " S:%s", kind_long, 20, -1},
    {"carrying-capacity", " %s", kind_int, 20, -1},
    {"gold", " %s", kind_long, 30, -1},
    {"power", " 魔:%s", kind_int, 10, BL_ENEMAX},
    {"power-max", "(%s)", kind_int, 10, -1},
    {"experience-level", " 経験:%s", kind_int, 10, level_progress},
    {"armor-class", " 鎧:%s", kind_int, 10, -1},
    {"HD", " HD:%s", kind_int, 10, -1},
    {"time", " 歩:%s", kind_long, 20, -1},
    {"hunger", " %s", kind_int, 40, -1},
    {"hitpoints", " 体:%s", kind_int, 10, BL_HPMAX},
    {"hitpoints-max", "(%s)", kind_int, 10, -1},
    {"dungeon-level", "%s", kind_string, 80, -1},
    {"experience", "/%s", kind_long, 20, level_progress},
    {"condition", "%s", kind_mask, 0, -1},
};

// The gold-piece object glyph.
constexpr int gold_piece_glyph = 2316;

bool status_ready = false;
bool blstats_built = false;
// While set, send_status_field sends each field it is given, with change 0 unless the percentage
// moved. send_status_fields clears it at the end of its pass; a time-only update leaves it set for
// the next full one.
bool full_update = false;
// True where the evaluation has written the field's text itself; for the others send_status_field
// formats the value into the text just before sending. Both value sets share it, so each
// evaluation starts by clearing it.
bool text_set[status_field_count];
int remembered_encoding = -1;
int remembered_coin = -1;
// The turn at the last call of expire_status_highlights, against which send_status_field tests
// whether a temporary highlight has run out.
int highlight_turn = 0;
bool coin_unprintable = false;
// Where the rank part of each set's title begins.
int title_rank_offset[2] = {0, 0};
// The condition mask as the port reads it through the value address.
unsigned long condition_value = 0;

// Either capability is enough to get single fields; a port with neither gets the two text lines
// from refresh_status.
bool field_wise_port()
{
    return (live_port.caps2 & (WC2_HILITE_STATUS | WC2_FLUSH_STATUS)) != 0;
}

void port_status_update(int field, void* value, int change, int percent, int colour,
                        unsigned long* masks)
{
    if (live_port.status_update)
        live_port.status_update(field, value, change, percent, colour, masks);
}

// There are just two sets, so 1 - set is the one filled by the evaluation before.
blstat* other_set_record(int set, int field)
{
    return &blstats[1 - set][field];
}

int coin_symbol()
{
    int ch = 0;
    glyph_to_symbol(gold_piece_glyph, &ch, nullptr, nullptr, 0, 0, 0);
    return ch;
}

// Builds "name rank" padded to 30 columns and notes where the rank begins, for title_rank_part.
// While the hero is polymorphed the species name takes the place of the rank.
void evaluate_title(blstat* title)
{
    char name[64];
    std::snprintf(name, sizeof name, "%s", player_name);
    if (name[0] >= 'a' && name[0] <= 'z')
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
    char rank[64];
    if (hero_is_polymorphed() && hero.cur_form >= 0 && hero.cur_form < species_count) {
        std::snprintf(rank, sizeof rank, "%s", species_table[hero.cur_form].sp_name);
        capitalise_form_words(rank);
    } else {
        std::snprintf(rank, sizeof rank, "%s", hero_rank_title());
    }
    const int rank_len = static_cast<int>(std::strlen(rank));
    const int name_len = static_cast<int>(std::strlen(name));
    // Only the name is shortened, and never below 10 bytes. A name of 20 with a rank of 15 makes
    // 36, so keep is 14 and 14 + 1 + 15 gives 30 again. A rank longer than 19 bytes may push the
    // line past 30.
    if (name_len + 1 + rank_len > 30) {
        int keep = 29 - rank_len;
        if (keep < 10)
            keep = 10;
        if (keep < name_len) {
            // Never leave half a character at the cut.
            if (starts_sjis_pair(name, keep - 1))
                name[keep - 1] = '_';
            name[keep] = '\0';
        }
    }
    char line[128];
    std::snprintf(line, sizeof line, "%s %s", name, rank);
    // Measured after the cut, since the shortened name decides where the rank starts. It is kept
    // per set because the other set's title may have a name part of another length.
    title_rank_offset[current_status_set] = static_cast<int>(std::strlen(name)) + 1;
    std::snprintf(title->text, static_cast<std::size_t>(title->text_capacity), "%-30s", line);
}

std::uint32_t current_conditions()
{
    const bool sick = prop_in_force(prop_sick);
    // The order must match condition_table entry by entry: held[i] switches on the mask of row i.
    // A new condition needs its place in both lists.
    const bool held[condition_count] = {
        prop_in_force(prop_stoned),
        prop_in_force(prop_slimed),
        prop_in_force(prop_strangled),
        sick && (hero.sick_kind & sick_food_poisoning) != 0,
        sick && (hero.sick_kind & sick_illness) != 0,
        hero_is_blind(),
        hero_is_deaf(),
        prop_in_force(prop_stunned),
        prop_in_force(prop_confused),
        hero_is_hallucinating(),
        hero_is_levitating(),
        prop_in_force(prop_flying),
        hero.usteed != nullptr,
    };
    std::uint32_t mask = 0;
    for (int i = 0; i < condition_count; ++i)
        if (held[i])
            mask |= condition_table[i].mask;
    return mask;
}

// Tells which fields are in use now. HD stands in for the experience level and the experience
// points while polymorphed, so HD and XP are never shown together. status_initialize passes the
// same answer to the port, so it has to be run again with reassess when one of these conditions
// changes.
bool field_shown(int field)
{
    switch (field) {
    case BL_SCORE: return game_flags.showscore;
    case BL_EXP: return game_flags.showexp && !hero_is_polymorphed();
    case BL_TIME: return game_flags.time;
    case BL_HD: return hero_is_polymorphed();
    case BL_XP: return !hero_is_polymorphed();
    default: return true;
    }
}

// Compares one field with the other set, works out percentage and highlight, and hands it to the
// port if anything calls for it. Returns whether it was sent. Both sets get the same rule, expiry
// and sent mark, so these survive the swap of the sets.
bool send_status_field(int field, int set)
{
    blstat* current = &blstats[set][field];
    blstat* previous = other_set_record(set, field);
    int colour = status_no_colour;
    int change = full_update ? 0 : compare_blstat(previous, current);

    int percent = 0;
    // A full update leaves change at 0 and so has to be named by itself. The experience level is
    // considered every time because its progress percentage can move while the level stays the
    // same.
    const bool considered = change != 0 || full_update || field == BL_XP;
    if ((considered && current->percent_relevant && current->rules)
        || (field == BL_HP && iflags.hitpointbar)) {
        if (current->max_field == level_progress)
            percent = level_progress_percent();
        else if (current->max_field >= 0)
            percent = percentage(current, &blstats[set][current->max_field]);
        // A moved percentage counts as a change even if the value did not, for instance when only
        // the maximum changed; otherwise the field would not be sent and its highlight would go
        // stale.
        if (percent != previous->last_percent)
            change = 1;
        current->last_percent = static_cast<std::int16_t>(percent);
    }

    // The gold text carries the encoded coin glyph, so a new encoding or coin symbol makes it
    // outdated even when the amount is the same. The full update set here also forces out the
    // fields that come after gold in this pass.
    if (field == BL_GOLD) {
        const int coin = coin_symbol();
        if (game_context.random_encoding != remembered_encoding || coin != remembered_coin) {
            full_update = true;
            remembered_encoding = game_context.random_encoding;
            remembered_coin = coin;
        }
    }

    // An unchanged field whose temporary highlight has run out is still sent once, with change 0,
    // so that its rule is looked up again. Clearing the expiry in both sets keeps this from
    // repeating on the next pass.
    bool reset = false;
    if (!full_update && change == 0 && current->expiry_turn != 0
        && temporary_highlight_expired(previous, highlight_turn)) {
        current->expiry_turn = previous->expiry_turn = 0;
        reset = true;
    }
    if (!full_update && change == 0 && !reset)
        return false;

    if (!text_set[field])
        format_status_value(current->text, current->value, current->kind);

    if (field == BL_CONDITION) {
        // The condition field has no text buffer: the port gets the address of the mask together
        // with the table of colour masks, and no highlight rule is looked up.
        condition_value = current->value.a_mask;
        port_status_update(field, &condition_value, change, percent, status_no_colour,
                           condition_colour_masks);
    } else {
        // An unchanged field with empty text skips the rule search and goes out without a colour.
        if (change != 0 || (current->text && current->text[0])) {
            // A rise of the progress percentage alone is no rise of the level.
            if (field == BL_XP && change == 1)
                change = compare_blstat(previous, current);
            highlight_rule* rule = find_highlight_rule(set, field, current->value, change, percent,
                                                       &colour);
            current->current_rule = previous->current_rule = rule;
        }
        port_status_update(field, current->text, change, percent, colour, nullptr);
    }
    current->sent = previous->sent = true;
    return true;
}

// Sends the shown fields in table order, then tells the port that the batch is complete, and
// clears the requests only after that.
void send_status_fields(int set)
{
    int sent = 0;
    for (int field = 0; field < status_field_count; ++field) {
        if (!field_shown(field))
            continue;
        if (send_status_field(field, set))
            ++sent;
    }
    // A wanted redraw goes out as a reset if the port takes one. Otherwise a flush closes the
    // batch, but only if a field was sent or a redraw was wanted.
    if (game_context.status_redraw_wanted && (live_port.caps2 & WC2_RESET_STATUS))
        port_status_update(BL_RESET, nullptr, 0, 0, status_no_colour, nullptr);
    else if ((sent > 0 || game_context.status_redraw_wanted)
             && (live_port.caps2 & WC2_FLUSH_STATUS))
        port_status_update(BL_FLUSH, nullptr, 0, 0, status_no_colour, nullptr);
    game_context.status_refresh_wanted = false;
    game_context.status_redraw_wanted = false;
    iflags.status_time_wanted = false;
    full_update = false;
}

// Updates the turn count alone, without swapping the sets: the new count is written into the
// current set and compared with the older one in the other set. Clearing text_set makes
// send_status_field format the number anew.
void send_status_time()
{
    blstat* record = &blstats[current_status_set][BL_TIME];
    record->value.a_long = turn_counter;
    text_set[BL_TIME] = false;
    send_status_field(BL_TIME, current_status_set);
    if (live_port.caps2 & WC2_FLUSH_STATUS)
        port_status_update(BL_FLUSH, nullptr, 0, 0, status_no_colour, nullptr);
}

void init_blstats()
{
    if (blstats_built) {
        impossible("init_blstats called more than once.");
        return;
    }
    for (auto& set : blstats) {
        for (int field = 0; field < status_field_count; ++field) {
            const field_row& row = field_table[field];
            blstat& b = set[field];
            // The record is wiped as a whole, but highlight rules may have been attached before
            // this point, so the pointer is carried across.
            highlight_rule* rules = b.rules;
            b = blstat{};
            b.rules = rules;
            b.name = row.name;
            b.format = row.format;
            b.kind = row.kind;
            b.percent_relevant = row.max_field != -1;
            b.max_field = row.max_field;
            b.field = field;
            b.text_capacity = row.capacity;
            if (row.capacity > 0) {
                b.text = static_cast<char*>(alloc_or_panic(static_cast<std::uint32_t>(row.capacity)));
                b.text[0] = '\0';
            }
        }
    }
    blstats_built = true;
}

void copy_text(blstat* b, const char* text)
{
    if (b->text)
        std::snprintf(b->text, static_cast<std::size_t>(b->text_capacity), "%s", text);
}

} // namespace

blstat blstats[2][status_field_count];
// The set filled last. evaluate_status_fields flips it before filling, so the former values stay
// in the other set for comparison.
int current_status_set = 0;

const condition_entry condition_table[condition_count] = {
    {0x0001, "stone", " 石化"},
    {0x0002, "slime", " どろどろ"},
    {0x0004, "strngl", " 窒息"},
    {0x0008, "foodPois", " 食毒"},
    {0x0010, "termIll", " 病気"},
    {0x0020, "blind", " 盲目"},
    {0x0040, "deaf", " 耳聾"},
    {0x0080, "stun", " 眩暈"},
    {0x0100, "conf", " 混乱"},
    {0x0200, "hallu", " 幻覚"},
    {0x0400, "lev", " 浮遊"},
    {0x0800, "fly", " 飛行"},
    {0x1000, "ride", " 騎乗"},
};

// Indexed by the hero's hunger state, 0..6. State 1 is the blank entry, for which
// evaluate_status_fields puts out an empty text in place of the spaces.
const char* const hunger_words[7] = {
    "満腹    ", "        ", "ぺこぺこ", "衰弱    ", "ふらふら", "卒倒    ", "餓死    ",
};
const char* const encumbrance_words[6] = {"", "よろめき", "圧迫", "限界", "荷重", "超過"};

const char* status_alignment_word(int align_type)
{
    return align_type == -1 ? "混沌" : align_type == 0 ? "中立" : "秩序";
}

// The first call must have reassess false: it builds the records and starts the port's status
// window. Later calls with reassess true only announce anew which fields are enabled. Either way
// the next evaluation sends every shown field.
void status_initialize(bool reassess)
{
    if (reassess) {
        if (!status_ready)
            panic("status 'reassess' before init");
    } else {
        if (status_ready)
            impossible("2nd status_initialize with full init.");
        init_blstats();
        if (live_port.status_init)
            live_port.status_init();
        status_ready = true;
    }
    for (int field = 0; field < status_field_count; ++field) {
        const bool enabled = field_shown(field);
        // With the hit point bar on, the title is held to exactly 30 columns, padded or cut.
        const char* format = field == BL_TITLE && iflags.hitpointbar ? "%-30.30s"
                                                                      : field_table[field].format;
        if (live_port.status_enablefield)
            live_port.status_enablefield(field, field_table[field].name, format, enabled);
    }
    full_update = true;
    game_context.status_redraw_wanted = true;
}

// Draws the status by fields or as two text lines, whichever the port takes. It clears the
// requests even when nothing may be drawn, so a caller that needs the status later has to ask
// again.
void refresh_status()
{
    if (hero.hp == -1 || hero.cur_form < 0 || !iflags.status_updates) {
        // Nothing is drawn now, but the requests stay answered.
    } else if (field_wise_port()) {
        evaluate_status_fields();
    } else {
        if (live_port.curs)
            live_port.curs(status_window, 1, 0);
        if (live_port.putstr)
            live_port.putstr(status_window, 0, first_status_line());
        if (live_port.curs)
            live_port.curs(status_window, 1, 1);
        if (live_port.put_escaped_text)
            live_port.put_escaped_text(status_window, 0, bot2());
    }
    game_context.status_refresh_wanted = false;
    game_context.status_redraw_wanted = false;
    iflags.status_time_wanted = false;
}

// A port without fields cannot update the time alone and gets both lines redrawn.
void refresh_status_time()
{
    if (game_flags.time && iflags.status_updates) {
        if (field_wise_port())
            send_status_time();
        else
            refresh_status();
    }
    iflags.status_time_wanted = false;
}

// Swaps the sets, fills each field of the new current one, marks which texts are ready and sends
// the result. The swap has to come first: filling the old current set would destroy the values
// that changes are measured against.
void evaluate_status_fields()
{
    if (!status_ready)
        panic("bot before init.");
    current_status_set = 1 - current_status_set;
    const int set = current_status_set;
    blstat* b = blstats[set];
    for (bool& t : text_set)
        t = false;

    evaluate_title(&b[BL_TITLE]);

    b[BL_STR].value.a_int = attr_current(attr_str);
    copy_text(&b[BL_STR], strength_text(b[BL_STR].value.a_int));
    b[BL_DX].value.a_int = attr_current(attr_dex);
    b[BL_CO].value.a_int = attr_current(attr_con);
    b[BL_IN].value.a_int = attr_current(attr_int);
    b[BL_WI].value.a_int = attr_current(attr_wis);
    b[BL_CH].value.a_int = attr_current(attr_cha);

    // The value keeps the alignment type, which text rules compare with.
    b[BL_ALIGN].value.a_int = hero.align_type;
    copy_text(&b[BL_ALIGN], status_alignment_word(hero.align_type));
    b[BL_SCORE].value.a_long = 0;

    const bool poly = hero_is_polymorphed();
    // A polymorphed hero shows the hit points of the form. The value is held to 0..9999, so -3
    // shows as 0 and 12000 as 9999.
    int hp = poly ? hero.form_hp : hero.hp;
    int hp_max = poly ? hero.form_hp_max : hero.hp_max;
    b[BL_HP].value.a_int = hp < 0 ? 0 : hp > 9999 ? 9999 : hp;
    b[BL_HPMAX].value.a_int = hp_max > 9999 ? 9999 : hp_max;

    // Writes straight into the field's buffer: the longest name form takes 70 bytes, a space and
    // the end mark, 72 of the 80 allocated.
    level_status_text(b[BL_LEVELDESC].text);

    b[BL_GOLD].value.a_long = static_cast<std::int32_t>(status_gold_amount());
    std::snprintf(b[BL_GOLD].text, static_cast<std::size_t>(b[BL_GOLD].text_capacity), "%s:%ld",
                  status_gold_symbol(), static_cast<long>(b[BL_GOLD].value.a_long));

    b[BL_ENE].value.a_int = hero.energy > 9999 ? 9999 : hero.energy;
    b[BL_ENEMAX].value.a_int = hero.energy_max > 9999 ? 9999 : hero.energy_max;
    b[BL_AC].value.a_int = hero.armor_class;
    b[BL_HD].value.a_int = poly && hero.cur_form < species_count
                               ? species_table[hero.cur_form].sp_level : 0;
    b[BL_XP].value.a_int = hero.exp_level;
    b[BL_EXP].value.a_long = hero.experience;
    b[BL_TIME].value.a_long = turn_counter;

    const int hunger = hero.hunger_state;
    b[BL_HUNGER].value.a_int = hunger;
    copy_text(&b[BL_HUNGER], hunger == 1 || hunger < 0 || hunger > 6 ? "" : hunger_words[hunger]);
    const int load = current_encumbrance();
    b[BL_CAP].value.a_int = load;
    copy_text(&b[BL_CAP], load <= 0 || load > 5 ? "" : encumbrance_words[load]);

    b[BL_CONDITION].value.a_mask = current_conditions();

    for (int field : {BL_TITLE, BL_STR, BL_CAP, BL_GOLD, BL_HUNGER, BL_LEVELDESC})
        text_set[field] = true;
    // The alignment word is set above too; its value is no text to format.
    text_set[BL_ALIGN] = true;
    send_status_fields(set);
}

const char* strength_text(int s)
{
    static char buffer[16];
    if (s < 19)
        std::snprintf(buffer, sizeof buffer, "%-1d", s);
    else if (s <= 117)
        std::snprintf(buffer, sizeof buffer, "18/%02d", s - 18);
    else if (s == 118)
        std::snprintf(buffer, sizeof buffer, "18/**");
    else
        std::snprintf(buffer, sizeof buffer, "%2d", s - 100);
    return buffer;
}

// For numbers the result is the direction of the change from previous to current: 9 after 12 gives
// -1, 12 after 9 gives 1. A mask has no direction and gives 1 for any difference. Text that is
// missing on either side counts as unchanged.
int compare_blstat(const blstat* previous, const blstat* current)
{
    if (!previous || !current)
        panic("compare_blstat: bad istat pointer %s, %s", previous ? "ok" : "null",
              current ? "ok" : "null");
    switch (current->kind) {
    case kind_int:
    case kind_long:
        return previous->value.a_int < current->value.a_int ? 1
             : previous->value.a_int > current->value.a_int ? -1 : 0;
    case kind_uint:
    case kind_ulong:
        return previous->value.a_mask < current->value.a_mask ? 1
             : previous->value.a_mask > current->value.a_mask ? -1 : 0;
    case kind_string: {
        if (!previous->text || !current->text)
            return 0;
        const int c = std::strcmp(previous->text, current->text);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    case kind_mask:
        return previous->value.a_mask != current->value.a_mask ? 1 : 0;
    default:
        return 1;
    }
}

int percentage(const blstat* value, const blstat* maximum)
{
    if (!value || !maximum) {
        impossible("percentage: bad istat pointer %s, %s", value ? "ok" : "null",
                   maximum ? "ok" : "null");
        return 0;
    }
    if (maximum->value.a_int == 0)
        return 0;
    long result;
    if (value->kind == kind_uint || value->kind == kind_ulong)
        result = static_cast<long>(100UL * value->value.a_mask / maximum->value.a_mask);
    else
        result = 100L * value->value.a_int / maximum->value.a_int;
    // The division rounds down, so 1 of 200 would come out as 0. It is raised to 1 to keep 0 for a
    // value that really is nothing.
    if (result == 0 && value->value.a_int != 0)
        result = 1;
    return static_cast<int>(result);
}

// How far the hero has come from the threshold of the present level to the next, in percent. With
// thresholds of 20 and 40, 30 points give have 10, need 20 and so 50. From level 30 on the result
// is 0.
int level_progress_percent()
{
    if (hero.exp_level >= 30)
        return 0;
    const long start = exp_for_level(hero.exp_level - 1);
    const long next = exp_for_level(hero.exp_level);
    const long have = hero.experience - start;
    const long need = next - start;
    // One point short of the next level counts as full: with a need of 20, a have of 19 gives 100
    // and not 95.
    if (have == need - 1)
        return 100;
    if (need == 0)
        return 0;
    long result = 100L * have / need;
    if (result == 0 && have != 0)
        result = 1;
    return static_cast<int>(result);
}

// Asks whether progress within the level alone would now pick another highlight rule, so that
// gaining points need not always redraw. It is false when a refresh is already wanted, as that
// will look up the rule anyway, and when the percentage is the one last sent.
bool level_percent_rule_changed()
{
    if (game_context.status_refresh_wanted)
        return false;
    blstat* xp = &blstats[current_status_set][BL_XP];
    if (!xp->percent_relevant || !xp->rules)
        return false;
    const int percent = level_progress_percent();
    if (percent == xp->last_percent)
        return false;
    status_value level{};
    level.a_int = hero.exp_level;
    int colour = status_no_colour;
    return find_highlight_rule(current_status_set, BL_XP, level, 0, percent, &colour)
        != xp->current_rule;
}

// Text fields are left as they are, since their buffer already holds the value; an unknown kind
// empties it. A field without a buffer, such as the condition mask, returns null untouched.
char* format_status_value(char* buffer, status_value value, std::uint32_t kind)
{
    if (!buffer)
        return nullptr;
    switch (kind) {
    case kind_int: std::sprintf(buffer, "%d", value.a_int); break;
    case kind_long: std::sprintf(buffer, "%ld", static_cast<long>(value.a_long)); break;
    case kind_mask: std::sprintf(buffer, "%lx", static_cast<unsigned long>(value.a_mask)); break;
    case kind_uint: std::sprintf(buffer, "%u", value.a_mask); break;
    case kind_ulong: std::sprintf(buffer, "%lu", static_cast<unsigned long>(value.a_mask)); break;
    case kind_string: break;
    default: buffer[0] = '\0'; break;
    }
    return buffer;
}

const char* status_field_name(int field)
{
    return field >= 0 && field < status_field_count ? field_table[field].name : nullptr;
}

// The load as of the last evaluation, not computed afresh; the same holds for the hunger index
// below.
int status_encumbrance_index()
{
    return blstats[current_status_set][BL_CAP].value.a_int;
}

int status_hunger_index()
{
    return blstats[current_status_set][BL_HUNGER].value.a_int;
}

// Starts and ends temporary highlights. A field sent since the last call gets its expiry set from
// this turn, or 0 if its rule is not temporary; a highlight found past its expiry asks for a
// refresh, and send_status_field then drops it.
void expire_status_highlights()
{
    highlight_turn = turn_counter;
    int smallest = 0;
    for (int field = 0; field < status_field_count; ++field) {
        blstat* b0 = &blstats[0][field];
        blstat* b1 = &blstats[1][field];
        // Looking at set 0 is enough, because sent, rule and expiry are written to both sets
        // alike.
        if (b0->sent) {
            const int expiry = is_temporary_rule(b0->current_rule)
                                   ? turn_counter + iflags.statushilites : 0;
            b0->expiry_turn = b1->expiry_turn = expiry;
            b0->sent = b1->sent = false;
            game_context.status_refresh_wanted = true;
        }
        // Once a refresh is wanted the search for run-out highlights is pointless, but the loop
        // goes on so that the remaining sent fields still get their expiry.
        if (game_context.status_refresh_wanted)
            continue;
        if (b0->expiry_turn > 0 && (smallest == 0 || b0->expiry_turn < smallest)
            && temporary_highlight_expired(b0, b0->expiry_turn + 1)) {
            smallest = b0->expiry_turn;
            if (smallest < turn_counter)
                game_context.status_refresh_wanted = true;
        }
    }
}

// With the expiries cleared and a full update set, the next pass sends every shown field and marks
// it as sent, from which expire_status_highlights counts the duration anew.
void restart_status_highlights()
{
    if (iflags.statushilites != 0) {
        for (auto& set : blstats)
            for (blstat& b : set)
                b.expiry_turn = 0;
        full_update = true;
    }
    game_context.status_redraw_wanted = true;
}

void check_gold_symbol()
{
    // Codes below 33 are the control characters and the space, which would leave the amount
    // without a visible symbol; status_gold_symbol then gives "$".
    coin_unprintable = coin_symbol() < 33;
}

bool gold_symbol_unprintable()
{
    return coin_unprintable;
}

// The port is finished first, as it was handed the addresses of the texts freed here. Resetting
// both flags lets status_initialize do a full start again.
void shut_down_status()
{
    if (live_port.status_finish)
        live_port.status_finish();
    for (auto& set : blstats) {
        for (blstat& b : set) {
            std::free(b.text);
            b.text = nullptr;
            b.current_rule = nullptr;
        }
    }
    clear_highlight_rules();
    blstats_built = false;
    status_ready = false;
}

// A mask that equals a whole group is given by the group's name, tried in this order; any other is
// spelled out, so 0x0003 could read "stone+slime". All 13 names with their plus signs take 75
// characters, well within the buffer, which the next call overwrites.
const char* condition_mask_text(std::uint32_t mask)
{
    static char buffer[160];
    buffer[0] = '\0';
    if (mask == 0)
        return buffer;
    for (const char* alias : {"all", "major_troubles", "minor_troubles", "movement"}) {
        if (condition_name_mask(alias) == mask) {
            std::snprintf(buffer, sizeof buffer, "%s", alias);
            return buffer;
        }
    }
    for (const condition_entry& c : condition_table) {
        if (!(mask & c.mask))
            continue;
        if (buffer[0])
            std::strcat(buffer, "+");
        std::strcat(buffer, c.name);
    }
    return buffer;
}

// Writes the place by name or as a depth, and returns 1 for the special places and 0 for the plain
// depth. The buffer must hold at least 72 bytes. The level number is tested first so that an unset
// knox entry is not compared.
int level_status_text(char* buffer)
{
    const level_id& here = hero.cur_level;
    if (named_levels.knox.dlevel != 0 && same_level(here, named_levels.knox)) {
        std::sprintf(buffer, "%.70s ", dungeon_name_of(here));
        return 1;
    }
    if (in_quest_dungeon()) {
        std::sprintf(buffer, "故郷 %d ", dunlev_of(here));
        return 1;
    }
    if (in_endgame_dungeon()) {
        char plane[64];
        std::sprintf(buffer, "%.70s ", endgame_plane_name(plane, level_depth(here)));
        return 1;
    }
    std::sprintf(buffer, "地下:%-2d ", level_depth(here));
    return 0;
}

long status_gold_amount()
{
    long gold = count_gold_in(invent);
    return gold < 0 ? 0 : gold > 999999 ? 999999 : gold;
}

const char* status_gold_symbol()
{
    if (writing_dump_log || coin_unprintable)
        return "$";
    return encode_glyph(gold_piece_glyph);
}

// The rank part of a set's title, pointing into its buffer and so valid only until that set is
// evaluated again. Null means there is no buffer; an offset at or past the end gives an empty
// text.
const char* title_rank_part(int set)
{
    const blstat& title = blstats[set][BL_TITLE];
    if (!title.text)
        return nullptr;
    const int offset = title_rank_offset[set];
    return offset < static_cast<int>(std::strlen(title.text)) ? title.text + offset : "";
}

void capitalise_form_words(char* text)
{
    bool at_start = true;
    for (char* p = text; *p;) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (at_start && c >= 'a' && c <= 'z')
            *p = static_cast<char>(c - 'a' + 'A');
        at_start = c == ' ';
        // Steps by whole characters: the second byte of a two-byte character can have the code of
        // a small letter and must not be taken for one.
        p += sjis_char_length(p);
    }
}
