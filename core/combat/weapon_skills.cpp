// Weapon skills. A skill rises one level at a time, when the hero has
// practised it enough and has the free slots an advance costs; slots come
// with experience levels and go back when levels are lost.
#include "core/combat/weapon_skills.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/combat/combat.h"
#include "core/commands/input.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/monsters/species_numbers.h"
#include "core/objects/objects.h"
#include "core/objects/worn_slots.h"
#include "core/options/flags.h"

namespace {

// One-letter names for the levels keep the role tables below compact; each stands for the highest
// level a role may reach in a skill.
constexpr std::int8_t B = LEVEL_BASIC, S = LEVEL_SKILLED, E = LEVEL_EXPERT, M = LEVEL_MASTER,
                      G = LEVEL_GRAND_MASTER;

// Each pair is a skill number and the highest level this role can reach in it, and {0, 0} ends the
// list, which skill_init relies on to stop. The order of pairs doesn't matter, since skill_init
// looks up each entry by number. A skill left out stays restricted unless something else in
// skill_init opens it. Here {36, E} lets bare hands rise to expert.
constexpr skill_pair archeologist_skills[] = {
    {1, B}, {2, B}, {4, E}, {5, B}, {9, S}, {10, E}, {11, S}, {16, S}, {22, S}, {24, B}, {26, E},
    {27, E}, {28, S}, {29, B}, {30, B}, {31, E}, {35, B}, {38, B}, {37, B}, {36, E}, {0, 0}};
constexpr skill_pair barbarian_skills[] = {
    {1, B}, {3, E}, {4, S}, {5, E}, {6, S}, {7, S}, {8, E}, {9, S}, {10, B}, {11, S}, {12, S},
    {13, S}, {14, B}, {15, E}, {16, B}, {18, S}, {19, S}, {21, B}, {29, B}, {34, B}, {38, B},
    {37, B}, {36, M}, {0, 0}};
constexpr skill_pair caveman_skills[] = {
    {1, B}, {2, S}, {3, S}, {4, B}, {11, E}, {12, E}, {13, B}, {14, S}, {15, S}, {16, E}, {17, S},
    {18, E}, {19, S}, {21, S}, {22, E}, {29, B}, {35, S}, {26, E}, {28, B}, {36, M}, {0, 0}};
constexpr skill_pair healer_skills[] = {
    {1, S}, {2, E}, {5, S}, {9, B}, {10, B}, {11, S}, {12, B}, {16, E}, {17, B}, {18, B}, {19, B},
    {22, S}, {24, E}, {25, S}, {28, E}, {30, E}, {36, B}, {0, 0}};
constexpr skill_pair knight_skills[] = {
    {1, B}, {2, B}, {3, S}, {4, B}, {5, S}, {6, S}, {7, E}, {8, S}, {9, B}, {10, S}, {11, B},
    {12, S}, {13, S}, {14, B}, {15, B}, {17, S}, {18, S}, {19, B}, {20, E}, {21, B}, {23, S},
    {29, S}, {30, S}, {33, S}, {38, E}, {37, S}, {36, E}, {0, 0}};
// The only table with a grand master ceiling, for bare hands (36). Being above expert, that
// ceiling also makes skill_init start the skill at basic instead of unskilled.
constexpr skill_pair monk_skills[] = {
    {16, B}, {18, B}, {23, B}, {25, B}, {29, B}, {30, E}, {31, B}, {32, B}, {33, S}, {34, S},
    {35, B}, {36, G}, {0, 0}};
constexpr skill_pair priest_skills[] = {
    {11, E}, {12, E}, {13, E}, {14, E}, {15, E}, {16, E}, {17, S}, {18, S}, {19, S}, {20, B},
    {21, B}, {22, B}, {23, B}, {24, B}, {25, B}, {26, B}, {28, S}, {30, E}, {31, E}, {33, E},
    {36, B}, {0, 0}};
constexpr skill_pair ranger_skills[] = {
    {1, E}, {2, S}, {3, S}, {4, B}, {5, B}, {13, B}, {14, S}, {15, B}, {16, B}, {17, S}, {18, E},
    {19, B}, {21, E}, {22, E}, {23, E}, {24, E}, {25, S}, {26, E}, {27, B}, {30, B}, {31, E},
    {34, B}, {38, B}, {36, B}, {0, 0}};
constexpr skill_pair rogue_skills[] = {
    {1, E}, {2, E}, {5, E}, {6, S}, {7, S}, {8, B}, {9, S}, {10, S}, {11, S}, {12, S}, {13, B},
    {14, B}, {15, B}, {17, B}, {18, B}, {23, E}, {24, E}, {25, S}, {31, S}, {34, S}, {35, S},
    {38, B}, {37, E}, {36, E}, {0, 0}};
constexpr skill_pair samurai_skills[] = {
    {1, B}, {2, S}, {5, E}, {6, S}, {7, E}, {8, E}, {9, B}, {10, B}, {14, S}, {16, B}, {17, S},
    {18, S}, {20, S}, {21, E}, {25, E}, {29, B}, {31, B}, {33, S}, {38, S}, {37, E}, {36, M},
    {0, 0}};
constexpr skill_pair tourist_skills[] = {
    {1, E}, {2, S}, {3, B}, {4, B}, {5, E}, {6, B}, {7, B}, {8, B}, {9, S}, {10, S}, {12, B},
    {13, B}, {14, B}, {15, B}, {16, B}, {17, B}, {18, B}, {19, B}, {20, B}, {21, B}, {22, B},
    {23, B}, {24, E}, {25, B}, {26, B}, {27, B}, {28, S}, {31, B}, {32, B}, {34, S}, {38, B},
    {37, S}, {36, S}, {0, 0}};
constexpr skill_pair valkyrie_skills[] = {
    {1, E}, {3, E}, {4, S}, {5, S}, {6, S}, {7, E}, {8, E}, {9, B}, {10, B}, {15, E}, {16, B},
    {17, S}, {18, S}, {19, B}, {20, S}, {22, B}, {29, B}, {34, B}, {38, S}, {37, S}, {36, E},
    {0, 0}};
constexpr skill_pair wizard_skills[] = {
    {1, E}, {2, S}, {3, S}, {5, B}, {11, S}, {12, B}, {16, E}, {17, S}, {18, B}, {19, B}, {22, S},
    {24, E}, {25, B}, {29, E}, {30, S}, {31, E}, {32, S}, {33, S}, {34, E}, {35, E}, {38, B},
    {36, B}, {0, 0}};

// The representative kind whose name a skill takes, or 0 for a skill with
// a name of its own.
constexpr std::int16_t skill_name_kind[SKILL_LAST + 1] = {
    0,  17, 23, 27, 234, 29, 35, 37, 38, 33, 0, 59, 56, 57, 63, 0, 61, 0,  10, 16,
    46, 65, 69, 70, 7,   8,  9,  0,  236, 0, 0, 0,  0,  0,  0,  0, 0,  0,  0};
// Read only where skill_name_kind holds 0, so every null here must have a nonzero kind there. A
// new skill needs an entry in one of the two tables, at the index of its number.
constexpr const char* skill_own_names[SKILL_LAST + 1] = {
    "no skill", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, "サーベル", nullptr, nullptr, nullptr, nullptr, "ハンマー", nullptr, "長斧",
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "鞭",
    nullptr, "攻撃", "治癒", "予知", "補助", "僧侶", "脱出", "物質", "素手", "二刀流", "騎乗"};

// Indexed by the level number itself, so the order must follow the level constants.
constexpr const char* level_names[] = {"不明", "初心者", "入門者", "熟練者", "エキスパート",
                                       "マスター", "グランドマスター"};

// The largest value the 16-bit practice counter can hold.
constexpr std::uint16_t practice_limit = 0xffff;

// Skill 0 (no skill) passes this test, because it has an entry and a name. Callers that must leave
// it out test for SKILL_NONE themselves.
bool valid_skill(int skill)
{
    return skill >= 0 && skill <= SKILL_LAST;
}

// No range check is made here, so a number from outside has to go through valid_skill first.
skill_entry& entry(int skill)
{
    return hero.skills[skill];
}

// Total practice required to leave the given level, not the amount added since the last advance:
// level 1 needs 20, level 2 needs 80, level 3 needs 180. Practice is therefore not reset when a
// skill rises.
int practice_needed(int level)
{
    return level * level * 20;
}

bool restricted(int skill)
{
    return entry(skill).skill_level == LEVEL_RESTRICTED;
}

// Ammunition kinds carry the negated skill of their launcher, so the range runs from
// -SKILL_CROSSBOW up to -SKILL_BOW. The sign is what tells an arrow from a bow, as weapon_skill_of
// drops it.
bool is_ammunition(const obj* o)
{
    int s = object_kinds[o->otyp].skill;
    return (o->oclass == CLASS_WEAPON || o->oclass == CLASS_GEM) && s <= -SKILL_BOW
           && s >= -SKILL_CROSSBOW;
}

bool any_can_advance(bool speedy)
{
    for (int s = 0; s <= SKILL_LAST; ++s)
        if (can_advance_skill(s, speedy))
            return true;
    return false;
}

// Always counts by the normal rules, with practice and slots required, so gain_skill_slots can
// compare the number before and after.
int count_can_advance()
{
    int n = 0;
    for (int s = 0; s <= SKILL_LAST; ++s)
        n += can_advance_skill(s, false) ? 1 : 0;
    return n;
}

}  // namespace

