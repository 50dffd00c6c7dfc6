// The hero meets a trap on a built room: the falling rock and a helmet, the
// web and great strength, the worn-out arrow trap, the bear trap's wound,
// the land mine's leftover pit, holes and trap doors, known traps floated
// over or stepped around, the pit joins and climbing out of a pit.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/dungeon/level_change_schedule.h"
#include "core/frame/rng.h"
#include "core/hero/hero_traps.h"
#include "core/hero/trap_list.h"
#include "core/monsters/species_numbers.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/worn_slots.h"
#include "tests/support/level_fixture.h"
#include "tests/support/moves_fixture.h"

namespace {

// Puts the hero on level 3 of a single dungeon with ten levels, so that a fall has somewhere to
// go, and gives back the changed dungeon globals after each test.
class HeroTraps : public moves_fixture {
protected:
    void SetUp() override
    {
        moves_fixture::SetUp();
        saved_dungeon = dungeons[0];
        saved_count = dungeon_count;
        dungeons[0].num_dunlevs = 10;
        dungeon_count = 1;
        hero.cur_level = {0, 3};
        // Enough hit points for one trigger of a trap to be measured without killing the hero.
        // Tests that trigger repeatedly refill them, or the losses would add up.
        hero.hp = hero.hp_max = 500;
        // The previous square is one step west, as if the hero had just walked in eastwards.
        hero.prev_x = static_cast<std::uint8_t>(hero.x - 1);
        hero.prev_y = hero.y;
    }
    void TearDown() override
    {
        // A helmet is still here only if a failed ASSERT left the test before its own free. The
        // test sets the pointer to null after freeing, so nothing is freed twice.
        if (worn_helmet) {
            std::free(worn_helmet);
            worn_helmet = nullptr;
        }
        free_level_traps();
        dungeons[0] = saved_dungeon;
        dungeon_count = saved_count;
        moves_fixture::TearDown();
    }

    // A trap of the kind under the hero, as the level would hold it.
    static trap* trap_here(int kind, bool seen = false)
    {
        // Whether the trap is known is set outright, since a known trap may be avoided and an
        // unknown one is not announced beforehand.
        trap* t = make_trap_at(hero.x, hero.y, kind);
        t->seen = seen;
        return t;
    }

    // The form number, the species data and mnum describe the same body and have to change
    // together.
    static void become(int species_index)
    {
        hero.cur_form = species_index;
        hero_monst.data = &species_table[species_index];
        hero_monst.mnum = static_cast<std::int16_t>(species_index);
    }

    // The messages since the last call.
    static std::string told()
    {
        // Reading also clears the log, so a second call in the same case would find nothing. Tests
        // that check several texts keep the result in a variable.
        const std::string text = all_messages();
        clear_calls();
        return text;
    }

