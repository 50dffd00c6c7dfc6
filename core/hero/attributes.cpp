// The hero's attributes, exercise, luck and alignment: every change to the
// six attribute arrays goes through here, as do the level intrinsics of the
// role and race tables. All state is in the hero record and the per-game
// context; this module keeps none of its own.
#include "core/hero/attributes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/combat/weapon_skills.h"
#include "core/display/show_square.h"
#include "core/display/tmp_glyphs.h"
#include "core/end_game/end_game.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/program_state.h"
#include "core/frame/rng.h"
#include "core/frame/turn_loop.h"
#include "core/hero/helplessness.h"
#include "core/hero/hero.h"
#include "core/hero/roles.h"
#include "core/monsters/monsters.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/object_names.h"
#include "core/objects/artifacts.h"
#include "core/objects/objects.h"
#include "core/objects/worn_slots.h"
#include "core/options/debug_trace.h"
#include "core/options/flags.h"
#include "jp/kanji.h"
#include "jp/phrases.h"

namespace {

constexpr const char* trace_tag = "core/hero/attributes.cpp";

// Artifacts that fix an attribute while worn or wielded.
constexpr int artifact_ogresmasher = 16;
// Used only by intrinsic_source_text, both to name these lenses as a source and to keep them from
// being reported as the cause of blindness.
constexpr int artifact_eyes_of_the_overworld = 26;

constexpr int nymph_class = 14;
// This and the next number are compared with what monsndx returns, so they must follow the order
// of the species table.
constexpr int species_succubus = 286;
constexpr int species_incubus = 288;

// Hunger states of hero.hunger_state from weak on.
constexpr int hunger_weak = 3;

// The texts for one attribute. adjust_attr uses the first three, exerchk the exercise pair and
// poison_attr_message the last two.
struct attr_words {
    const char* raised;
    const char* lowered;
    const char* noun;
    const char* exercised;          // null: the attribute is never exercised
    const char* abused;
    bool poison_feeling;            // the poison text is a feeling
    const char* poison_text;
};

// Indexed directly by attribute number, so the rows must stay in the order strength, intelligence,
// wisdom, dexterity, constitution, charisma. The two rows with null exercise texts are the
// attributes exercise_attr turns away.
constexpr attr_words attr_table[attr_count] = {
    {"強い", "弱い", "強さ", "念入りに運動していた", "適切に運動していなかった", true, "弱くなった"},
    {"賢明だ", "愚かだ", "知力", nullptr, nullptr, false, "頭に血がのぼった"},
    {"賢い", "間抜けだ", "賢さ", "慎重に行動していた", "注意不足だった", false, "判断力を失った"},
    {"機敏だ", "不器用だ", "素早さ", "反射神経を使っていた", "最近反射神経を使っていなかった", false,
     "思うように動けない"},
    {"頑丈だ", "ひ弱だ", "耐久力", "健康的な生活をしていた", "健康管理を怠っていた", true,
     "とても気分が悪くなった"},
    {"魅力的だ", "醜い", "魅力", nullptr, nullptr, false, "じんましんがあらわれた"},
};

// The attribute names of the debug traces.
constexpr const char* trace_names[attr_count] = {"Str", "Int?", "Wis", "Dex", "Con", "Cha?"};

// One row of a level table: at this level the property is granted.
struct level_row {
    int level;
    // A property number of 0 ends the table, so no row can grant property 0.
    int prop;
    const char* gain;               // empty: no message
    const char* lose;
};

// Each table must close with this row: the loops in find_level_row and apply_level_rows carry no
// length and stop only at its zero property.
constexpr level_row end_row = {0, 0, "", ""};

// Level 1 rows have empty texts, so a new hero receives those powers without a message.
constexpr level_row archeologist_rows[] = {
    {1, prop_stealth, "", ""}, {1, prop_fast, "", ""},
    {10, prop_searching, "知覚力を得た", "知覚力を失った"}, end_row};
constexpr level_row barbarian_rows[] = {
    {1, prop_poison_resistance, "", ""}, {7, prop_fast, "素早さを得た", "遅くなった"},
    {15, prop_stealth, "人目を盗む力を得た", "人目を盗む力を失った"}, end_row};
constexpr level_row caveman_rows[] = {
    {7, prop_fast, "素早さを得た", "遅くなった"}, {15, prop_warning, "敏感になった", "鈍感になった"},
    end_row};
constexpr level_row healer_rows[] = {
    {1, prop_poison_resistance, "", ""}, {15, prop_warning, "敏感になった", "鈍感になった"}, end_row};
constexpr level_row knight_rows[] = {{7, prop_fast, "素早さを得た", "遅くなった"}, end_row};
constexpr level_row monk_rows[] = {
    {1, prop_fast, "", ""}, {1, prop_sleep_resistance, "", ""}, {1, prop_see_invisible, "", ""},
    {3, prop_poison_resistance, "健康になった", "不健康になった"},
    {5, prop_stealth, "人目を盗む力を得た", "人目を盗む力を失った"},
    {7, prop_warning, "敏感になった", "鈍感になった"},
    {9, prop_searching, "知覚力を得た", "知覚力を失った"},
    {11, prop_fire_resistance, "冷たくなった", "暖かくなった"},
    {13, prop_cold_resistance, "暖かくなった", "冷たくなった"},
    {15, prop_shock_resistance, "絶縁された", "導電された"},
    {17, prop_teleport_control, "制御力を得た", "制御力を失った"}, end_row};
constexpr level_row priest_rows[] = {
    {15, prop_warning, "敏感になった", "鈍感になった"},
    {20, prop_fire_resistance, "冷たくなった", "暖かくなった"}, end_row};
// The ranger's see invisible at level 15 comes and goes silently, as both of its texts are empty.
// In role_level_tables the rogue stands before the ranger, unlike the order of definition here.
constexpr level_row ranger_rows[] = {
    {1, prop_searching, "", ""}, {7, prop_stealth, "人目を盗む力を得た", "人目を盗む力を失った"},
    {15, prop_see_invisible, "", ""}, end_row};
constexpr level_row rogue_rows[] = {
    {1, prop_stealth, "", ""}, {10, prop_searching, "知覚力を得た", "知覚力を失った"}, end_row};
constexpr level_row samurai_rows[] = {
    {1, prop_fast, "", ""}, {15, prop_stealth, "人目を盗む力を得た", "人目を盗む力を失った"}, end_row};
constexpr level_row tourist_rows[] = {
    {10, prop_searching, "知覚力を得た", "知覚力を失った"},
    {20, prop_poison_resistance, "免疫力を得た", "免疫力を失った"}, end_row};
constexpr level_row valkyrie_rows[] = {
    {1, prop_cold_resistance, "", ""}, {1, prop_stealth, "", ""},
    {7, prop_fast, "素早さを得た", "遅くなった"}, end_row};
constexpr level_row wizard_rows[] = {
    {15, prop_warning, "敏感になった", "鈍感になった"},
    {17, prop_teleport_control, "制御力を得た", "制御力を失った"}, end_row};

// In role-table order.
constexpr const level_row* role_level_tables[role_count] = {
    archeologist_rows, barbarian_rows, caveman_rows, healer_rows, knight_rows,
    monk_rows, priest_rows, rogue_rows, ranger_rows, samurai_rows,
    tourist_rows, valkyrie_rows, wizard_rows,
};

constexpr level_row dwarf_rows[] = {{1, prop_infravision, "", ""}, end_row};
constexpr level_row elf_rows[] = {
    {1, prop_infravision, "", ""}, {4, prop_sleep_resistance, "目が覚めた", "眠くなった"}, end_row};
constexpr level_row gnome_rows[] = {{1, prop_infravision, "", ""}, end_row};
constexpr level_row orc_rows[] = {{1, prop_infravision, "", ""}, {1, prop_poison_resistance, "", ""}, end_row};
// Only the end row, so a walk over the human table grants nothing and callers need no special case
// for humans.
constexpr level_row human_rows[] = {end_row};

// In race-table order.
constexpr const level_row* race_level_tables[race_count] = {
    human_rows, elf_rows, dwarf_rows, gnome_rows, orc_rows,
};

// Null when the current role matches no row of the role table; find_level_row and apply_level_rows
// both accept that.
const level_row* role_level_table()
{
    const int row = current_role_row();
    return row >= 0 ? role_level_tables[row] : nullptr;
}

const level_row* race_level_table()
{
    const int row = current_race_row();
    return row >= 0 ? race_level_tables[row] : nullptr;
}

// The species of the hero's current form, or null before one is set.
const species* form_species()
{
    return hero_monst.data;
}

// An empty slot counts as not wearing the kind.
bool kind_worn(const obj* slot, int kind)
{
    return slot && slot->otyp == kind;
}

bool gauntlets_of_power_worn() { return kind_worn(worn_gloves, KIND_POWER_GAUNTLETS); }
bool dunce_cap_worn() { return kind_worn(worn_helmet, KIND_DUNCE_CAP); }
bool ogresmasher_wielded() { return wielded_weapon && wielded_weapon->artifact == artifact_ogresmasher; }

// Tells whether the current form lifts charisma to at least 18 in attr_current. False while no
// form is set.
bool seductive_form()
{
    const species* sp = form_species();
    if (!sp)
        return false;
    const int index = monsndx(sp);
    return sp->sp_class == nymph_class || index == species_succubus || index == species_incubus;
}

int race_min(int attr)
{
    return current_race.attr_min[attr];
}

// A polymorphed hero in a strong form may reach 18/100 whatever his race.
int race_max(int attr)
{
    if (attr == attr_str && hero_is_polymorphed() && form_species()
        && (form_species()->sp_flags2 & m2_strong))
        return 118;
    return current_race.attr_max[attr];
}

// The fields are one byte wide, so callers must settle and clamp the value first. The highest
// strength, 125, still fits.
void set_base(int attr, int v) { hero.attr_base[attr] = static_cast<std::int8_t>(v); }
void set_peak(int attr, int v) { hero.attr_max[attr] = static_cast<std::int8_t>(v); }

// Strength and constitution decide what the hero can carry.
void load_may_change(int attr)
{
    // Only adjust_attr comes through here. Outside the turn loop the report is held back, so
    // changes made there stay silent about the load.
    if ((attr == attr_str || attr == attr_con) && program_state.in_turn_loop)
        report_load_change();
}

bool is_monk()
{
    return current_role_row() == role_monk;
}

// The 0..4 hunger state the nutrition counter stands for.
int hunger_from_nutrition()
{
    // Each bound belongs to the hungrier state: 1000 gives 1, 150 gives 2, 50 gives 3 and 0 gives
    // 4. exerper uses this rather than hero.hunger_state.
    const int n = hero.nutrition;
    if (n > 1000)
        return 0;
    if (n > 150)
        return 1;
    if (n > 50)
        return 2;
    if (n > 0)
        return 3;
    return 4;
}

// Steps by whole Shift-JIS characters. The second byte of one character can equal the first byte
// of another, so a bytewise search such as strstr could match across a character boundary.
bool text_has_char(const char* text, const char* ch)
{
    const std::size_t width = std::strlen(ch);
    for (const char* p = text; *p; p += sjis_char_length(p))
        if (std::strncmp(p, ch, width) == 0)
            return true;
    return false;
}

// The first row of the table for prop at or below the hero's level.
const level_row* find_level_row(const level_row* table, int prop)
{
    if (!table)
        return nullptr;
    // Rows above the hero's present level are passed over, so a power he has not reached by level
    // is not credited to the table.
    for (const level_row* r = table; r->prop; ++r)
        if (r->prop == prop && r->level <= hero.exp_level)
            return r;
    return nullptr;
}

// Returns the code origin_words puts into words: 1 role from the start, 2 race, 3 outside, 4 role
// at a later level, 5 current form, 0 none. The order of the tests matters: apply_level_rows also
// sets from_outside for level 1 rows, so testing that bit first would report inborn powers as 3. A
// mark without a fitting row falls through to the next test.
int intrinsic_word_origin(int prop)
{
    const std::uint32_t word = hero.props[prop].intrinsic;
    if (word & from_role_level)
        if (const level_row* r = find_level_row(role_level_table(), prop))
            return r->level == 1 ? 1 : 4;
    // Searches the tables of all races, not just the hero's own; the mark has already shown that a
    // race gave the power.
    if (word & from_race_level)
        for (const level_row* table : race_level_tables)
            if (find_level_row(table, prop))
                return 2;
    if (word & from_outside)
        return 3;
    if (word & from_form)
        return 5;
    return 0;
}

// Walks one level table between the two levels with the table's mark;
// true when a word changed.
bool apply_level_rows(const level_row* table, std::uint32_t mark, int old_level, int new_level)
{
    // A row is gained when the level climbs past it and lost when it drops below it. Going from 6
    // to 8 grants a level 7 row, going from 8 to 6 takes it back, and equal levels do nothing. A
    // null table ends the loop at once.
    bool sight_changed = false;
    for (const level_row* r = table; r && r->prop; ++r) {
        // A reference into the hero record, so the changes below take effect immediately; before
        // keeps the old word for the comparisons.
        std::uint32_t& word = hero.props[r->prop].intrinsic;
        const std::uint32_t before = word;
        if (old_level < r->level && r->level <= new_level) {
            word |= mark;
            // Level 1 rows get a second mark that the loss branch does not clear, since it removes
            // only the table's own mark.
            if (r->level == 1)
                word |= from_outside;
            // Stay quiet if another permanent source already gave the power, because the hero
            // notices nothing new. The table's own mark is left out of that test.
            if ((before & intrinsic_permanent & ~mark) == 0 && *r->gain)
                msg_you("%sような気がした！", r->gain);
        } else if (new_level < r->level && r->level <= old_level) {
            word &= ~mark;
            // Announce the loss only when no permanent source is left; otherwise the hero still
            // has the power.
            if ((word & intrinsic_permanent) == 0) {
                if (*r->lose)
                    msg_you("%sような気がした！", r->lose);
                else if (*r->gain)
                    msg_you_feel("less %s!", r->gain);
            }
        }
        // These two powers decide which monsters are shown. The caller gathers the result and
        // redraws once after all tables are done.
        if (word != before && (r->prop == prop_warning || r->prop == prop_see_invisible))
            sight_changed = true;
    }
    return sight_changed;
}

// The chosen attribute of a weighted draw from the role's distribution.
int draw_attribute()
{
    // The weights are subtracted in turn until the draw is used up. With a first weight of 20,
    // draws 0 to 20 pick attribute 0 and a draw of 21 moves on with 1 left.
    int x = rn2(100);
    for (int i = 0; i < attr_count; ++i) {
        x -= current_role.attr_dist[i];
        if (x <= 0)
            return i;
    }
    // Reached only when the weights add up to too little to use up the draw.
    return attr_count - 1;
}

// One buffer shared by by() and intrinsic_source_text. A returned pointer holds its text only
// until the next call, so copy it if two texts are needed together. Longer texts are cut to fit.
char source_text[256];

const char* by(const char* what)
{
    std::snprintf(source_text, sizeof source_text, "%sによって", what);
    return source_text;
}

// The intrinsic_origin part of intrinsic_source_text's wording.
const char* origin_words(int origin)
{
    // Null for origin 0 tells intrinsic_source_text to go on looking for an item or a timed
    // effect.
    switch (origin) {
    case 1:
    case 2: return "生まれながらに";
    case 3: return "本質的に";
    case 4: return "経験によって";
    case 5: return "現在の姿によって";
    case 6: return "獣化病によって";
    default: return nullptr;
    }
}

} // namespace

