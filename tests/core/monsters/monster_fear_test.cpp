// Fleeing, frightening squares and the believed hero square, on a lit room
// (inside 30..50 by 5..15) with the hero at 40, 10.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/dungeon/level.h"
#include "core/frame/rng.h"
#include "core/hero/hero.h"
#include "core/monsters/monster_fear.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_names.h"
#include "core/monsters/species_numbers.h"
#include "core/objects/pickup.h"
#include "tests/support/monster_fixture.h"

namespace {

// Checks how a monster takes fright, which squares scare it, and where it believes the hero
// stands. The flee state is packed into status1 as a flag and a timer; set_fleeing writes it and
// flee_timer reads it, and both rely on this shift. Guesses about the hero are partly random, so
// those tests repeat them many times and look at the extremes.
constexpr int timer_shift = 16;

// Masks first and shifts afterwards, so the other bits of status1 do not leak in. A result of 0 on
// a fleeing monster means flight without an end, not that it is over.
int flee_timer(const monst& m)
{
    return static_cast<int>((m.status1 & ms1_flee_timer) >> timer_shift);
}

class MonsterFear : public monster_fixture {
protected:
    void SetUp() override
    {
        // Rebuilds the table first, since one test here changes a species' flags in place.
        species_table_init();
        monster_fixture::SetUp();
        look();
        seed_rng_stream_with(11, rn2);
    }

    // Clears the flag and the timer before writing, so nothing of the earlier state is mixed in.
    // The timer is not masked, so it must fit its field.
    static void set_fleeing(monst& m, bool fleeing, int timer)
    {
        m.status1 = (m.status1 & ~(ms1_fleeing | ms1_flee_timer))
            | (fleeing ? ms1_fleeing : 0) | (static_cast<std::uint32_t>(timer) << timer_shift);
    }