// Two roles accept two neighbouring species numbers for the same table. An unknown species gives
// null, which skill_init takes as an empty table.
const skill_pair* role_skill_table(int role_species)
{
    switch (role_species) {
    case PM_ARCHEOLOGIST: return archeologist_skills;
    case PM_BARBARIAN: return barbarian_skills;
    case PM_CAVEMAN:
    case PM_CAVEMAN + 1: return caveman_skills;
    case PM_HEALER: return healer_skills;
    case PM_KNIGHT: return knight_skills;
    case PM_MONK: return monk_skills;
    case PM_PRIEST:
    case PM_PRIEST + 1: return priest_skills;
    case PM_RANGER: return ranger_skills;
    case PM_ROGUE: return rogue_skills;
    case PM_SAMURAI: return samurai_skills;
    case PM_TOURIST: return tourist_skills;
    case PM_VALKYRIE: return valkyrie_skills;
    case PM_WIZARD: return wizard_skills;
    default: return nullptr;
    }
}

// Null means bare hands, while an object that is no weapon, tool or gem has no skill. The absolute
// value makes ammunition count towards the skill of its launcher.
int weapon_skill_of(const obj* o)
{
    if (!o)
        return SKILL_BARE_HANDS;
    if (o->oclass != CLASS_WEAPON && o->oclass != CLASS_TOOL && o->oclass != CLASS_GEM)
        return SKILL_NONE;
    return std::abs(static_cast<int>(object_kinds[o->otyp].skill));
}