// The current role is found by its male species number, so that number has to be unique within the
// role table. Returns -1 when nothing matches; callers must check before indexing.
int current_role_row()
{
    for (int i = 0; i < role_count; ++i)
        if (role_table[i].male_species == current_role.male_species)
            return i;
    return -1;
}

// Works like current_role_row, with the race table and the same -1 for no match.
int current_race_row()
{
    for (int i = 0; i < race_count; ++i)
        if (race_table[i].male_species == current_race.male_species)
            return i;
    return -1;
}

// The value the game acts on: base, bonus and temporary change added up, then overridden by gear
// or form, then clamped. Base 17, bonus 3 and temporary -1 give 19. Strength runs from 3 to 125,
// the others from 3 to 25. The overrides do not touch the stored parts, so taking off the item
// brings the old value back.
int attr_current(int attr)
{
    const int v = hero.attr_base[attr] + hero.attr_bonus[attr] + hero.attr_temp[attr];
    if (attr == attr_str)
        return gauntlets_of_power_worn() || v >= 125 ? 125 : (v < 3 ? 3 : v);
    if ((attr == attr_int || attr == attr_wis) && dunce_cap_worn())
        return 6;
    if (attr == attr_con && ogresmasher_wielded())
        return 25;
    // The form only sets a floor: a charisma already at 18 or more goes on to the normal clamp.
    if (attr == attr_cha && v < 18 && seductive_form())
        return 18;
    return v < 3 ? 3 : (v > 25 ? 25 : v);
}