    // Joins the lines, so a search finds text in any of them and an empty result means that
    // nothing was said.
    static std::string shown()
    {
        std::string all;
        for (const std::string& line : messages())
            all += line + "\n";
        return all;
    }
};

TEST_F(MonsterFear, TheFleeTimerIsNeverOneCapsAt127AndFleeingForGoodStays)
{
    struct row {
        bool fleeing;
        int timer;
        int turns;
        bool first_only;
        int expected;
    };
    // New turns are added to a running timer, so 3 and 4 give 7, and 120 and 10 would give 130 but
    // stop at 127. A first fright of 1 turn becomes 2.
    const row rows[] = {
        {false, 0, 1, false, 2},
        {false, 0, 5, false, 5},
        {true, 120, 10, false, 127},
        {true, 0, 10, false, 0},       // for good
        {true, 5, 10, true, 5},        // first only: the timer runs on
        {true, 30, 0, false, 0},       // 0 makes it for good
        {true, 3, 4, false, 7},
    };
    for (const row& r : rows) {
        // Puts both inputs into one number to name the row: 120 and 10 show as 120010.
        SCOPED_TRACE(r.timer * 1000 + r.turns);
        monst& m = *add_monster("ジャッカル", 35, 8);
        set_fleeing(m, r.fleeing, r.timer);
        // Marks the first and the last tested slot, to show that taking fright forgets the track
        // and not just its newest entry.
        m.recent_track[0][0] = 34;
        m.recent_track[3][1] = 7;
        make_monster_flee(&m, r.turns, r.first_only, false);
        EXPECT_TRUE(m.status1 & ms1_fleeing);
        EXPECT_EQ(flee_timer(m), r.expected);
        EXPECT_EQ(m.recent_track[0][0], 0);
        EXPECT_EQ(m.recent_track[3][1], 0);
        // Only the grid square is given up, so that the next row can use it; the record itself is
        // not freed here.
        level.monster_grid[35][8] = nullptr;
    }
}

TEST_F(MonsterFear, ADeadMonsterIsLeftAlone)
{
    monst& m = *add_monster("ジャッカル", 35, 8);
    m.hit_points = 0;
    m.recent_track[0][0] = 34;
    make_monster_flee(&m, 5, false, true);
    EXPECT_FALSE(m.status1 & ms1_fleeing);
    // The untouched track shows that a dead monster is turned away before anything is changed, not
    // just left without the flag.
    EXPECT_EQ(m.recent_track[0][0], 34);
}

TEST_F(MonsterFear, TheHeroSeesAMonsterTakeFrightOnlyOnce)
{
    monst& m = *add_monster("ジャッカル", 35, 8);
    clear_calls();
    make_monster_flee(&m, 5, false, true);
    EXPECT_NE(shown().find("おびえて逃げ出した！"), std::string::npos) << shown();
    clear_calls();
    // It is already fleeing by now, so the same call has nothing new to show.
    make_monster_flee(&m, 5, false, true);
    EXPECT_EQ(shown(), "");

    monst& rooted = *add_monster("ジャッカル", 45, 8);
    // A monster that cannot move cannot run, so a different line is expected for its fright.
    rooted.status2 &= ~ms2_can_move;
    clear_calls();
    make_monster_flee(&rooted, 5, false, true);
    EXPECT_NE(shown().find("しりごみしているようだ．"), std::string::npos) << shown();

    monst& quiet = *add_monster("ジャッカル", 45, 12);
    clear_calls();
    make_monster_flee(&quiet, 5, false, false);
    EXPECT_EQ(shown(), "");
}

TEST_F(MonsterFear, AScareScrollFrightensAllButTheFearless)
{
    add_object(36, 8, KIND_SCARE_MONSTER);
    struct row {
        const char* name;
        bool scared;
    };
    const row rows[] = {
        {"ジャッカル", true},
        {"天使", false},
        {"デス", false},
        {"ペスティレンス", false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        monst& m = *add_monster(r.name, 35, 8);
        EXPECT_EQ(spot_scares_monster(36, 8, &m), r.scared);
        // At 0, 0 only the immunity is asked.
        EXPECT_EQ(spot_scares_monster(0, 0, &m), r.scared);
        // The neighbouring square has no scroll, so the fright comes from the object's own square
        // and does not spread.
        EXPECT_FALSE(spot_scares_monster(37, 8, &m));
        level.monster_grid[35][8] = nullptr;
    }
}

TEST_F(MonsterFear, AnAltarFrightensOnlyVampires)
{
    cell(37, 8).typ = ALTAR;
    monst& jackal = *add_monster("ジャッカル", 35, 8);
    monst& vampire = *add_monster("吸血鬼", 35, 9);
    monst& bat = *add_monster("ジャッカル", 35, 10);
    // Despite the variable's name its kind is a jackal; only the base form makes it a vampire, and
    // that is enough for the altar to work.
    bat.base_form = PM_VAMPIRE_LORD;
    EXPECT_FALSE(spot_scares_monster(37, 8, &jackal));
    EXPECT_TRUE(spot_scares_monster(37, 8, &vampire));
    EXPECT_TRUE(spot_scares_monster(37, 8, &bat));
}

TEST_F(MonsterFear, TameHoldingOrRightMonstersKnowTheHerosSquare)
{
    hero.props[prop_displaced].extrinsic = 1;
    monst& pet = *add_monster("ジャッカル", 35, 8);
    pet.tameness = 5;
    monst& right = *add_monster("ジャッカル", 36, 8);
    right.believed_x = 40;
    right.believed_y = 10;
    // A displaced hero is guessed at by chance, so one right answer could be luck; twenty in a row
    // show that no guess is made.
    for (int i = 0; i < 20; ++i) {
        guess_hero_position(&pet);
        guess_hero_position(&right);
        EXPECT_EQ(pet.believed_x, 40);
        EXPECT_EQ(pet.believed_y, 10);
        EXPECT_EQ(right.believed_x, 40);
        EXPECT_EQ(right.believed_y, 10);
    }
}

// Over many guesses, how far off a displaced hero is believed to be, and
// whether the monster's own square was ever believed.
struct spread_seen {
    int widest = 0;
    bool own_square = false;
};

TEST_F(MonsterFear, ADisplacedHeroSeemsTwoSquaresOffWhileTheOldGuessIsInHisSight)
{
    hero.props[prop_displaced].extrinsic = 1;
    struct row {
        int old_x, old_y;      // the monster's guess before
        int widest;
    };
    const row rows[] = {
        {44, 12, 2},           // in the room, in his sight
        {10, 10, 1},           // in the rock, out of sight
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.old_x);
        // The monster stands next to the hero, so its own square is near enough to come up as a
        // guess.
        monst& m = *add_monster("ジャッカル", 41, 10);
        spread_seen seen;
        for (int i = 0; i < 400; ++i) {
            // The old guess is written back each time, because the call overwrites it and the
            // result depends on where it lay.
            m.believed_x = static_cast<std::int8_t>(r.old_x);
            m.believed_y = static_cast<std::int8_t>(r.old_y);
            guess_hero_position(&m);
            // The larger of the two offsets, so a diagonal step counts as one square: 42, 11 is 2
            // away from 40, 10.
            const int off = std::max(std::abs(m.believed_x - hero.x), std::abs(m.believed_y - hero.y));
            seen.widest = std::max(seen.widest, off);
            seen.own_square = seen.own_square || (m.believed_x == m.x && m.believed_y == m.y);
        }
        EXPECT_EQ(seen.widest, r.widest);
        // The monster may believe in its own square only in the two-square case. In the other row
        // that square is just one step from the hero, yet it must never be chosen.
        EXPECT_EQ(seen.own_square, r.widest == 2);
        level.monster_grid[41][10] = nullptr;
    }
}

TEST_F(MonsterFear, AnUnseenHeroIsGuessedAtWithinOneSquareOnFloorHeCanSee)
{
    hero.props[prop_invisible].intrinsic = 1;
    // Bars right beside the hero give the guess a nearby square that it has to refuse.
    cell(41, 9).typ = IRONBARS;
    monst& m = *add_monster("ジャッカル", 35, 8);
    bool missed = false;
    for (int i = 0; i < 300; ++i) {
        // Starts from a wrong guess each time, since a monster that is already right keeps its
        // belief.
        m.believed_x = 1;
        m.believed_y = 1;
        guess_hero_position(&m);
        EXPECT_LE(std::abs(m.believed_x - hero.x), 1);
        EXPECT_LE(std::abs(m.believed_y - hero.y), 1);
        EXPECT_FALSE(m.believed_x == 41 && m.believed_y == 9);
        missed = missed || m.believed_x != hero.x || m.believed_y != hero.y;
    }
    // The limits above would also hold if the monster always knew the square, so at least one
    // guess must miss.
    EXPECT_TRUE(missed);

    m.data = &species_table[species_by_name("ジャッカル")];
    // This changes the shared table entry, and so every monster of the kind, until the table is
    // rebuilt at the end of the test.
    m.data->sp_flags1 |= m1_sees_invisible;
    m.believed_x = 1;
    guess_hero_position(&m);
    EXPECT_EQ(m.believed_x, 40);
    EXPECT_EQ(m.believed_y, 10);
    species_table_init();
}

} // namespace