// Fighting with two weapons uses its own skill, whatever the wielded weapon is.
int hero_weapon_skill()
{
    return hero.two_weapon ? SKILL_TWO_WEAPON : weapon_skill_of(wielded_weapon);
}

// Builds all skills anew, in an order that matters: starting levels from the inventory and role
// come first, then the ceilings from the table, then the levels that depend on those ceilings, and
// practice last, once the levels are settled. The inventory must already hold the starting
// objects. For example, a healer's healing spells start at level 2 with a ceiling of expert and 20
// practice, and need 80 to advance.
void skill_init(const skill_pair* table)
{
    // All zeros means restricted, which is the state of every skill until a later step opens it.
    for (skill_entry& e : hero.skills)
        e = {0, 0, 0};
    for (const obj* o = invent; o; o = o->nobj) {
        // Carrying arrows or the like must not grant basic skill in the launcher; only the
        // launcher itself does.
        if (is_ammunition(o))
            continue;
        int s = weapon_skill_of(o);
        if (s != SKILL_NONE)
            entry(s).skill_level = LEVEL_BASIC;
    }
    const int role = current_role.male_species;
    if (role == PM_HEALER || role == PM_MONK)
        entry(SKILL_HEALING_SPELL).skill_level = LEVEL_BASIC;
    else if (role == PM_PRIEST)
        entry(SKILL_CLERIC_SPELL).skill_level = LEVEL_BASIC;
    else if (role == PM_WIZARD) {
        entry(SKILL_ATTACK_SPELL).skill_level = LEVEL_BASIC;
        entry(SKILL_ENCHANTMENT_SPELL).skill_level = LEVEL_BASIC;
    }
    // Handles a null table by doing nothing. Being listed raises a restricted skill to unskilled,
    // but a skill already set to basic above keeps its level.
    for (const skill_pair* p = table; p && p->skill != SKILL_NONE; ++p) {
        if (!valid_skill(p->skill))
            continue;
        skill_entry& e = entry(p->skill);
        e.skill_max = p->max_level;
        if (e.skill_level == LEVEL_RESTRICTED)
            e.skill_level = LEVEL_UNSKILLED;
    }
    // Must follow the table pass, which fills in the ceiling tested here.
    if (entry(SKILL_BARE_HANDS).skill_max > LEVEL_EXPERT)
        entry(SKILL_BARE_HANDS).skill_level = LEVEL_BASIC;
    if (current_role.pet_species == PM_PONY)
        entry(SKILL_RIDING).skill_level = LEVEL_BASIC;
    for (int s = 0; s <= SKILL_LAST; ++s) {
        skill_entry& e = entry(s);
        if (e.skill_level == LEVEL_RESTRICTED)
            continue;
        // A starting object can give basic level in a skill that the role's table lacks or caps
        // lower. The mismatch is reported and the ceiling raised, so that the level never exceeds
        // it.
        if (e.skill_max < e.skill_level) {
            impossible("skill_init: curr > max: %s", skill_name(s));
            e.skill_max = e.skill_level;
        }
        // Grants the practice that reaching this level would have taken: unskilled starts with 0,
        // basic with 20.
        e.skill_practice = static_cast<std::uint16_t>(practice_needed(e.skill_level - 1));
    }
    // The skill of the role's special spell is opened if the table left it restricted; otherwise
    // unrestrict_skill changes nothing. The range test guards the index into object_kinds.
    const int special = current_role.spell_special;
    if (special > 0 && special < object_kind_count)
        unrestrict_skill(object_kinds[special].skill);
}