// Folds the long strength scale into 3 to 25. Up to 18 it is unchanged, 19 to 49 give 19, 50 to 99
// give 20, 100 to 121 give 21, and 122 to 125 give 22 to 25.
int str_scaled()
{
    const int str = attr_current(attr_str);
    if (str <= 18)
        return str;
    if (str <= 121)
        return 19 + str / 50;
    return str - 100;
}

bool attr_at_limit(int attr)
{
    // These are the limits of attr_current, not those of the race. Gear that pins an attribute
    // moves the limits onto the pinned value, so the answer is then true: a dunce cap makes both
    // limits 6, which is what attr_current returns.
    int low = 3, high = 25;
    if (attr == attr_str) {
        high = 125;
        if (gauntlets_of_power_worn())
            low = 125;
    } else if (attr == attr_con && ogresmasher_wielded()) {
        low = 25;
    } else if ((attr == attr_int || attr == attr_wis) && dunce_cap_worn()) {
        low = high = 6;
    }
    const int v = attr_current(attr);
    return v == low || v == high;
}

// Changes the base, and the peak where needed, and returns true only if attr_current moved as a
// result. False can therefore still mean that the stored values changed. With msg_mode 0 all
// messages may appear, a negative mode leaves only the one for a visible change, and a positive
// mode is silent.
bool adjust_attr(int attr, int change, int msg_mode)
{
    if (change == 0 || hero.props[prop_fixed_abilities].extrinsic != 0)
        return false;
    // The cap blocks the change outright; base and peak stay as they were.
    if ((attr == attr_int || attr == attr_wis) && dunce_cap_worn()) {
        if (msg_mode == 0)
            msg_your("帽子がしばらくの間キュっと締めつけ，そしてゆるんだ．");
        return false;
    }
    const int old_current = attr_current(attr);
    const int old_base = hero.attr_base[attr];
    const int old_peak = hero.attr_max[attr];
    // Worked out in ints and stored once settled, so a large change cannot
    // wrap the one-byte fields on its way.
    int base = old_base + change;
    int peak = old_peak;
    const char* adjective;
    bool for_now;
    if (change > 0) {
        // Below the peak a gain only restores lost points. Beyond it the peak follows, and both
        // stop at the race maximum: base 17, peak 18, maximum 18 and a change of +3 end with both
        // at 18.
        if (base > peak) {
            peak = base;
            if (peak > race_max(attr))
                peak = base = race_max(attr);
        }
        adjective = attr_table[attr].raised;
        // A bonus working against the change may be what hides it, so the message then says "for
        // now" instead of "already".
        for_now = hero.attr_bonus[attr] < 0;
    } else {
        if (base < race_min(attr)) {
            // What the base cannot lose is taken at random from the peak. With minimum 3, base 4
            // and a change of -3, the shortfall is 2, so the base becomes 3 and the peak drops by
            // 0 to 2, though not below the minimum.
            const int d = rn2(race_min(attr) - base + 1);
            base = race_min(attr);
            peak = peak - d < race_min(attr) ? race_min(attr) : peak - d;
        }
        adjective = attr_table[attr].lowered;
        for_now = hero.attr_bonus[attr] > 0;
    }
    set_base(attr, base);
    set_peak(attr, peak);
    // Gauntlets of power, for example, hold strength at 125 while the base beneath moves. The
    // player is then told about the underlying attribute, or that it is already at its end if
    // nothing moved at all.
    if (attr_current(attr) == old_current) {
        if (msg_mode == 0 && game_flags.verbose) {
            if (hero.attr_base[attr] == old_base && hero.attr_max[attr] == old_peak)
                msg_you("%s十分に%s．", for_now ? "今のところ" : "既に", adjective);
            else
                msg_your("本質的な%sが%sした．", attr_table[attr].noun, change > 0 ? "向上" : "低下");
        }
        return false;
    }
    // "Very" goes by the change asked for, not by the part left after clamping.
    if (msg_mode <= 0)
        msg_you("%s%sなったような気がした！", std::abs(change) > 1 ? "とても" : "",
                adjective_to_adverb(adjective));
    game_context.status_refresh_wanted = true;
    load_may_change(attr);
    return true;
}