    dungeon saved_dungeon{};
    int saved_count = 0;
};

TEST_F(HeroTraps, AMetalHelmetTurnsTheFallingRockIntoTwoPoints)
{
    const struct {
        // A hard helmet cuts the damage to a flat 2, which halving brings down to 1. The leather
        // helm changes only the message: its range, 2 to 12, is the same as for a bare head.
        int helmet;             // 0 for none
        bool half_physical;
        int least, most;
        const char* told;
    } cases[] = {
        {KIND_DWARVISH_IRON_HELM, false, 2, 2, "幸運にも，あなたは固い兜を身につけていた．"},
        {KIND_DWARVISH_IRON_HELM, true, 1, 1, "幸運にも，あなたは固い兜を身につけていた．"},
        {KIND_ELVEN_LEATHER_HELM, false, 2, 12, "では防げない．"},
        {0, false, 2, 12, "落し扉が天井に開き，"},
    };
    for (const auto& c : cases) {
        worn_helmet = c.helmet ? make(c.helmet) : nullptr;
        hero.props[prop_half_physical_damage].intrinsic = c.half_physical ? intrinsic_permanent : 0;
        hero.hp = 500;
        trap* t = trap_here(TRAP_FALLING_ROCK);
        dotrap(t, 0);
        // hp starts each case at 500, so the difference is just what this one rock did.
        const int lost = 500 - hero.hp;
        EXPECT_GE(lost, c.least) << c.helmet;
        EXPECT_LE(lost, c.most) << c.helmet;
        EXPECT_NE(told().find(c.told), std::string::npos) << c.helmet;
        EXPECT_TRUE(t->once && t->seen);
        const obj* rock = find_kind_at(KIND_ROCK, hero.x, hero.y);
        ASSERT_NE(rock, nullptr);
        EXPECT_EQ(rock->where, OBJ_FLOOR);
        // Frees the helmet and empties the slot before the next case puts on its own. Freeing null
        // does nothing, which covers the row without a helmet.
        std::free(worn_helmet);
        worn_helmet = nullptr;
        free_level_traps();
    }
}

TEST_F(HeroTraps, GreatStrengthTearsTheWebAndLessIsHeldByIt)
{
    const struct {
        // The stronger the hero, the shorter the hold: 6 to 11 turns at strength 3, exactly 1 at
        // 68. From 69 on the web tears and there is no hold at all.
        int strength;
        int least, most;
        bool torn;
    } cases[] = {
        {3, 6, 11, false}, {12, 2, 3, false}, {17, 1, 2, false},
        {68, 1, 1, false}, {69, 0, 0, true},  {118, 0, 0, true},
    };
    for (const auto& c : cases) {
        hero.attr_base[attr_str] = hero.attr_max[attr_str] = static_cast<std::int8_t>(c.strength);
        hero.trap_turns = 0;
        trap* t = trap_here(TRAP_WEB);
        dotrap(t, 0);
        EXPECT_GE(hero.trap_turns, c.least) << c.strength;
        EXPECT_LE(hero.trap_turns, c.most) << c.strength;
        // Tearing removes the trap, so the square must be empty exactly when the row says torn; a
        // web that only holds stays where it is.
        EXPECT_EQ(trap_at(hero.x, hero.y) == nullptr, c.torn) << c.strength;
        if (hero.trap_turns) {
            EXPECT_EQ(hero.trap_kind, hold_web);
        }
        const std::string text = told();
        EXPECT_NE(text.find("くもの巣にひっかかった！"), std::string::npos);
        // The hero gets stuck in each case and is told so. The tearing message is extra and must
        // appear in the torn rows only.
        EXPECT_EQ(text.find("くもの巣を切り裂いた！") != std::string::npos, c.torn) << c.strength;
        free_level_traps();
    }
}

TEST_F(HeroTraps, AFiredKnownArrowTrapWearsOutOneTimeInFifteen)
{
    const struct {
        bool once, seen;
        // One in 15 of 1,500 triggers is 100 on average, with a standard deviation of about 9.7,
        // so 70 to 135 allows more than three deviations to either side. A trap that has not fired
        // before, or is not known, never wears out.
        int least, most;        // wear-outs in 1,500 triggers
    } cases[] = {
        {true, true, 70, 135},
        {false, true, 0, 0},
        {true, false, 0, 0},
    };
    for (const auto& c : cases) {
        int worn_out = 0;
        for (int i = 0; i < 1500; ++i) {
            hero.hp = 500;
            // A new trap for each trigger, because once and seen must both be as the row says when
            // dotrap looks at them.
            trap* t = trap_here(TRAP_ARROW, c.seen);
            t->once = c.once;
            dotrap(t, 0);
            if (!trap_at(hero.x, hero.y))
                ++worn_out;
            free_level_traps();
        }
        EXPECT_GE(worn_out, c.least) << c.once << c.seen;
        EXPECT_LE(worn_out, c.most) << c.once << c.seen;
        const std::string text = told();
        // The click is heard only when a trap wears out, so it must be missing from all 1,500
        // triggers of the rows that allow none.
        EXPECT_EQ(text.find("ガチャッという大きな音を聞いた！") != std::string::npos, c.most > 0);
        EXPECT_NE(text.find("矢が飛んできた！"), std::string::npos);
    }
}

TEST_F(HeroTraps, ABearTrapWoundsOneLegForTenToNineteenTurnsAndDexterityOnce)
{
    std::set<std::uint32_t> sides;
    for (int i = 0; i < 40; ++i) {
        // Wound, dexterity and hold are cleared for each seed, so the -1 checked below is the loss
        // from a single trap and not a sum.
        hero.props[prop_wounded_legs] = {};
        hero.attr_temp[attr_dex] = 0;
        hero.trap_turns = 0;
        // The draws in order: the bite, the hold, the side, the wound.
        seed_rng_stream_with(static_cast<std::uint32_t>(i), rn2);
        rn_dice(2, 4);
        // The hold is 4 plus a draw from 0 to 3, so 4 to 7 turns. The wound below is 10 plus 0 to
        // 9. The bite and the side are drawn only to keep the stream in step.
        const int hold = 4 + rn2(4);
        rn2(2);
        const std::uint32_t wound = 10 + static_cast<std::uint32_t>(rn2(10));
        seed_rng_stream_with(static_cast<std::uint32_t>(i), rn2);
        dotrap(trap_here(TRAP_BEAR), 0);
        EXPECT_EQ(hero.trap_kind, hold_bear_trap);
        EXPECT_EQ(hero.trap_turns, hold);
        const property& legs = hero.props[prop_wounded_legs];
        EXPECT_EQ(legs.intrinsic & intrinsic_timeout, wound) << "seed " << i;
        // The wounded side is kept in the extrinsic word, with the ring masks standing for the
        // left and the right leg.
        EXPECT_TRUE(legs.extrinsic == mask_left_ring || legs.extrinsic == mask_right_ring);
        sides.insert(legs.extrinsic);
        EXPECT_EQ(hero.attr_temp[attr_dex], -1);
        free_level_traps();
    }
    // Over 40 seeds both legs must have been hit, so a trap that always picked the same side would
    // fail.
    EXPECT_EQ(sides.size(), 2u);
    EXPECT_NE(told().find("熊の罠があなたの"), std::string::npos);
}

TEST_F(HeroTraps, ASmallOrShapelessFormIsNotHeldByABearTrap)
{
    // Amorphous and unsolid forms and vortices are left out, because the trap passes through them
    // with the other message and the size would not be what is tested.
    const int small = species_where([](const species& sp) {
        return sp.sp_size < 2 && !(sp.sp_flags1 & (m1_amorphous | m1_unsolid)) && sp.sp_class != S_vortex;
    });
    ASSERT_GE(small, 0);
    const struct {
        int form;
        const char* told;
    } cases[] = {
        {small, "熊の罠は噛みついたが，遥か上方だった．"},
        {PM_FOG_CLOUD, "熊の罠は噛みついたが，するっと通り抜けた．"},
    };
    for (const auto& c : cases) {
        become(c.form);
        dotrap(trap_here(TRAP_BEAR), 0);
        // Neither form may be held or wounded, whichever of the two messages it gets.
        EXPECT_EQ(hero.trap_turns, 0) << c.form;
        EXPECT_EQ(hero.props[prop_wounded_legs].intrinsic, 0u);
        EXPECT_NE(told().find(c.told), std::string::npos) << c.form;
        free_level_traps();
    }
}

TEST_F(HeroTraps, ALandMineLeavesAPitTheHeroFallsInto)
{
    // The pit left behind is known, so now and then the hero steps around it.
    int fell_in = 0;
    for (int i = 0; i < 10; ++i) {
        hero.props[prop_wounded_legs] = {};
        hero.attr_temp[attr_dex] = 0;
        hero.trap_turns = 0;
        hero.hp = 500;
        trap* t = trap_here(TRAP_LAND_MINE);
        // Marks the mine as the hero's own, which selects the message checked below. The pit that
        // replaces it must no longer carry the mark.
        t->made_by_hero = 1;
        dotrap(t, 0);
        // The trap is looked up again, since the blast may have replaced it; t is not used after
        // dotrap.
        trap* pit = trap_at(hero.x, hero.y);
        ASSERT_NE(pit, nullptr);
        EXPECT_EQ(pit->kind, static_cast<unsigned>(TRAP_PIT));
        EXPECT_EQ(pit->made_by_hero, 0u);
        EXPECT_EQ(pit->seen, 1u);
        // Both legs are wounded, and dexterity pays for it once.
        EXPECT_TRUE(hero.props[prop_wounded_legs].extrinsic & mask_right_ring);
        EXPECT_EQ(hero.attr_temp[attr_dex], -1);
        const std::string text = told();
        EXPECT_NE(text.find("ちゅどーん！！あなたの仕掛けた地雷の起爆スイッチを踏んだ！"), std::string::npos);
        // No turns means that the hero stepped around the pit, so the kind of hold and the message
        // of falling are checked only for a real fall.
        if (hero.trap_turns) {
            EXPECT_EQ(hero.trap_kind, hold_pit);
            EXPECT_NE(text.find("落し穴に落ちた！"), std::string::npos) << text;
            ++fell_in;
        }
        free_level_traps();
    }
    // At least half of the ten tries must end in the pit, so a hero who always avoided it would
    // not pass.
    EXPECT_GE(fell_in, 5);
}

TEST_F(HeroTraps, TheAntiMagicFieldHurtsOnlyTheMagicResistantAndHalvingAddsToIt)
{
    const struct {
        bool resistant, half_physical;
        // For the first row the bounds -1 and 0 leave exactly 0. With resistance alone the worst
        // hit is 1 to 4. With halving added, some hit must exceed 4 and none 8, which shows that
        // the two add up.
        int above, most;        // the most lost in 60 triggers lies in (above, most]
    } cases[] = {
        {false, false, -1, 0},
        {true, false, 0, 4},
        {true, true, 4, 8},
    };
    for (const auto& c : cases) {
        hero.props[prop_magic_resistance].intrinsic = c.resistant ? intrinsic_permanent : 0;
        hero.props[prop_half_physical_damage].intrinsic = c.half_physical ? intrinsic_permanent : 0;
        int most = 0;
        for (int i = 0; i < 60; ++i) {
            hero.hp = 500;
            dotrap(trap_here(TRAP_ANTI_MAGIC), 0);
            const int lost = 500 - hero.hp;
            // Checked on each trigger: a resistant hero loses at least one point every time, and
            // one without resistance never loses any.
            EXPECT_EQ(lost >= 1, c.resistant) << lost;
            most = std::max(most, lost);
            free_level_traps();
        }
        EXPECT_GT(most, c.above) << c.resistant << c.half_physical;
        EXPECT_LE(most, c.most) << c.resistant << c.half_physical;
        EXPECT_EQ(told().find("ものぐさな気分になった．") != std::string::npos, c.resistant);
    }
}

TEST_F(HeroTraps, AHoleWhereNothingFallsIsAnErrorAndATrapDoorDropsTheHero)
{
    // With a hard floor nothing can fall, so the hole is marked as seen and reported as an error,
    // and no level change is scheduled.
    level.traits.hard_floor = 1;
    trap* hole = trap_here(TRAP_HOLE);
    hole->seen = 0;
    dotrap(hole, 0);
    EXPECT_EQ(hole->seen, 1u);
    EXPECT_NE(told().find("dotrap: 穴 cannot exist on this level."), std::string::npos);
    EXPECT_EQ(hero.dest_flags, 0);
    free_level_traps();

    // The same level with an open floor. From level 3 of 10 the trap door may lead to 4 up to 10,
    // and the fall is only scheduled, so the test reads the destination and does not move.
    level.traits.hard_floor = 0;
    dotrap(trap_here(TRAP_TRAP_DOOR), 0);
    EXPECT_NE(told().find("落し扉があなたの足元に開いた！"), std::string::npos);
    EXPECT_EQ(hero.sched_level.dnum, 0);
    EXPECT_GT(hero.sched_level.dlevel, 3);
    EXPECT_LE(hero.sched_level.dlevel, 10);
    EXPECT_TRUE(hero.dest_flags & dest_falling);
    EXPECT_FALSE(hero.dest_flags & dest_at_stairs);
    // A fall through a trap door has nothing to say before or after it.
    EXPECT_EQ(scheduled_before_message(), nullptr);
    EXPECT_EQ(scheduled_after_message(), nullptr);
}

TEST_F(HeroTraps, AnUnknownTrapKindIsRememberedAndReported)
{
    trap* t = trap_here(TRAP_ARROW);
    // The kind is changed after creation, so a proper trap reaches dotrap with a number it has no
    // case for. It is still marked as seen before the report.
    t->kind = 31;
    dotrap(t, 0);
    EXPECT_EQ(t->seen, 1u);
    EXPECT_NE(told().find("You hit a trap of type 31"), std::string::npos);
}

TEST_F(HeroTraps, AKnownTrapIsFloatedOverOrSteppedAroundAsItsKindAllows)
{
    // A form that clings but does not fly, so that avoiding the spiked pit is due to clinging
    // alone.
    const int clinger = species_where([](const species& sp) {
        return (sp.sp_flags1 & m1_clings) && !(sp.sp_flags1 & m1_flies);
    });
    ASSERT_GE(clinger, 0);
    // Plunging in overrides the clinging form's avoidance. The anti-magic field and the vibrating
    // square are never avoided even when known, and trap_forced rules it out for the squeaky
    // board.
    const struct {
        int kind;
        int flags;
        bool levitating;
        int form;               // -1 the own form
        bool avoided;           // every time
        const char* told;
    } cases[] = {
        {TRAP_PIT, 0, true, -1, true, "落し穴の上を見下ろした．"},
        {TRAP_BEAR, 0, true, -1, true, "熊の罠の上を見下ろした．"},
        {TRAP_SPIKED_PIT, 0, false, clinger, true, "をするりと避けた．"},
        {TRAP_SPIKED_PIT, trap_plunged, false, clinger, false, "鋭い鉄のトゲトゲの上に降りた！"},
        {TRAP_ANTI_MAGIC, 0, false, -1, false, nullptr},
        {TRAP_VIBRATING_SQUARE, 0, false, -1, false, nullptr},
        {TRAP_SQUEAKY_BOARD, trap_forced, false, -1, false, nullptr},
    };
    for (const auto& c : cases) {
        // The form is set for each row, since a clinger left over from the row before would change
        // how the next one behaves.
        become(c.form < 0 ? hero.base_form : c.form);
        hero.props[prop_levitation].intrinsic = c.levitating ? intrinsic_permanent : 0;
        int avoided = 0;
        // Avoiding by chance would give a count somewhere between, so 30 triggers must give
        // exactly 30 or exactly 0.
        for (int i = 0; i < 30; ++i) {
            hero.trap_turns = 0;
            hero.hp = 500;
            dotrap(trap_here(c.kind, true), c.flags);
            const std::string text = told();
            // Two wordings count as avoiding: looking down on the trap from above and slipping
            // around it.
            if (text.find("の上を") != std::string::npos || text.find("をするりと避けた．") != std::string::npos)
                ++avoided;
            if (c.told && i == 0) {
                EXPECT_NE(text.find(c.told), std::string::npos) << c.kind << " " << text;
            }
            free_level_traps();
        }
        EXPECT_EQ(avoided, c.avoided ? 30 : 0) << c.kind << " " << c.flags;
    }
}

TEST_F(HeroTraps, PitsAreJoinedOnlyWhenBothPointAtEachOther)
{
    // a lies between its neighbours, b to the east at 41 and c to the west at 39. Each direction
    // is a bit in kind_value.
    trap* a = make_trap_at(40, 10, TRAP_PIT);
    trap* b = make_trap_at(41, 10, TRAP_SPIKED_PIT);
    trap* c = make_trap_at(39, 10, TRAP_PIT);
    // Direction 4 is one step east, 0 its opposite.
    a->kind_value = 1u << 4;
    // a points east to b, but b does not yet point back west, so there is no passage. Once bit 0
    // is set in b, the join holds in both orders of the arguments.
    EXPECT_FALSE(adjacent_pits_joined(b, a, false));
    b->kind_value = 1u << 0;
    EXPECT_TRUE(adjacent_pits_joined(b, a, false));
    EXPECT_TRUE(adjacent_pits_joined(a, b, false));
    EXPECT_FALSE(adjacent_pits_joined(b, a, true)) << "entering needs the hero held in a pit";
    EXPECT_FALSE(adjacent_pits_joined(c, a, false));
    // Joins a to c as well, so that deleting a has a bit to clear on either side: bit 0 in b and
    // bit 4 in c. a must not be used after deltrap.
    a->kind_value |= 1u << 0;
    c->kind_value = 1u << 4;
    deltrap(a);
    EXPECT_EQ(b->kind_value & 0xff, 0);
    EXPECT_EQ(c->kind_value & 0xff, 0);
}

TEST_F(HeroTraps, FromAPitIntoTheNextTheHeroMovesOverOrStumbles)
{
    const struct {
        bool joined;
        const char* told;
        int most_lost;
    } cases[] = {
        {true, "あなたは隣の落し穴に移動した．", 0},
        {false, "がらくたでつまづいた．", 3},
    };
    for (const auto& c : cases) {
        // The pit the hero comes from lies one step west, and the one entered is under the hero
        // already, as it would be after the move.
        trap* from = make_trap_at(hero.x - 1, hero.y, TRAP_PIT);
        trap* into = trap_here(TRAP_PIT, true);
        if (c.joined) {
            from->kind_value = 1u << 4;
            into->kind_value = 1u << 0;
        }
        // The hero still counts as held in the first pit while entering the second, and dx of 1
        // says that the move went east. Without this hold the entry would be an ordinary fall.
        set_hero_trap_state(3, hold_pit);
        hero.dx = 1;
        hero.dy = 0;
        hero.hp = 500;
        dotrap(into, 0);
        const std::string text = told();
        EXPECT_NE(text.find(c.told), std::string::npos) << text;
        // Guards against a message that puts the topic particle twice after the subject.
        EXPECT_EQ(text.find("あなたはは"), std::string::npos) << text;
        EXPECT_LE(500 - hero.hp, c.most_lost);
        EXPECT_EQ(hero.trap_kind, hold_pit);
        free_level_traps();
    }
}

TEST_F(HeroTraps, ClimbingOutOfAPitTakesTheLastTurnToTheEdge)
{
    trap_here(TRAP_PIT, true);
    // Two turns are left: the first climb leaves 1 and the hero still in the pit, the second
    // reaches 0 and the edge. A third call finds no hold and must stay silent.
    set_hero_trap_state(2, hold_pit);
    climb_from_pit();
    EXPECT_EQ(hero.trap_turns, 1);
    EXPECT_NE(told().find("あなたはまだ落し穴の中にいる．"), std::string::npos);
    climb_from_pit();
    EXPECT_EQ(hero.trap_turns, 0);
    EXPECT_NE(told().find("あなたは落し穴の端にたどり着いた．"), std::string::npos);
    climb_from_pit();
    EXPECT_EQ(told(), "");
}

TEST_F(HeroTraps, TheSqueakyBoardNamesItsNote)
{
    trap* t = trap_here(TRAP_SQUEAKY_BOARD);
    // The note is picked by kind_value, so the helper and the message of dotrap must name the same
    // one for 6.
    t->kind_value = 6;
    EXPECT_STREQ(squeak_note_text(t), "ファ♯の音");
    dotrap(t, trap_forced);
    EXPECT_NE(told().find("足元の板が大きくファ♯の音にきしんだ．"), std::string::npos);
}

// The traps of generated levels, each set off under a hero standing on it.
class TrapsOnBuiltLevels : public level_fixture {
protected:
    void SetUp() override
    {
        level_fixture::SetUp();
        species_table_init();
        saved_body = hero_monst;
    }
    void TearDown() override
    {
        hero = hero_record{};
        hero_monst = saved_body;
        level_fixture::TearDown();
    }
    static void ready_hero(int x, int y)
    {
        // The level is kept over the reset, because the trap was built there and a zeroed record
        // would put the hero somewhere else.
        const level_id where = hero.cur_level;
        hero = hero_record{};
        hero.cur_level = where;
        hero.base_form = hero.cur_form = current_role.male_species;
        hero.exp_level = 1;
        hero.lycanthropy = -1;
        hero.hp = hero.hp_max = 500;
        for (int a = 0; a < attr_count; ++a)
            hero.attr_base[a] = hero.attr_max[a] = 16;
        // The body follows the form set above, since a new record does not change hero_monst by
        // itself.
        hero_monst.data = &species_table[hero.cur_form];
        hero.x = static_cast<std::uint8_t>(x);
        hero.y = static_cast<std::uint8_t>(y);
        hero.prev_x = hero.x;
        hero.prev_y = hero.y;
    }