// Opens a restricted skill with basic as its ceiling. A skill that is already open is left alone,
// so its level and practice are not lost.
void unrestrict_skill(int skill)
{
    if (!valid_skill(skill) || !restricted(skill))
        return;
    entry(skill) = {LEVEL_UNSKILLED, LEVEL_BASIC, 0};
}

// Adds practice without raising the level; the hero must still choose to advance. Restricted
// skills gather none.
void train_skill(int skill, int amount)
{
    if (!valid_skill(skill) || skill == SKILL_NONE || restricted(skill))
        return;
    // Taken before the change so that the message appears only when this training makes the
    // advance possible, not on each later use.
    const bool could_before = can_advance_skill(skill, false);
    // Practice stops at its limit rather than wrapping back to nothing.
    long practice = static_cast<long>(entry(skill).skill_practice) + amount;
    if (practice > practice_limit)
        practice = practice_limit;
    // A negative amount can't take practice below zero, where the cast to an unsigned type would
    // turn it into a huge value.
    if (practice < 0)
        practice = 0;
    entry(skill).skill_practice = static_cast<std::uint16_t>(practice);
    if (!could_before && can_advance_skill(skill, false))
        skill_confidence_message(skill);
}

// The price of leaving the current level, so it must be asked before the level changes. Weapon
// skills and two-weapon fighting cost their level number; the rest cost half of it, rounded up.
// Going from level 3 to 4 costs 3 slots for a weapon but 2 for a spell skill.
int skill_slots_needed(int skill)
{
    const int level = valid_skill(skill) ? entry(skill).skill_level : 0;
    if ((skill >= SKILL_FIRST_WEAPON && skill <= SKILL_LAST_WEAPON) || skill == SKILL_TWO_WEAPON)
        return level;
    return (level + 1) / 2;
}