bool raise_strength(obj* source, int amount, bool quiet)
{
    // An amount of 0 asks for a random gain by present base: below 18 usually 1 and one time in
    // four 1 to 6, from 18 to 102 a roll of 1 to 10, and from 103 on just 1.
    if (amount == 0) {
        const int base = hero.attr_base[attr_str];
        if (base < 18)
            amount = rn2(4) == 0 ? rn_1_to(6) : 1;
        else if (base < 103)
            amount = rn_1_to(10);
        else
            amount = 1;
    }
    // A cursed source turns the gain into a loss of the same size; with no source the amount keeps
    // its sign.
    if (source && obj_has(source, os_cursed))
        amount = -amount;
    return adjust_attr(attr_str, amount, quiet ? -1 : 1);
}

// Each point that would push the base below 3 is paid with 6 hit points and 6 maximum hit points,
// taken from the form's when polymorphed. Base 5 and amount 4 cost 12 of each and 2 points of
// strength. If every point is paid that way, adjust_attr receives 0 and returns false.
bool lose_strength(int amount)
{
    const int lowest = 3;
    int remaining = amount;
    for (int i = 0; i < amount && hero.attr_base[attr_str] - remaining < lowest; ++i) {
        --remaining;
        if (hero_is_polymorphed()) {
            hero.form_hp -= 6;
            hero.form_hp_max -= 6;
        } else {
            hero.hp -= 6;
            hero.hp_max -= 6;
        }
    }
    return adjust_attr(attr_str, -remaining, 1);
}

