// Random species choice: rndmonst's weights are kept in a cache that only a
// level change, a change of the hero's level or form, extinction and genocide
// touch, so a draw is one random number and one walk over byte weights.
#include "core/monsters/species_choice.h"

#include <cstdint>
#include <cstdlib>

#include "core/display/default_symbols.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/end_game/end_game.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/frame/turn_loop.h"
#include "core/hero/hero.h"
#include "core/monsters/monster_creation.h"
#include "core/monsters/monsters.h"
#include "core/options/debug_trace.h"
#include "core/religion/religion.h"

namespace {

// Picks species at random in three ways, each a weighted draw that subtracts weights from a random
// number until it runs out. rndmonst draws over all ordinary species from a shared cache, rebuilt
// when choice_count is negative, so whatever changes the level, the hero or a species' vital flags
// must flush it before the next draw. pick_class_species and pick_poly_class_species leave the
// cache alone and work out their weights on each call, walking one class from its first member.
constexpr const char* trace_tag = "core/monsters/species_choice.cpp";

// -1 until the first draw: the cache is built lazily, never saved.
std::int32_t choice_count = -1;
// Once built, choice_count equals the sum of these weights. rndmonst relies on that: a larger
// count could carry the walk past the last species.
std::int8_t choice_weights[ordinary_species];

// The special level found at the last lookup and the turn it was made in;
// turn 0 never occurs, so the first call always looks.
std::int32_t align_lookup_turn = 0;
const special_level* align_lookup_level = nullptr;

constexpr int class_elemental = 31;
constexpr int air_elemental = 151;
// Placeholders that stand for a whole race and are never made themselves.
constexpr int placeholder_species[] = {71, 166, 256, 260};

bool on_plane(const level_id& plane)
{
    // A plane whose dlevel is zero never matches, so it is not compared with the hero's level at
    // all.
    return plane.dlevel != 0 && hero_on_named_level(plane);
}

bool in_hell()
{
    return in_hellish_dungeon(hero.cur_level);
}

int sign_of(int v)
{
    return (v > 0) - (v < 0);
}

// The first species of the class below the ordinary limit, or -1.
int first_of_class(int monster_class)
{
    // Callers walk on from this index while the class stays the same, so they depend on each class
    // being stored as one unbroken run.
    for (int i = 0; i < ordinary_species; ++i)
        if (species_table[i].sp_class == monster_class)
            return i;
    return -1;
}

bool valid_class(int monster_class)
{
    if (monster_class < 1 || monster_class > 60) {
        impossible("mkclass called with bad class!");
        return false;
    }
    return true;
}

void rebuild_choice_cache()
{
    choice_count = 0;
    int first = 0;
    while (first < ordinary_species && is_uncommon_species(first))
        choice_weights[first++] = 0;
    if (first == ordinary_species) {
        debug_trace(trace_tag, "rndmonst: no common mons!");
        // The count stays 0, not -1, so later draws return null at once and do not rebuild until
        // the next full flush.
        return;
    }
    const int d = static_cast<std::int8_t>(level_difficulty());
    // Difficulty 12 and a hero of level 8 give bounds of 2 and 10, both inclusive. Species outside
    // them keep weight 0.
    const int lower = d / 6;
    const int upper = (d + hero.exp_level) / 2;
    const bool rogue = hero_on_rogue_level();
    // The astral plane belongs to the endgame but has no element, so species are not filtered
    // there.
    const bool elemental_planes = in_endgame_dungeon() && !on_plane(named_levels.astral);
    const bool hell = in_hell();
    for (int i = first; i < ordinary_species; ++i) {
        choice_weights[i] = 0;
        const species* sp = &species_table[i];
        if (sp->sp_difficulty < lower || sp->sp_difficulty > upper)
            continue;
        if (rogue) {
            // The rogue level admits only species whose class is shown as a capital letter.
            const char ch = default_monster_classes[sp->sp_class].ch;
            if (ch < 'A' || ch > 'Z')
                continue;
        }
        if (elemental_planes && wrong_element_species(sp))
            continue;
        if (is_uncommon_species(i))
            continue;
        if (hell && (sp->sp_gen & gen_never_in_hell))
            continue;
        const int weight = (sp->sp_gen & gen_frequency) + level_align_bonus(sp);
        // The weights are stored in signed bytes, so a larger sum would wrap and break the match
        // between the weights and choice_count.
        if (weight < 0 || weight > 127)
            panic("rndmonst: bad count [#%d: %d]", i, weight);
        choice_weights[i] = static_cast<std::int8_t>(weight);
        choice_count += weight;
    }
}

} // namespace

