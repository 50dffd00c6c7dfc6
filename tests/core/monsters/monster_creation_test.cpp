// Monster creation and random species choice: births and extinction, golem
// hit points, peacefulness, the level's alignment bonus, spots in and out of
// sight, the mimic at a door, an empty choice, the cache after a level gain,
// the class chooser, and whole first levels built with their monsters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/display/light_source.h"
#include "core/display/symbols.h"
#include "core/dungeon/level_creation.h"
#include "core/frame/turn_loop.h"
#include "core/hero/attributes.h"
#include "core/hero/roles.h"
#include "core/monsters/monster_creation.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_choice.h"
#include "core/monsters/species_names.h"
#include "core/objects/object_lists.h"
#include "tests/support/level_fixture.h"
#include "tests/support/object_fixture.h"

namespace {

// Frees every monster of the level's chain, lights and extras with it.
void free_level_monsters()
{
    // The head is taken off the chain before it is freed, so level.fmon never points at freed
    // memory and ends as null.
    while (monst* m = level.fmon) {
        level.fmon = m->nmon;
        m->nmon = nullptr;
        // A monster in column 0 is not on the map. The grid entry is cleared only if it still
        // names this monster, since another may hold the square by now.
        if (m->x > 0 && level.monster_grid[m->x][m->y] == m)
            level.monster_grid[m->x][m->y] = nullptr;
        // The light source is looked up by its owner, so it has to go while the monster still
        // exists.
        del_light_source(light_monster, owner_of(m));
        free_mon_inventory(m);
        dealloc_monst(m);
    }
}

int count_level_monsters()
{
    int n = 0;
    for (monst* m = level.fmon; m; m = m->nmon)
        ++n;
    return n;
}

bool any_impossible(const std::vector<std::string>& lines)
{
    // The marker may stand anywhere in a line, so the search is for a substring.
    for (const std::string& line : lines)
        if (line.find("プログラムに障害発生") != std::string::npos)
            return true;
    return false;
}

} // namespace

// Gives each test a level 1 human valkyrie of alignment 1 in one large room, with a fixed seed and
// no births recorded. Species choice depends on global birth counts, on flags and on a cache, so
// both SetUp and TearDown reset them to keep tests independent of their order.
class MonsterCreation : public object_fixture {
protected:
    void SetUp() override
    {
        object_fixture::SetUp();
        species_table_init();
        for (species_vitals_entry& v : species_vitals)
            v = {};
        current_role = role_table[role_valkyrie];
        current_race = race_table[race_human];
        hero.base_form = hero.cur_form = current_role.male_species;
        hero.exp_level = 1;
        hero.align_type = 1;
        hero_monst.data = &species_table[hero.cur_form];
        room(2, 1, 77, 19, true);
        look();
        turn_counter = 100;
        seed_rng_stream_with(11, rn2);
        // The flush comes after the birth records and the hero's level are set, because choices
        // cached from earlier values would otherwise stay in use.
        flush_species_choice_cache(-1);
        recording_port.calls.clear();
    }
    void TearDown() override
    {
        free_level_monsters();
        for (species_vitals_entry& v : species_vitals)
            v = {};
        flush_species_choice_cache(-1);
        // One test hangs its own entry on this chain, so it is cleared before the base fixture is
        // torn down.
        special_level_chain = nullptr;
        object_fixture::TearDown();
    }
    static species* named(const char* name)
    {
        const int i = species_by_name(name);
        EXPECT_GE(i, 0) << name;
        return &species_table[i];
    }
    // A common species rndmonst offers on the first level.
    static int common_first_level_species()
    {
        // Only a species that random choice can really offer at level 1 will do: with one that is
        // never drawn, a later check that it is no longer drawn would prove nothing.
        for (int i = 0; i < ordinary_species; ++i)
            if (!is_uncommon_species(i) && (species_table[i].sp_gen & gen_frequency) > 0
                && species_table[i].sp_difficulty <= 1)
                return i;
        return -1;
    }
};

TEST_F(MonsterCreation, AGenocidedSpeciesGivesNoneAndCountsNoBirth)
{
    species* sp = named("ジャッカル");
    const int i = monsndx(sp);
    // Genocide stops creation even when the species is asked for by name, which extinction does
    // not.
    species_vitals[i].vital_flags = vital_genocided;
    EXPECT_EQ(makemon(sp, 40, 5, 0), nullptr);
    EXPECT_EQ(species_vitals[i].born, 0);
    EXPECT_EQ(level.fmon, nullptr);
}