// Moves the exercise counter that exerchk later turns into a real change. Intelligence and
// charisma are not exercised, and a polymorphed hero trains only wisdom.
void exercise_attr(int attr, bool exercise)
{
    if (attr == attr_int || attr == attr_cha)
        return;
    if (hero_is_polymorphed() && attr != attr_wis)
        return;
    std::int8_t& x = hero.attr_exercise[attr];
    // At 50 or -50 the counter is frozen in both directions until exerchk halves or clears it.
    if (std::abs(x) < 50) {
        if (exercise)
            x = static_cast<std::int8_t>(x + (rn2(19) > attr_current(attr) ? 1 : 0));
        else
            x = static_cast<std::int8_t>(x - rn2(2));
        debug_trace(trace_tag, "%s, %s AEXE = %d", trace_names[attr], exercise ? "inc" : "dec", x);
    }
    if (turn_counter > 0 && (attr == attr_str || attr == attr_con))
        report_load_change();
}

// Feeds the exercise counters from the hero's condition: hunger and load every tenth turn, lasting
// states every fifth. Turn 10 runs both parts, turn 15 only the second.
void exerper()
{
    if (turn_counter % 10 == 0) {
        debug_trace(trace_tag, "exerper: Hunger checks");
        switch (hunger_from_nutrition()) {
        // Overeating, above 1000 nutrition, harms dexterity. For a monk it also harms wisdom,
        // while being down to 1 to 50 nutrition trains it. State 2 has no effect.
        case 0:
            exercise_attr(attr_dex, false);
            if (is_monk())
                exercise_attr(attr_wis, false);
            break;
        case 1:
            exercise_attr(attr_con, true);
            break;
        case 3:
            exercise_attr(attr_str, false);
            if (is_monk())
                exercise_attr(attr_wis, true);
            break;
        case 4:
            exercise_attr(attr_con, false);
            break;
        default:
            break;
        }
        debug_trace(trace_tag, "exerper: Encumber checks");
        // An encumbrance of 1 trains nothing. Heavier loads build strength at 2 and 3 but wear on
        // dexterity from 3 and on constitution at 4.
        switch (current_encumbrance()) {
        case 2:
            exercise_attr(attr_str, true);
            break;
        case 3:
            exercise_attr(attr_str, true);
            exercise_attr(attr_dex, false);
            break;
        case 4:
            exercise_attr(attr_dex, false);
            exercise_attr(attr_con, false);
            break;
        default:
            break;
        }
    }
    if (turn_counter % 5 == 0) {
        debug_trace(trace_tag, "exerper: Status checks");
        const property& clairvoyant = hero.props[prop_clairvoyant];
        // Clairvoyance that comes only from an item, or is blocked, does not train wisdom.
        if ((clairvoyant.intrinsic & (intrinsic_permanent | intrinsic_timeout)) && !clairvoyant.blocked)
            exercise_attr(attr_wis, true);
        if (hero.props[prop_regeneration].intrinsic)
            exercise_attr(attr_str, true);
        if (prop_timeout(prop_sick) || prop_timeout(prop_vomiting))
            exercise_attr(attr_con, false);
        if (prop_timeout(prop_confused)
            || (prop_timeout(prop_hallucination) && !prop_held(prop_hallucination_resistance)))
            exercise_attr(attr_wis, false);
        // Wounded legs are ignored while riding.
        if ((prop_held(prop_wounded_legs) && !hero.usteed) || prop_in_force(prop_fumbling)
            || prop_timeout(prop_stunned))
            exercise_attr(attr_dex, false);
    }
}