    monst saved_body{};
};

TEST_F(TrapsOnBuiltLevels, EveryTrapOfAGeneratedLevelActsWithoutAnInternalError)
{
    int triggered = 0;
    for (int dlevel = 2; dlevel <= 9; ++dlevel) {
        // Levels 2 to 9 use the seeds 42 to 49, so each run meets the same traps.
        build(0, dlevel, 40u + static_cast<unsigned>(dlevel));
        struct spot {
            int x, y, kind;
        };
        // The places are copied first, because dotrap may delete or replace traps, and walking the
        // live list meanwhile could follow a freed node.
        std::vector<spot> spots;
        for (const trap* t = level_traps; t; t = t->next)
            spots.push_back({t->x, t->y, static_cast<int>(t->kind)});
        for (const spot& s : spots) {
            trap* t = trap_at(s.x, s.y);
            if (!t)
                continue;   // a land mine's blast took it
            ready_hero(s.x, s.y);
            clear_calls();
            // Forced, so that no trap is skipped by being stepped around and each one found really
            // acts.
            dotrap(t, trap_forced);
            ++triggered;
            // Internal errors carry the name dotrap in their text, as in the test of the hole on a
            // hard floor, so the name must not turn up in any message.
            for (const std::string& line : messages())
                EXPECT_EQ(line.find("dotrap"), std::string::npos) << s.kind << ": " << line;
            if (hero.trap_turns) {
                const int held_by = hero.trap_kind;
                // The kind comes from the copied list, so a land mine is still known as one after
                // its blast has left the pit that holds the hero.
                EXPECT_TRUE((held_by == hold_bear_trap && s.kind == TRAP_BEAR)
                            || (held_by == hold_pit && (s.kind == TRAP_PIT || s.kind == TRAP_SPIKED_PIT
                                                        || s.kind == TRAP_LAND_MINE))
                            || (held_by == hold_web && s.kind == TRAP_WEB))
                    << s.kind << " held by " << held_by;
            }
            if (s.kind == TRAP_HOLE || s.kind == TRAP_TRAP_DOOR) {
                EXPECT_TRUE(hero.dest_flags & dest_falling) << s.kind;
            }
        }
    }
    // Keeps the test from passing on levels that have hardly any traps.
    EXPECT_GT(triggered, 5);
}

} // namespace