TEST_F(MonsterCreation, TheHundredTwentiethBirthMakesTheSpeciesExtinctForChanceOnly)
{
    const int i = common_first_level_species();
    ASSERT_GE(i, 0);
    // Starting at 119 makes the next birth the 120th, the one that sets the extinct flag.
    species_vitals[i].born = 119;
    ASSERT_NE(makemon(&species_table[i], 40, 5, makemon_no_group), nullptr);
    EXPECT_EQ(species_vitals[i].born, 120);
    EXPECT_TRUE(species_vitals[i].vital_flags & vital_extinct);
    // The test does not flush the cache here, so the extinction has to take effect on the choice
    // by itself.
    for (int n = 0; n < 2000; ++n) {
        const species* drawn = rndmonst();
        ASSERT_NE(drawn, nullptr);
        ASSERT_NE(monsndx(drawn), i) << "offered after extinction, draw " << n;
    }
    EXPECT_NE(makemon(&species_table[i], 41, 5, makemon_no_group), nullptr)
        << "named, an extinct species is still made";
}

TEST_F(MonsterCreation, GolemsHaveTheirFixedHitPoints)
{
    struct golem_case {
        const char* name;
        int hit_points;
    };
    constexpr golem_case cases[] = {{"藁のゴーレム", 20}, {"紐のゴーレム", 30}, {"鉄のゴーレム", 80}};
    int x = 10;
    for (const golem_case& c : cases) {
        monst* m = makemon(named(c.name), x++, 5, makemon_no_group);
        ASSERT_NE(m, nullptr) << c.name;
        EXPECT_EQ(m->hit_points, c.hit_points) << c.name;
        EXPECT_EQ(m->max_hit_points, c.hit_points) << c.name;
    }
    // A species that is no golem gets 0 from the lookup.
    EXPECT_EQ(golem_hit_points(monsndx(named("ジャッカル"))), 0);
}

TEST_F(MonsterCreation, AnAlignmentRecordBelowMinusFifteenMakesCoalignedSpeciesHostile)
{
    // A lawful ordinary species that no rule but the draw decides on.
    const species* lawful = nullptr;
    for (int i = 0; i < ordinary_species && !lawful; ++i) {
        const species& sp = species_table[i];
        // Species whose temper is settled by their flags, by the hero's race or by certain sounds
        // are passed over, so that only alignment and the draw are left to decide.
        if (sp.sp_align > 0 && !(sp.sp_flags2 & (m2_always_peaceful | m2_always_hostile | m2_minion
                                                 | current_race.friendly_mask | current_race.hostile_mask))
            && sp.sp_sound != 31 && sp.sp_sound != 32 && sp.sp_sound != 33)
            lawful = &sp;
    }
    ASSERT_NE(lawful, nullptr);
    int peaceful_at_good_record = 0;
    for (int n = 0; n < 200; ++n) {
        // A record of -16 is the first value below the limit, and there every one of the 200 draws
        // must be hostile. At 10 the draw has a say, so some peaceful results are enough.
        hero.align_record = -16;
        ASSERT_FALSE(decide_peaceful(lawful)) << "draw " << n;
        hero.align_record = 10;
        peaceful_at_good_record += decide_peaceful(lawful);
    }
    EXPECT_GT(peaceful_at_good_record, 0);
}

TEST_F(MonsterCreation, TheLevelsAlignmentAddsToTheWeight)
{
    struct align_case {
        std::uint32_t mask;
        int species_align;
        int bonus;
    };
    // Mask 4 matches a positive alignment, 2 matches zero and 1 a negative one. A match adds 5; a
    // mismatch or an empty mask adds nothing.
    constexpr align_case cases[] = {
        {4, 20, 5}, {4, -20, 0}, {1, -20, 5}, {1, 20, 0}, {2, 0, 5}, {2, 20, 0}, {0, 20, 0},
    };
    // The chain keeps a pointer to this entry until TearDown clears it, after the test body has
    // ended, so the entry must outlive the body.
    static special_level here{};
    here.level = hero.cur_level;
    special_level_chain = &here;
    for (const align_case& c : cases) {
        here.flags = c.mask << dflag_align_shift;
        ++turn_counter;     // the lookup is made afresh each turn
        // The alignment is changed on a copy, which leaves the shared species table as it was.
        species sp = species_table[0];
        sp.sp_align = static_cast<std::int8_t>(c.species_align);
        EXPECT_EQ(level_align_bonus(&sp), c.bonus) << "mask " << c.mask << " align " << c.species_align;
    }
}

TEST_F(MonsterCreation, ARandomSpotIsFoundOnALevelAllInSightButNotOffTheMap)
{
    species* jackal = named("ジャッカル");
    // Coordinates 0,0 ask for a random spot. A spot out of sight is preferred, but here the whole
    // level is in view, so one in sight has to be accepted.
    monst* m = makemon(jackal, 0, 0, makemon_no_group);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(in_sight(m->x, m->y)) << "only spots in sight are left";
    EXPECT_EQ(level.monster_grid[m->x][m->y], m);

    recording_port.calls.clear();
    // Only 0,0 together means a random spot; 0,5 is taken as a real position off the map and
    // refused with a message.
    EXPECT_EQ(makemon(jackal, 0, 5, 0), nullptr);
    const std::vector<std::string> shown = messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "makemon trying to create a monster at <0,5>?");
}