// The full test for an advance: open, below its ceiling, advances left in the game's total, enough
// practice and enough slots. The speedy form waives practice and slots, and only in debug mode;
// the ceiling and the total still hold.
bool can_advance_skill(int skill, bool speedy)
{
    if (!valid_skill(skill))
        return false;
    const skill_entry& e = entry(skill);
    if (e.skill_level == LEVEL_RESTRICTED || e.skill_level >= e.skill_max
        || hero.skills_advanced_count >= max_skill_advances)
        return false;
    if (game_flags.debug_mode && speedy)
        return true;
    if (e.skill_practice < practice_needed(e.skill_level))
        return false;
    return hero.skill_slots >= skill_slots_needed(skill);
}

// The same conditions as can_advance_skill except for the slots. When that one fails and this one
// holds, slots are all that is lacking.
bool could_advance_skill(int skill)
{
    if (!valid_skill(skill))
        return false;
    const skill_entry& e = entry(skill);
    return e.skill_level != LEVEL_RESTRICTED && e.skill_level < e.skill_max
           && hero.skills_advanced_count < max_skill_advances
           && e.skill_practice >= practice_needed(e.skill_level);
}

// True only when the practice would have been enough for another level, so a skill that merely
// sits at its ceiling doesn't count yet.
bool skill_peaked(int skill)
{
    if (!valid_skill(skill))
        return false;
    const skill_entry& e = entry(skill);
    return e.skill_level != LEVEL_RESTRICTED && e.skill_level >= e.skill_max
           && e.skill_practice >= practice_needed(e.skill_level);
}

// Checks neither practice, ceiling nor slots, so callers must have used can_advance_skill first,
// as the enhance menu does by making only such skills pickable.
void advance_skill(int skill)
{
    if (!valid_skill(skill) || hero.skills_advanced_count >= max_skill_advances)
        return;
    // Paid before the level rises, because the price depends on the old level.
    hero.skill_slots -= skill_slots_needed(skill);
    skill_entry& e = entry(skill);
    ++e.skill_level;
    // Advances are recorded in order so that lose_weapon_skill can undo the latest first. The
    // count is the next free index, which is why the limit is checked on entry.
    hero.skill_advance_order[hero.skills_advanced_count++] = static_cast<std::uint8_t>(skill);
    msg_plain("%sのスキルを%s高めた．", skill_name(skill),
            e.skill_level < e.skill_max ? "さらに" : "最高に");
}

// Speaks only when the new slots make more skills ready to advance, and once however many there
// are. SKILL_NONE gives the message without naming a group.
void gain_skill_slots(int n)
{
    const int before = count_can_advance();
    hero.skill_slots += n;
    if (count_can_advance() > before)
        skill_confidence_message(SKILL_NONE);
}

// Takes back n slots one at a time. A free slot goes first; with none free, the latest advance is
// undone and its price returned, less the slot being lost. With nothing left to undo, the
// remaining losses have no effect.
void lose_weapon_skill(int n)
{
    while (n-- > 0) {
        if (hero.skill_slots > 0) {
            --hero.skill_slots;
            continue;
        }
        if (hero.skills_advanced_count <= 0)
            continue;
        const int skill = hero.skill_advance_order[--hero.skills_advanced_count];
        if (!valid_skill(skill))
            continue;
        skill_entry& e = entry(skill);
        // An advance that left the skill at unskilled or below cannot have
        // been made: report it, and keep the skill usable.
        if (e.skill_level <= LEVEL_UNSKILLED)
            impossible("lose_weapon_skill (%d)", skill);
        else
            --e.skill_level;
        // The level is already lowered, so this is the price that was paid to leave it. A weapon
        // skill falling from level 3 to 2 returns 2 slots, one of which is the loss, leaving 1 for
        // the next round of the loop.
        const int back = skill_slots_needed(skill) - 1;
        hero.skill_slots = back > 0 ? back : 0;
    }
}