// exerper must run first, ahead of the early return, since it has its own 5 and 10 turn rhythm.
// The test itself waits until it is due and no multi-turn action is running; being busy only
// postpones it, as the due turn stays put.
void exerchk()
{
    exerper();
    if (turn_counter < game_context.next_attr_check || multi_count != 0)
        return;
    debug_trace(trace_tag, "exerchk: ready to test. multi = %d.", multi_count);
    debug_trace(trace_tag, "exerchk: testing.");
    for (int i = 0; i < attr_count; ++i) {
        std::int8_t& x = hero.attr_exercise[i];
        if (x == 0)
            continue;
        const int sign = x < 0 ? -1 : 1;
        const int base = hero.attr_base[i];
        // Exercise cannot raise a base beyond 18, even where the race allows more.
        const int high = race_max(i) < 18 ? race_max(i) : 18;
        // Skipped are a counter pushing against a limit and, while polymorphed, everything but
        // wisdom. Skipped counters still fade below.
        const bool tested = !(x < 0 && base <= race_min(i)) && !(x > 0 && base >= high)
                            && !(hero_is_polymorphed() && i != attr_wis);
        if (tested) {
            debug_trace(trace_tag, "exerchk: testing %s (%d).", trace_names[i], x);
            // Wisdom counts in full, the others by two thirds. A counter of 30 gives 20, which
            // passes 21 times in 50; for wisdom it passes 31 times in 50. Even a result of 0
            // leaves one chance in 50.
            const int t = i == attr_wis ? std::abs(x) : std::abs(x) * 2 / 3;
            if (rn2(50) <= t) {
                debug_trace(trace_tag, "exerchk: changing %d.", i);
                if (adjust_attr(i, sign, -1)) {
                    debug_trace(trace_tag, "exerchk: changed %d.", i);
                    // Cleared only when the visible value moved; otherwise the exercise is merely
                    // halved below and can count again next time.
                    x = 0;
                    const char* why = sign > 0 ? attr_table[i].exercised : attr_table[i].abused;
                    if (why)
                        msg_you("%sに違いない．", why);
                }
            }
        }
        // Halves towards zero, keeping the sign: -7 becomes -3 and 1 becomes 0.
        x = static_cast<std::int8_t>(std::abs(x) / 2 * sign);
    }
    // Counted from the turn the test was due, not from now, so a postponed test does not shift the
    // later ones.
    game_context.next_attr_check += 800 + rn2(200);
    debug_trace(trace_tag, "exerchk: next check at %ld.", static_cast<long>(game_context.next_attr_check));
}

// Lets temporary changes wear off one point at a time. A timer of 0 is not running, and a change
// already at its resting value is left alone.
void tick_attr_timers()
{
    bool marked = false;
    for (int i = 0; i < attr_count; ++i) {
        // For a hero weak from hunger, -1 strength is the resting value, so that penalty does not
        // wear off while the hunger lasts.
        const int resting = i == attr_str && hero.hunger_state >= hunger_weak ? -1 : 0;
        std::int8_t& temp = hero.attr_temp[i];
        std::int8_t& timer = hero.attr_temp_turns[i];
        if (temp == resting || timer == 0)
            continue;
        if (--timer != 0)
            continue;
        temp = static_cast<std::int8_t>(temp > 0 ? temp - 1 : temp + 1);
        game_context.status_refresh_wanted = true;
        marked = true;
        // The next point takes 100 divided by constitution: 10 turns at 10, 4 turns at 25.
        // attr_current returns at least 3, so there is no division by zero and the result, at most
        // 33, fits the byte.
        if (temp != 0)
            timer = static_cast<std::int8_t>(100 / attr_current(attr_con));
    }
    if (marked)
        report_load_change();
}

// Starts from the role's base values and spends what is left of points by weighted draws. With 75
// points and bases adding up to 60, 15 are handed out. Base and peak move together.
void init_attributes(int points)
{
    for (int i = 0; i < attr_count; ++i) {
        set_base(i, current_role.attr_base[i]);
        set_peak(i, current_role.attr_base[i]);
        hero.attr_temp[i] = hero.attr_temp_turns[i] = 0;
        points -= current_role.attr_base[i];
    }
    // Draws on an attribute at its maximum are wasted. A hundred in a row end the loop, which
    // would otherwise run forever once no attribute can take a point.
    for (int misses = 0; points > 0 && misses < 100;) {
        const int i = draw_attribute();
        if (hero.attr_base[i] >= race_max(i)) {
            ++misses;
            continue;
        }
        set_base(i, hero.attr_base[i] + 1);
        set_peak(i, hero.attr_max[i] + 1);
        --points;
        misses = 0;
    }
    // Runs only when the role's bases already cost more than points; it takes the excess back
    // under the same limit on misses.
    for (int misses = 0; points < 0 && misses < 100;) {
        const int i = draw_attribute();
        if (hero.attr_base[i] <= race_min(i)) {
            ++misses;
            continue;
        }
        set_base(i, hero.attr_base[i] - 1);
        set_peak(i, hero.attr_max[i] - 1);
        ++points;
        misses = 0;
    }
}

// Moves each peak by -2 to +2 within the race limits and scales the base along with it.
// Intelligence and wisdom are left alone.
void redistribute_attributes()
{
    for (int i = 0; i < attr_count; ++i) {
        if (i == attr_int || i == attr_wis)
            continue;
        const int old = hero.attr_max[i];
        int peak = old + rn2(5) - 2;
        if (peak > race_max(i))
            peak = race_max(i);
        if (peak < race_min(i))
            peak = race_min(i);
        set_peak(i, peak);
        // A peak of 0 can only come from a damaged record; leave the base be.
        if (old != 0) {
            // Keeps the base in proportion to its peak, rounding down: base 12 of 16 with a new
            // peak of 18 becomes 13. Multiplying before dividing keeps the fraction from being
            // lost early.
            const int base = hero.attr_base[i] * peak / old;
            set_base(i, base < race_min(i) ? race_min(i) : base);
        }
    }
    report_load_change();
}