TEST_F(MonsterCreation, AMimicInADoorwayShowsAClosedDoorTurnedAsTheWallToItsLeft)
{
    struct door_case {
        int left_terrain;
        int symbol;
    };
    // A horizontal wall or a top left corner on the left gives the horizontal door symbol; a
    // vertical wall or a top right corner gives the vertical one.
    constexpr door_case cases[] = {{HWALL, S_hcdoor}, {TLCORNER, S_hcdoor}, {VWALL, S_vcdoor}, {TRCORNER, S_vcdoor}};
    species* mimic = mkclass(13, 0);
    ASSERT_NE(mimic, nullptr);
    for (const door_case& c : cases) {
        cell(20, 10).typ = DOOR;
        cell(19, 10).typ = static_cast<std::int8_t>(c.left_terrain);
        monst* m = makemon(mimic, 20, 10, makemon_no_group);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->m_ap_type, disguise_furniture) << c.left_terrain;
        EXPECT_EQ(m->disguise, static_cast<std::uint32_t>(c.symbol)) << c.left_terrain;
        // The mimic is removed so that the next case can use the same doorway.
        free_level_monsters();
    }
}

TEST_F(MonsterCreation, WithEveryOrdinarySpeciesGoneNoneIsChosen)
{
    for (int i = 0; i < ordinary_species; ++i)
        species_vitals[i].vital_flags = (i % 2) ? vital_genocided : vital_extinct;
    // The flags were written directly, so the cache has to be flushed before they can be relied on
    // to count.
    flush_species_choice_cache(-1);
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(rndmonst(), nullptr);
    EXPECT_EQ(makemon(nullptr, 0, 0, 0), nullptr);
    EXPECT_EQ(level.fmon, nullptr);
}

TEST_F(MonsterCreation, AFlushAfterALevelGainWidensTheChoice)
{
    auto hardest_drawn = [] {
        int hardest = 0;
        // The highest of 3000 draws stands for the upper bound of the choice; so many draws make
        // it unlikely that the hardest species is missed.
        for (int n = 0; n < 3000; ++n)
            if (const species* sp = rndmonst())
                hardest = std::max<int>(hardest, sp->sp_difficulty);
        return hardest;
    };
    const int before = hardest_drawn();
    hero.exp_level = 20;
    // The hero is now level 20, but the choice still follows the level 1 cache. Code that changes
    // his level has to flush before the wider choice appears.
    EXPECT_EQ(hardest_drawn(), before) << "the cache stands until it is flushed";
    flush_species_choice_cache(-1);
    EXPECT_GT(hardest_drawn(), before);
}

TEST_F(MonsterCreation, TheClassChooserGivesOneEvenWhenAllAreAboveTheBound)
{
    constexpr int dragons = 30;     // every member far above a first level's bound
    for (int n = 0; n < 50; ++n) {
        const species* sp = mkclass(dragons, 0);
        ASSERT_NE(sp, nullptr);
        EXPECT_EQ(sp->sp_class, dragons);
    }
    EXPECT_EQ(mkclass(61, 0), nullptr);
    // The bad class message is the first one recorded, so the 50 dragon calls before it gave no
    // complaint.
    EXPECT_EQ(messages().front(), "mkclass called with bad class!");
}

// Uses levels from the real level builder instead of a hand-made room, with the same reset of
// birth records and choice cache around each test.
class FirstLevelMonsters : public level_fixture {
protected:
    void SetUp() override
    {
        level_fixture::SetUp();
        species_table_init();
        for (species_vitals_entry& v : species_vitals)
            v = {};
        current_race = race_table[race_human];
        hero.exp_level = 1;
        flush_species_choice_cache(-1);
    }
    void TearDown() override
    {
        free_level_monsters();
        for (species_vitals_entry& v : species_vitals)
            v = {};
        flush_species_choice_cache(-1);
        level_fixture::TearDown();
    }
};

TEST_F(FirstLevelMonsters, FiveHundredSeedsBuildFirstLevelsWithSoundMonsters)
{
    int with_monsters = 0;
    for (std::uint32_t seed = 1; seed <= 500; ++seed) {
        // The last seed's monsters are freed before the next level is built, and the messages are
        // cleared so that a complaint belongs to the seed named in the failure.
        free_level_monsters();
        recording_port.calls.clear();
        build(0, 1, seed);
        with_monsters += count_level_monsters() > 0;
        // The list check runs before the messages are read, so any complaint it records fails the
        // same seed.
        monster_list_sanity();
        ASSERT_FALSE(any_impossible(messages())) << "seed " << seed;
    }
    // A room gets a monster one time in three, so some levels stay empty.
    EXPECT_GT(with_monsters, 100);
}