bool is_uncommon_species(int index)
{
    const species& sp = species_table[index];
    if (sp.sp_gen & (gen_never_random | gen_unique))
        return true;
    if (species_vitals[index].vital_flags & (vital_extinct | vital_genocided))
        return true;
    // In hell the test is alignment: species above zero are uncommon there. Elsewhere it is the
    // hell-only bit that excludes.
    if (in_hell())
        return sp.sp_align > 0;
    return (sp.sp_gen & gen_hell_only) != 0;
}

bool wrong_element_species(const species* sp)
{
    // Elementals are judged by their home plane alone; the swimming, fire and flying tests below
    // are for everyone else.
    if (sp->sp_class == class_elemental)
        return !elemental_in_own_plane(sp);
    if (on_plane(named_levels.earth))
        return false;
    if (on_plane(named_levels.water))
        return !(sp->sp_flags1 & m1_swims);
    if (on_plane(named_levels.fire))
        return !(sp->sp_resists & res_fire);
    if (on_plane(named_levels.air)) {
        const bool can_be_there = ((sp->sp_flags1 & m1_flies) && sp->sp_class != 20)
                                  || sp->sp_class == 5 || sp->sp_class == 25
                                  || (sp->sp_flags1 & m1_amorphous) || sp->sp_class == 54
                                  || sp->sp_class == 22 || monsndx(sp) == air_elemental;
        return !can_be_there;
    }
    return false;
}

int level_align_bonus(const species* sp)
{
    if (align_lookup_turn != turn_counter) {
        align_lookup_level = find_special_level(hero.cur_level);
        align_lookup_turn = turn_counter;
    }
    // A special level's flags replace the dungeon's and are not combined with them, so a special
    // level with no alignment bits gives no bonus even in an aligned dungeon.
    std::uint32_t flags = 0;
    if (align_lookup_level)
        flags = align_lookup_level->flags;
    else if (hero.cur_level.dnum >= 0 && hero.cur_level.dnum < dungeon_count)
        flags = dungeons[hero.cur_level.dnum].flags;
    const int a = sp->sp_align;
    // For alignments from -20 to 20 each bonus runs from 0 to 5. Case 1 favours low values, case 2
    // those near zero and case 4 high ones: alignment 12 gets 1, 2 and 4 respectively.
    switch ((flags & dflag_align_mask) >> dflag_align_shift) {
    case 1: return (20 - a) / 8;
    case 2: return (20 - std::abs(a)) / 4;
    case 4: return (a + 20) / 8;
    default: return 0;
    }
}

void flush_species_choice_cache(int index)
{
    if (index == -1) {
        choice_count = -1;
    } else if (index >= 0 && index < ordinary_species) {
        // Taking out one species avoids a rebuild: a count of 40 and a weight of 3 leave 37, and a
        // second call subtracts 0. If the cache is already stale the count only goes further below
        // zero, so the rebuild still happens.
        choice_count -= choice_weights[index];
        choice_weights[index] = 0;
    }
}

species* rndmonst()
{
    // In the quest, six draws in seven ask for a quest enemy first; if there is none, the general
    // choice is used.
    if (in_quest_dungeon() && rn2(7) != 0)
        if (species* sp = quest_enemy_species())
            return sp;
    if (choice_count < 0)
        rebuild_choice_cache();
    if (choice_count <= 0) {
        debug_trace(trace_tag, "rndmonst: choice_count=%d", static_cast<int>(choice_count));
        return nullptr;
    }
    int r = rn_1_to(choice_count);
    int chosen = 0;
    for (; chosen < ordinary_species; ++chosen) {
        // With weights 0, 3 and 2, a roll of 3 stops at the second species and a roll of 4 at the
        // third. A weight of 0 cannot be chosen, because r is still at least 1 when it is reached.
        r -= choice_weights[chosen];
        if (r <= 0)
            break;
    }
    // The species is checked again because the cache may predate its extinction or genocide; such
    // a pick is reported and not returned.
    if (chosen >= ordinary_species || is_uncommon_species(chosen)) {
        impossible("rndmonst: bad `mndx' [#%d]", chosen);
        return nullptr;
    }
    return &species_table[chosen];
}

