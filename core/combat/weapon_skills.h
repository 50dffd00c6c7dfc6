// Weapon skills: the hero's fighting, weapon and spell skills, their set-up
// from the role's table, practice, advancing through skill slots, the enhance
// menu, and the skill an object is used with.
#pragma once
#include <cstddef>
#include <cstdint>

struct obj;

// Skill numbers. 1..28 are weapons, 29..35 spell schools, 36..38 fighting.
enum skill_number : int {
    SKILL_NONE = 0,
    SKILL_DAGGER = 1,
    SKILL_KNIFE = 2,
    SKILL_AXE = 3,
    SKILL_PICK_AXE = 4,
    SKILL_SHORT_SWORD = 5,
    SKILL_BROAD_SWORD = 6,
    SKILL_LONG_SWORD = 7,
    SKILL_TWO_HANDED_SWORD = 8,
    SKILL_SCIMITAR = 9,
    SKILL_SABER = 10,
    SKILL_CLUB = 11,
    SKILL_MACE = 12,
    SKILL_MORNING_STAR = 13,
    SKILL_FLAIL = 14,
    SKILL_HAMMER = 15,
    SKILL_QUARTERSTAFF = 16,
    SKILL_POLEARMS = 17,
    SKILL_SPEAR = 18,
    SKILL_TRIDENT = 19,
    SKILL_LANCE = 20,
    SKILL_BOW = 21,
    SKILL_SLING = 22,
    SKILL_CROSSBOW = 23,
    SKILL_DART = 24,
    SKILL_SHURIKEN = 25,
    SKILL_BOOMERANG = 26,
    SKILL_WHIP = 27,
    SKILL_UNICORN_HORN = 28,
    SKILL_ATTACK_SPELL = 29,
    SKILL_HEALING_SPELL = 30,
    SKILL_DIVINATION_SPELL = 31,
    SKILL_ENCHANTMENT_SPELL = 32,
    SKILL_CLERIC_SPELL = 33,
    SKILL_ESCAPE_SPELL = 34,
    SKILL_MATTER_SPELL = 35,
    SKILL_BARE_HANDS = 36,
    SKILL_TWO_WEAPON = 37,
    SKILL_RIDING = 38,
};
constexpr int SKILL_FIRST_WEAPON = SKILL_DAGGER, SKILL_LAST_WEAPON = SKILL_UNICORN_HORN;
constexpr int SKILL_FIRST_SPELL = SKILL_ATTACK_SPELL, SKILL_LAST_SPELL = SKILL_MATTER_SPELL;
constexpr int SKILL_FIRST_FIGHTING = SKILL_BARE_HANDS, SKILL_LAST_FIGHTING = SKILL_RIDING;
constexpr int SKILL_LAST = SKILL_RIDING;

// Skill levels.
enum skill_level_value : int {
    LEVEL_RESTRICTED = 0,
    LEVEL_UNSKILLED = 1,
    LEVEL_BASIC = 2,
    LEVEL_SKILLED = 3,
    LEVEL_EXPERT = 4,
    LEVEL_MASTER = 5,
    LEVEL_GRAND_MASTER = 6,
};

// One row of a role's skill table; a row with skill 0 ends the table.
struct skill_pair {
    std::int8_t skill;
    std::int8_t max_level;
};
// The skill table of the role whose own (male) species is given; null for
// a species that is no role's.
const skill_pair* role_skill_table(int role_species);

// The skill the object is used with: bare hands for none, 0 for an object
// that is no weapon, tool or gem; ammunition counts as its launcher's skill.
int weapon_skill_of(const obj* o);
// The skill of the hero's attack now.
int hero_weapon_skill();

// Sets every skill up for a new hero from the role's table and the starting
// inventory already in the pack.
void skill_init(const skill_pair* table);
void train_skill(int skill, int amount);
bool can_advance_skill(int skill, bool speedy);
// Practised enough, whatever slots are free.
bool could_advance_skill(int skill);
// At its maximum and practised enough to have gone further.
bool skill_peaked(int skill);
void advance_skill(int skill);
void gain_skill_slots(int n);
// Takes back n slots' worth: free slots first, then the latest advances.
void lose_weapon_skill(int n);
void unrestrict_skill(int skill);
int skill_slots_needed(int skill);
const char* skill_name(int skill);
// The name of the skill's current level, written into buf.
const char* skill_level_name(int skill, char* buf, std::size_t size);
void skill_confidence_message(int skill);