// Bare hands are handled first because their name depends on the role. Otherwise the name comes
// from the representative object kind if there is one, else from the skill's own name.
const char* skill_name(int skill)
{
    if (!valid_skill(skill))
        return "no skill";
    if (skill == SKILL_BARE_HANDS)
        return hero_role_is(PM_SAMURAI) || hero_role_is(PM_MONK)
                   ? "体術"
                   : "素手";
    if (skill_name_kind[skill])
        return kind_names[object_kinds[skill_name_kind[skill]].name_index].name;
    return skill_own_names[skill];
}

// The caller supplies the buffer and gets it back. An invalid skill or a level outside the table
// yields the word for unknown.
const char* skill_level_name(int skill, char* buf, std::size_t size)
{
    int level = valid_skill(skill) ? entry(skill).skill_level : -1;
    const char* name = level >= 0 && level <= LEVEL_GRAND_MASTER ? level_names[level] : "不明";
    std::snprintf(buf, size, "%s", name);
    return buf;
}

// The group word is chosen by number range. The last test has no upper bound because fighting
// skills have the highest numbers, and SKILL_NONE falls through to an empty group.
void skill_confidence_message(int skill)
{
    const char* group = "";
    if (skill >= SKILL_FIRST_WEAPON && skill <= SKILL_LAST_WEAPON)
        group = "武器の";
    else if (skill >= SKILL_FIRST_SPELL && skill <= SKILL_LAST_SPELL)
        group = "魔法の";
    else if (skill >= SKILL_FIRST_FIGHTING)
        group = "戦いの";
    msg_plain("%sスキルを高める自信が湧いてきた．", group);
}