bool species_gen_ok(int index, int vitals_mask, int gen_mask)
{
    if (species_vitals[index].vital_flags & vitals_mask)
        return false;
    if (species_table[index].sp_gen & gen_mask)
        return false;
    for (int placeholder : placeholder_species)
        if (index == placeholder)
            return false;
    return true;
}

species* mkclass(int monster_class, int allowed_gen_bits)
{
    return pick_class_species(monster_class, allowed_gen_bits, -128);
}

species* pick_class_species(int monster_class, int allowed_gen_bits, int alignment)
{
    // Bits the caller allows are dropped from the mask, so passing gen_unique lets unique species
    // through.
    const int mask = (gen_never_random | gen_unique) & ~allowed_gen_bits;
    const int upper = level_difficulty() >> 1;
    if (!valid_class(monster_class))
        return nullptr;
    const int first = first_of_class(monster_class);
    if (first < 0) {
        impossible("mkclass found no class %d monsters", monster_class);
        return nullptr;
    }
    std::int8_t weights[ordinary_species] = {};
    // A sum above zero also proves that an earlier member was counted, so the early-stop test can
    // look at stop - 1 without leaving the class.
    int sum = 0;
    int stop = first;
    for (; stop < ordinary_species && species_table[stop].sp_class == monster_class; ++stop) {
        const species& sp = species_table[stop];
        // Only signs are compared: an alignment of 5 accepts species at 1 or 14, but none at 0 or
        // below.
        if (alignment != -128 && sign_of(sp.sp_align) != sign_of(alignment))
            continue;
        if (!species_gen_ok(stop, vital_extinct | vital_genocided, mask))
            continue;
        // The class is stored weakest first: once one is counted, a harder
        // member past the bound ends the scan half the time.
        if (sum > 0 && sp.sp_difficulty > upper
            && sp.sp_difficulty > species_table[stop - 1].sp_difficulty && rn2(2) == 1)
            break;
        const int f = sp.sp_gen & gen_frequency;
        if (f > 0) {
            // The extra one keeps the weight at 1 or more after the deduction for species too
            // strong for the hero. Frequency 1 gives 2, or 1 when the scaled level is more than
            // twice the hero's.
            int w = f + 1;
            if (scaled_monster_level(&species_table[stop]) > 2 * hero.exp_level)
                --w;
            weights[stop] = static_cast<std::int8_t>(w);
            sum += w;
        }
    }
    if (sum == 0)
        return nullptr;
    int r = rn_1_to(sum);
    int at = first;
    for (; at < stop; ++at) {
        r -= weights[at];
        if (r <= 0)
            break;
    }
    if (at >= stop || weights[at] == 0)
        return nullptr;
    return &species_table[at];
}

int pick_poly_class_species(int monster_class)
{
    const int first = first_of_class(monster_class);
    if (first < 0)
        return -1;
    // Extinct species pass here, unlike in pick_class_species; only genocide, the two generation
    // bits and the placeholders rule one out.
    auto passes = [](int i) { return species_gen_ok(i, vital_genocided, gen_never_random | gen_unique); };
    int sum = 0;
    for (int i = first; i < ordinary_species && species_table[i].sp_class == monster_class; ++i)
        if (passes(i))
            sum += species_table[i].sp_gen & gen_frequency;
    if (sum == 0)
        return -1;
    int r = rn_1_to(sum);
    int last = first;
    // The loop ends once the roll is used up, so last is the species that used it up. Members with
    // frequency 0 take nothing from r and are passed over.
    for (int i = first; r > 0 && i < ordinary_species && species_table[i].sp_class == monster_class; ++i)
        if (passes(i)) {
            r -= species_table[i].sp_gen & gen_frequency;
            last = i;
        }
    return last;
}