// Clamped to -10 to 10 as an int before it is stored, so a large amount cannot wrap the one-byte
// field.
void adjust_luck(int amount)
{
    int luck = hero.luck + amount;
    if (luck < -10)
        luck = -10;
    if (luck > 10)
        luck = 10;
    hero.luck = static_cast<std::int8_t>(luck);
}

// Whole stacks count by quantity: two blessed against one cursed give 1. Uncursed ones count as
// good only when asked for, and 0 means either none or a balance.
int carried_luck_sign(bool count_uncursed)
{
    long sum = 0;
    for (const obj* o = invent; o; o = o->nobj) {
        if (!brings_luck(o))
            continue;
        if (obj_has(o, os_blessed))
            sum += o->quan;
        else if (obj_has(o, os_cursed))
            sum -= o->quan;
        else if (count_uncursed)
            sum += o->quan;
    }
    return sum > 0 ? 1 : sum < 0 ? -1 : 0;
}

void update_luck_bonus()
{
    const int s = carried_luck_sign(true);
    if (s > 0) {
        hero.luck_bonus = 3;
    } else if (s < 0) {
        hero.luck_bonus = -3;
    } else {
        // A sum of 0 is either nothing carried or good and bad in balance. In a balance, a
        // luckstone of any blessing still gives the bonus of 3.
        bool stone = false;
        for (const obj* o = invent; o && !stone; o = o->nobj)
            stone = o->otyp == KIND_LUCKSTONE;
        hero.luck_bonus = stone ? 3 : 0;
    }
}

void adjust_align_record(int change)
{
    // Added in 64 bits so that a change near the end of the 32-bit range cannot overflow before it
    // is clamped.
    const long long sum = static_cast<long long>(hero.align_record) + change;
    if (change < 0) {
        if (sum < hero.align_record)
            hero.align_record = sum < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(sum);
    } else if (change > 0 && sum > hero.align_record) {
        // The ceiling for gains grows with the game: 10 at the start, 20 on turn 2000. Losses have
        // no such bound except the range of the field.
        const long long cap = 10LL + turn_counter / 200;
        hero.align_record = static_cast<std::int32_t>(sum > cap ? cap : sum);
    }
}

// A conversion changes the hero's underlying alignment; any other reason changes only the one in
// force and leaves align_base to return to. Divine protection is lost in every case.
void change_alignment(int alignment, int reason)
{
    const int old_type = hero.align_type;
    hero.divine_protection = 0;
    game_context.status_refresh_wanted = true;
    if (reason == align_conversion) {
        hero.align_base = static_cast<std::int8_t>(alignment);
        // Under the helm the alignment in force stays as it is, and only the base records the
        // conversion.
        if (!kind_worn(worn_helmet, KIND_HELM_OF_OPPOSITE_ALIGNMENT))
            hero.align_type = static_cast<std::int8_t>(alignment);
        msg_you("%s別の方向性にめざめた．", hero.align_type != old_type ? "突然" : "");
    } else {
        hero.align_type = static_cast<std::int8_t>(alignment);
        if (reason == align_helm_on)
            msg_you("%s寝返った．", hero_is_hallucinating() ? "荒っぽく" : "あっさりと");
        else
            msg_your("心は%s．", hero_is_hallucinating() ? "似たり寄ったりになった"
                                                      : "再び体と一致するようになった");
    }
    // Checked after both branches against the type saved at the start: a conversion hidden by the
    // helm keeps the record and does not retouch the held items.
    if (hero.align_type != old_type) {
        hero.align_record = 0;
        retouch_held_items(0);
    }
}

// Call with the level before and after the change; going from 0 to 1 grants the starting powers.
// Both tables are walked before the single redraw of monsters.
void level_change_intrinsics(int old_level, int new_level)
{
    bool sight_changed = apply_level_rows(role_level_table(), from_role_level, old_level, new_level);
    const int race = current_race_row();
    // Only elf and orc rows are applied here. The dwarf and gnome rows are still read by
    // intrinsic_word_origin.
    if (race == race_elf || race == race_orc)
        sight_changed |= apply_level_rows(race_level_table(), from_race_level, old_level, new_level);
    if (sight_changed)
        redisplay_monsters();
    // Setting up a new hero from level 0 leaves the skill slots alone.
    if (old_level > 0) {
        if (new_level > old_level)
            gain_skill_slots(new_level - old_level);
        else
            lose_weapon_skill(old_level - new_level);
    }
}