namespace {

// What the enhance menu knows of the skills in one survey.
struct skill_survey {
    // Counted in bytes, as is the padding of %-*s that uses it.
    int name_width = 0;
    int selectable = 0;
    int practised = 0;              // "*": advanceable once slots come
    int peaked = 0;                 // "#": at the maximum
};

// Each open skill falls into at most one count, as the tests go from ready to practised to peaked.
// add_skill_line repeats the same order, so the marks on the lines agree with the legend above
// them.
skill_survey survey_skills(bool speedy)
{
    skill_survey sv;
    for (int s = 0; s <= SKILL_LAST; ++s) {
        if (restricted(s))
            continue;
        int w = static_cast<int>(std::strlen(skill_name(s)));
        if (w > sv.name_width)
            sv.name_width = w;
        if (can_advance_skill(s, speedy))
            ++sv.selectable;
        else if (could_advance_skill(s))
            ++sv.practised;
        else if (skill_peaked(s))
            ++sv.peaked;
    }
    return sv;
}

// An id of 0 marks a line that can't be picked, used for headings and notes.
void add_plain_line(int window, int attr, const char* text)
{
    const menu_id none = menu_id_of_int(0);
    live_port.add_menu(window, NO_GLYPH, &none, 0, 0, attr, text, false);
}

void add_skill_line(int window, int skill, const skill_survey& sv, bool speedy)
{
    const char* prefix;
    bool pickable = false;
    if (can_advance_skill(skill, speedy)) {
        prefix = "";
        pickable = true;
    } else if (could_advance_skill(skill)) {
        prefix = "  * ";
    } else if (skill_peaked(skill)) {
        prefix = "  # ";
    } else {
        // Four blanks match the width of the marks; they are left out when no skill is ready,
        // practised or peaked.
        prefix = sv.selectable || sv.practised || sv.peaked ? "    " : "";
    }
    char level[32];
    skill_level_name(skill, level, sizeof level);
    const char* name = skill_name(skill);
    char line[160];
    if (game_flags.debug_mode) {
        const int practice = entry(skill).skill_practice;
        const int needed = practice_needed(entry(skill).skill_level);
        if (iflags.menu_tab_sep)
            std::snprintf(line, sizeof line, " %s%s\t%s\t%5d(%4d)", prefix, name, level, practice,
                          needed);
        else
            std::snprintf(line, sizeof line, " %s%-*s %-12s %5d(%4d)", prefix, sv.name_width, name,
                          level, practice, needed);
    } else if (iflags.menu_tab_sep) {
        std::snprintf(line, sizeof line, " %s%s\t[%s]", prefix, name, level);
    } else {
        std::snprintf(line, sizeof line, " %s %-*s [%s]", prefix, sv.name_width, name, level);
    }
    // The skill number is shifted by one to keep 0 for lines that can't be picked: skill 36 gets
    // id 37, and run_enhance_menu subtracts the one again.
    const menu_id id = menu_id_of_int(pickable ? skill + 1 : 0);
    live_port.add_menu(window, NO_GLYPH, &id, 0, 0, 0, line, false);
}

struct skill_group {
    const char* heading;
    int first, last;
};
// The order of the groups on screen, which differs from the order of the skill numbers.
constexpr skill_group menu_groups[] = {
    {"戦いのスキル", SKILL_FIRST_FIGHTING, SKILL_LAST_FIGHTING},
    {"武器のスキル", SKILL_FIRST_WEAPON, SKILL_LAST_WEAPON},
    {"魔法のスキル", SKILL_FIRST_SPELL, SKILL_LAST_SPELL},
};

// Shows the menu once; the skill picked, or -1.
int run_enhance_menu(bool speedy)
{
    // Surveyed before any line is added, since the legend, the column width and the prefixes all
    // depend on the totals.
    const skill_survey sv = survey_skills(speedy);
    const int window = live_port.create_dvwindow(WIN_MENU);
    live_port.start_menu(window);
    if (sv.practised || sv.peaked) {
        char line[160];
        if (sv.practised) {
            // Below experience level 30 the hint is to gain more experience; from 30 on it speaks
            // only of slots becoming available.
            std::snprintf(line, sizeof line, "(\"*\"がついているスキルは%s高められる．)",
                          hero.exp_level < 30 ? "もっと経験をつめば"
                                              : "スキルスロットが使えるようになれば");
            add_plain_line(window, 0, line);
        }
        if (sv.peaked)
            add_plain_line(window, 0, "(\"#\"がついているスキルはこれ以上高められない．)");
        add_plain_line(window, 0, "");
    }
    for (const skill_group& g : menu_groups) {
        add_plain_line(window, iflags.menu_headings, g.heading);
        for (int s = g.first; s <= g.last; ++s)
            if (!restricted(s))
                add_skill_line(window, s, sv, speedy);
    }
    char prompt[80];
    std::snprintf(prompt, sizeof prompt, "%s",
                  sv.selectable ? "スキルを選択してください：" : "現在のスキル：");
    if (game_flags.debug_mode && !speedy) {
        const std::size_t used = std::strlen(prompt);
        std::snprintf(prompt + used, sizeof prompt - used, "  (%d slot%s available)",
                      hero.skill_slots, hero.skill_slots == 1 ? "" : "s");
    }
    live_port.end_menu(window, prompt);
    // Starts as null so that the free below is harmless if the menu hands back no list.
    menu_pick* picks = nullptr;
    int picked = -1;
    if (live_port.select_menu(window, sv.selectable ? PICK_ONE : PICK_NONE, &picks) > 0)
        picked = static_cast<int>(picks[0].item.a_int) - 1;
    std::free(picks);
    live_port.destroy_dvwindow(window);
    return picked;
}

}  // namespace

// Shows the menu and advances the skill picked. Normally one advance ends the command, with a
// message if more are possible; in the speedy debug form the menu returns, freshly surveyed, until
// nothing can advance or the player cancels.
int enhance_skills_command()
{
    bool speedy = false;
    if (game_flags.debug_mode)
        speedy = ask_choice("Advance skills without practice?", "yn", 'n') == 'y';
    for (;;) {
        const int picked = run_enhance_menu(speedy);
        if (picked < 0 || !valid_skill(picked))
            break;
        advance_skill(picked);
        const bool more = any_can_advance(speedy);
        if (more && !speedy)
            msg_plain("さらにスキルを高めることができそうな気がした！");
        if (!speedy || !more)
            break;
    }
    return 0;
}
