// What the two halves of the hit effects share: the state of one landed
// blow while its damage type works on it, and the small tests both use.
#pragma once

struct monst;
struct species_attack;

// Damage types the hit effects name beyond those of core/monsters/monsters.h.
enum : int {
    AD_SLEEP = 4, AD_POISON_STR = 7, AD_STUN = 12, AD_SLOW = 13, AD_PARALYSE = 14,
    AD_DRAIN_ENERGY = 16, AD_LEGS = 17, AD_STONE = 18, AD_STEAL_GOLD = 20,
    AD_STEAL_ITEM = 21, AD_SEDUCE = 22, AD_TELEPORT = 23, AD_CONFUSE = 25, AD_HEAL = 27,
    AD_LYCANTHROPY = 29, AD_POISON_DEX = 30, AD_POISON_CON = 31, AD_BRAIN_EAT = 32,
    AD_DISEASE = 33, AD_DECAY = 34, AD_SEDUCE_MORE = 35, AD_DEATH_TOUCH = 37,
    AD_PESTILENCE = 38, AD_FAMINE = 39, AD_SLIME = 40, AD_DISENCHANT = 41,
    AD_STEAL_AMULET = 252, AD_CURSE = 253,
};

// Object kinds the hit effects look for.
constexpr int KIND_DUNCE_CAP = 76;
constexpr int KIND_OILSKIN_CLOAK = 121;
constexpr int KIND_POWER_GAUNTLETS = 138;
constexpr int KIND_LOW_BOOTS = 140;
constexpr int KIND_IRON_SHOES = 141;

struct hit_context {
    monst* m;
    const species_attack* attack;
    int dmg;                        // what the final steps will still take off
    bool uncancelled;               // the special effect gets past worn cancellation
    bool permdmg;                   // the death touch also lowers the maximum
};

// Lets the blow's damage type do its work: -1 to go on to the final steps,
// else the outcome the blow ends with at once.
int apply_damage_type(hit_context& h);

bool hit_mon_cancelled(const monst* m);
bool hit_form_holds_victims();
// The hit points that count: the form's while polymorphed.
int hero_current_hp();
void hit_status_changed();