// Resistance ends everything after the message. Otherwise one draw chooses between death,
// attribute loss and hit point loss, and death is settled at the end for all of them.
void hero_poisoned(const char* source, int attr, const char* killer, int deadliness, bool thrown)
{
    const bool breath = std::strcmp(source, "風") == 0 || std::strcmp(source, "息") == 0;
    // No announcement for wind or breath, nor when the name already contains the character for
    // poison, which would say it twice.
    if (!breath && !text_has_char(source, "毒"))
        msg_plain("%sは毒におかされている！", source);
    if (prop_held(prop_poison_resistance)) {
        if (breath)
            shield_sparkle(hero.x, hero.y);
        msg_plain("毒は効かなかったようだ．");
        return;
    }
    // With deadliness 30, a 0 kills, 1 to 5 cost attribute points and 6 to 29 cost hit points.
    // Thrown poison draws from 50 instead, so it kills less often. A deadliness of 0 fixes the
    // draw at 1, which means attribute loss and no instant death.
    const int r = deadliness > 0 ? rn2(thrown ? deadliness + 20 : deadliness) : 1;
    // Poison aimed at charisma does not kill outright; a 0 falls through to the attribute loss.
    if (r == 0 && attr != attr_cha) {
        hero.hp = -1;
        game_context.status_refresh_wanted = true;
        msg_plain("毒は致死量だった．．．");
    } else if (r <= 5) {
        const int loss = thrown || deadliness == 0 ? 1 : rn_dice(2, 2);
        // adjust_attr is told to be silent because poison_attr_message supplies the text, and that
        // only if the visible value fell.
        if (adjust_attr(attr, -loss, 1))
            poison_attr_message(attr, true);
    } else {
        hero_lose_hp(thrown ? rn_1_to(6) : 6 + rn2(10), killer, 0);
    }
    if (hero.hp < 1) {
        // The killer has to be filled in before end_game is called.
        copy_killer_name(current_killer.name, killer);
        current_killer.format = 0;
        end_game(end_poisoned);
    }
    report_load_change();
}

void poison_attr_message(int attr, bool exclaim)
{
    const char* text = attr_table[attr].poison_text;
    // While the visible value still stands at its top, saying the hero became weak would
    // contradict what the player sees, so the text speaks of something inward instead.
    if (attr == attr_str && attr_current(attr_str) == 125)
        text = "本質的に弱くなった";
    else if (attr == attr_con && attr_current(attr_con) == 25)
        text = "内部に病をかかえた";
    const char* end = exclaim ? "！" : "．";
    if (attr_table[attr].poison_feeling)
        msg_you_feel("%s%s", text, end);
    else
        msg_you("%s%s", text, end);
}

// Finds the inborn or lasting reason for a property, in the codes origin_words understands; 0
// leaves it to the caller to look at items and timed effects.
int intrinsic_origin(int prop)
{
    if (prop == prop_drain_resistance && hero.lycanthropy >= 0)
        return 6;
    const property& p = hero.props[prop];
    // Speed with a timed or worn part returns 0 on purpose, so that intrinsic_source_text names
    // that part rather than the permanent one.
    if (prop == prop_fast && ((p.intrinsic & ~intrinsic_permanent) || p.extrinsic))
        return 0;
    if (const int origin = intrinsic_word_origin(prop))
        return origin;
    if (prop == prop_jumping && current_role_row() == role_knight && !p.extrinsic)
        return 1;
    if (prop == prop_blinded && form_species() && (form_species()->sp_flags1 & m1_no_eyes))
        return 5;
    return 0;
}

// Explains in debug mode where a property comes from; the result may be empty but is not null.
// Three negative numbers are special requests, two of which ask whether the helmet blocks
// clairvoyance or the cloak blocks invisibility.
const char* intrinsic_source_text(int prop)
{
    // Emptied first, so that the early returns do not hand back the previous call's text.
    source_text[0] = 0;
    if (!game_flags.debug_mode)
        return source_text;
    if (prop == -15) {
        if (worn_eyewear && worn_eyewear->artifact == artifact_eyes_of_the_overworld)
            return by(artifact_name_at(artifact_eyes_of_the_overworld));
        return source_text;
    }
    if (prop == -35) {
        if (worn_helmet && (hero.props[prop_clairvoyant].blocked & mask_helmet))
            return by(simple_obj_name(worn_helmet));
        return source_text;
    }
    if (prop == -39) {
        if (worn_cloak && (hero.props[prop_invisible].blocked & mask_cloak))
            return by(simple_obj_name(worn_cloak));
        return source_text;
    }
    // Must come after the negative requests and before prop is used as an index into the property
    // array.
    if (prop < 0 || prop >= property_count)
        return source_text;
    if (prop == prop_blinded && hero.born_blind) {
        std::snprintf(source_text, sizeof source_text, "%s", "生まれてからずっと");
        return source_text;
    }
    // Lasting reasons win over items: a power the hero has by birth is not credited to something
    // he also wears.
    if (const char* words = origin_words(intrinsic_origin(prop))) {
        std::snprintf(source_text, sizeof source_text, "%s", words);
        return source_text;
    }
    const property& p = hero.props[prop];
    if (prop == prop_fast && ((p.intrinsic & intrinsic_timeout) || p.extrinsic)) {
        if (p.intrinsic & intrinsic_timeout)
            return by("薬や呪文");
        // The boots are named only once their kind is identified; until then the general word for
        // equipment avoids giving them away.
        if (worn_boots && (p.extrinsic & mask_boots)
            && (object_kinds[worn_boots->otyp].kind_bits & kb_identified))
            return by(owned_simple_name(worn_boots));
        return by(p.extrinsic ? "装備" : "何か");
    }
    if (obj* o = source_of_property(prop))
        return by(o->artifact ? artifact_name_at(o->artifact) : simple_obj_name(o));
    // Eyewear is blamed for blindness only when nothing else explains it: not a timed blindness,
    // not birth and not a form without eyes.
    if (prop == prop_blinded && eyewear_covers_eyes(worn_eyewear)
        && worn_eyewear->artifact != artifact_eyes_of_the_overworld && !hero.born_blind
        && !prop_timeout(prop_blinded)
        && !(form_species() && (form_species()->sp_flags1 & m1_no_eyes)))
        return by(simple_obj_name(worn_eyewear));
    return source_text;
}
