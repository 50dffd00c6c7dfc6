// Hit-point loss and helplessness: the repeat count that a shorter spell
// never cuts, the low-hit-point warning and its interval, healing through
// the loss, the end of helplessness and its one callback, falling asleep,
// and the hostile neighbour that interrupts long actions.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/display/vision.h"
#include "core/dungeon/level.h"
#include "core/end_game/end_game.h"
#include "core/frame/alloc.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/turn_loop.h"
#include "core/hero/helplessness.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/roles.h"
#include "core/monsters/monsters.h"
#include "core/objects/worn_slots.h"
#include "core/options/file_names.h"
#include "core/options/flags.h"
#include "jp/kanji.h"
#include "tests/support/recording_port.h"
#include "tests/support/scratch_dir.h"

namespace {

// These numbers index species_table, and they also serve as the role and race species that the
// warning text is chosen by.
constexpr int kHuman = 256;
constexpr int kJackal = 12;     // hostile, with a bite
constexpr int kWizard = 341;

// The code under test works on global state, so the fixture puts the globals it uses into a known
// state before a test and clears them afterwards. The hero starts in the own form, in the middle
// of the map, with no monster around.
class Helplessness : public ::testing::Test {
protected:
    // Tests with a table of cases call this again for each case, and rely on it to clear the hero,
    // the level and the recorded messages.
    void SetUp() override
    {
        install_recording_port(true);
        previous_message[0] = '\0';
        species_table_init();
        saved_role = current_role;
        hero = hero_record{};
        game_context = {};
        game_flags = {};
        game_flags.acoustics = true;
        level = level_record{};
        // Nothing is in sight: a neighbour is spotted only as a case sets up.
        reset_vision();
        multi_count = 0;
        // The clock starts far beyond the last warning at turn 0, so the interval between warnings
        // cannot silence the first one.
        turn_counter = 1000;
        monster_turn_counter = 1000;
        occupation = nullptr;
        after_action = nullptr;
        wake_up_text = nullptr;
        helpless_reason = nullptr;
        last_low_hp_warning_turn = 0;
        current_role.male_species = kHuman;
        current_race.male_species = kHuman;
        // Equal base and current forms mean that the hero is not transformed. Tests of a changed
        // form alter only cur_form.
        hero.base_form = hero.cur_form = kHuman;
        hero.x = 40;
        hero.y = 10;
    }
    void TearDown() override
    {
        current_role = saved_role;
        current_race.male_species = -1;
        hero = hero_record{};
        level = level_record{};
        multi_count = 0;
        after_action = nullptr;
        wake_up_text = nullptr;
        helpless_reason = nullptr;
    }
    // Returns all lines recorded since SetUp, without clearing them, so later checks in a test
    // also count the earlier lines.
    static std::vector<std::string> messages() { return recording_port.lines_on(message_window); }
    // Puts the hero in the middle of a run and a journey, so that a test can see whether a call
    // stopped them.
    static void running()
    {
        game_context.run_mode = 1;
        game_context.keep_moving = true;
        game_context.travel_active = true;
    }

    role_entry saved_role{};
};

TEST_F(Helplessness, ALongerSpellIsNeverCutShort)
{
    // The new count is taken only when it is not above the old one. Asking for -3 during -5 is
    // refused since -3 is higher, while -8 is taken as the longer spell. Asking for 0 ends a
    // positive repeat count of 4 but not a helpless spell of -5.
    const struct {
        int before, asked, after;
    } cases[] = {
        {-5, -3, -5}, {-5, 0, -5}, {-5, -8, -8}, {0, -3, -3}, {4, 0, 0}, {0, 4, 0},
    };
    for (const auto& c : cases) {
        multi_count = c.before;
        helpless_reason = "眠りのさなかに";
        running();
        set_multi_count(c.asked);
        EXPECT_EQ(multi_count, c.after) << c.before << " asked " << c.asked;
        // A refused request must leave everything alone, the run included, while an accepted one
        // also stops the run.
        const bool changed = c.before >= c.asked;
        EXPECT_EQ(game_context.run_mode, changed ? 0 : 1) << c.before << " asked " << c.asked;
        // Only a stop forgets why the hero was helpless.
        EXPECT_EQ(helpless_reason == nullptr, changed && c.asked == 0) << c.before << " asked " << c.asked;
    }
}

TEST_F(Helplessness, WarningBelowATenthAtMostOnceInFiftyOneTurns)
{
    current_role.male_species = kWizard;
    current_role.name_male = "魔法使い";
    hero.hp = hero.hp_max = 100;
    const std::string wail = "魔法使い，あなたの生命力は尽きようとしている．．．";

    // The warning needs ten times the hit points to be below the maximum. 10 * 10 equals 100 and
    // stays silent; the next loss leaves 9, and 90 is below 100.
    hero_lose_hp(90, "矢で", 0);
    EXPECT_EQ(hero.hp, 10);
    EXPECT_TRUE(messages().empty()) << "exactly a tenth left";

    hero_lose_hp(1, "矢で", 0);
    EXPECT_EQ(messages(), std::vector<std::string>{wail});

    // The first warning came at turn 1000. At 1050 the gap is 50 and still too short; at 1051 it
    // is 51 and the warning returns.
    turn_counter += 50;
    hero_lose_hp(1, "矢で", 0);
    EXPECT_EQ(messages().size(), 1u);
    turn_counter += 1;
    hero_lose_hp(1, "矢で", 0);
    EXPECT_EQ(messages(), (std::vector<std::string>{wail, wail}));
}

// One hero and the words expected from the warning. The role is looked at apart from the race,
// since a wizard and an elf are called by name while others hear a distant sound.
struct wail_case {
    const char* what;
    int role_species;
    int race_species;
    int hp;
    int powers;         // permanent intrinsics among the mourned ones
    bool deaf;
    const char* heard;  // null: nothing
};

// The species of the elven race, as a new elven hero gets it.
int elven_race_species()
{
    // The table ends with a row whose English name is null.
    for (const race_entry* r = race_table; r->english; ++r)
        if (std::strcmp(r->english, "elf") == 0)
            return r->male_species;
    return -1;
}

TEST_F(Helplessness, WarningWordsByRoleRaceAndPowers)
{
    // Cases take powers from the front of this list, four at most. The last one is kept for the
    // worn item, so the two never overlap.
    const int powers[] = {prop_teleportitis, prop_see_invisible, prop_poison_resistance,
                          prop_fast, prop_invisible};
    const wail_case cases[] = {
        {"wizard near death", kWizard, kHuman, 1, 0, false, "魔法使いは死にかけている．"},
        {"wizard with four powers", kWizard, kHuman, 5, 4, false,
         "魔法使い，あなたの全ての力は失われつつある．．．"},
        {"wizard with three powers", kWizard, kHuman, 5, 3, false,
         "魔法使い，あなたの生命力は尽きようとしている．．．"},
        {"elf", kHuman, elven_race_species(), 5, 0, false,
         "エルフ，あなたの生命力は尽きようとしている．．．"},
        {"a woodland-elf form is no elven race", kHuman, elven_race_species() + 1, 5, 0, false,
         "クーン・アンヌーンの遠吠が聞こえる．．．"},
        {"anyone else near death", kHuman, kHuman, 1, 0, false, "バンシーのすすり泣きが聞こえる．．．"},
        {"anyone else", kHuman, kHuman, 5, 0, false, "クーン・アンヌーンの遠吠が聞こえる．．．"},
        {"anyone else, deaf", kHuman, kHuman, 5, 0, true, nullptr},
    };
    for (const auto& c : cases) {
        // Without a fresh start the powers, the messages and the turn of the last warning would
        // carry over from the case before.
        SetUp();
        current_role.male_species = c.role_species;
        current_role.name_male = "魔法使い";
        current_race.male_species = c.race_species;
        hero.hp = c.hp;
        hero.hp_max = 100;
        // The two kinds of permanent source take turns, so the case with four powers passes only
        // if both are counted. In the case with three, the cloak's power would make a fourth and
        // change the words if worn items counted.
        for (int i = 0; i < c.powers; ++i)
            hero.props[powers[i]].intrinsic = i % 2 ? from_role_level : from_outside;
        // A power from a worn item is not the hero's own.
        hero.props[powers[4]].extrinsic = mask_cloak;
        // A plain number without a permanent bit is a timeout, here 20 turns of deafness. It
        // silences the sounds.
        if (c.deaf)
            hero.props[prop_deaf].intrinsic = 20;
        low_hp_wail();
        std::vector<std::string> shown = messages();
        if (!c.heard) {
            EXPECT_TRUE(shown.empty()) << c.what;
            continue;
        }
        // The check must stop the test on a wrong count, because the next line reads the first
        // message.
        ASSERT_EQ(shown.size(), 1u) << c.what;
        EXPECT_NE(shown[0].find(c.heard), std::string::npos) << c.what << ": " << shown[0];
    }
}

TEST_F(Helplessness, HealingThroughALossRaisesTheMaximumAndKeepsRunning)
{
    // A loss of -5 takes 10 to 15, above the maximum, so the maximum follows. The run goes on
    // because nothing hurt the hero; the real loss of 3 afterwards ends it.
    hero.hp = hero.hp_max = 10;
    running();
    hero_lose_hp(-5, nullptr, 0);
    EXPECT_EQ(hero.hp, 15);
    EXPECT_EQ(hero.hp_max, 15);
    EXPECT_EQ(game_context.run_mode, 1);
    EXPECT_TRUE(game_context.travel_active);

    hero_lose_hp(3, "矢で", 0);
    EXPECT_EQ(hero.hp, 12);
    EXPECT_EQ(game_context.run_mode, 0);
    EXPECT_FALSE(game_context.keep_moving);
    EXPECT_FALSE(game_context.travel_active);
}

TEST_F(Helplessness, AFormBeatenToNothingReturnsToTheOwnFormAlive)
{
    // The form has its own hit points. Losing 5 of 3 ends the form, and the 2 left over are not
    // taken from the hero's own 20.
    hero.cur_form = kJackal;
    hero.hp = hero.hp_max = 20;
    hero.form_hp = 3;
    hero.form_hp_max = 10;
    hero_lose_hp(5, "矢で", 0);
    EXPECT_EQ(hero.cur_form, kHuman);
    EXPECT_EQ(hero.hp, 20);
    EXPECT_TRUE(messages().empty());

    // The warning of a form comes only with unchanging.
    hero.cur_form = kJackal;
    hero.form_hp = hero.form_hp_max = 100;
    hero_lose_hp(95, "矢で", 0);
    EXPECT_TRUE(messages().empty());
    // At 5 of 100 the form was already below a tenth and stayed silent. The property lets the next
    // loss, down to 4, give the warning.
    hero.props[prop_unchanging].intrinsic = from_outside;
    hero_lose_hp(1, "矢で", 0);
    EXPECT_EQ(messages().size(), 1u);
}

// Run as the dying test process exits: what the death left behind.
void report_death()
{
    // The end takes the windows down and forgets their numbers: the
    // recording port's message window is 1.
    const std::vector<std::string> shown = recording_port.lines_on(1);
    const bool announced = !shown.empty() && shown.back() == "あなたは死にました．．．";
    // The death test matches its pattern against the error stream, so the findings are printed
    // there. The name counts as whole when cutting it at 255 bytes on a character boundary removes
    // nothing, which means that no half character is left at its end.
    std::fprintf(stderr, "announced=%d format=%d killer=%zu bytes, %s\n", announced,
                 current_killer.format, std::strlen(current_killer.name),
                 sjis_cut_length(current_killer.name, 255) == std::strlen(current_killer.name)
                     ? "whole" : "broken");
}

// The killer's 400 bytes must be cut to 254, which is 127 whole characters. Filling 255 bytes
// would leave the first half of the 128th.
TEST_F(Helplessness, DeathKeepsTheKillerInWholeCharacters)
{
    // 200 two-byte characters: far more than the record holds.
    std::string killer;
    for (int i = 0; i < 200; ++i)
        killer += "矢";
    hero.hp = hero.hp_max = 10;
    // The end of the game deletes the level files: they are looked for here.
    scratch_dir levels;
    char* saved_prefix = prefix_dirs[LEVELPREFIX];
    // The prefix gets a heap copy of its own, which is freed below before the old pointer is put
    // back.
    prefix_dirs[LEVELPREFIX] = dup_string(levels.prefix().c_str());
    // The statement runs in a child process, so neither the exit handler nor the dead hero reaches
    // the other tests. Losing all 10 hit points must end the game with exit code 0, and the
    // handler reports during that exit.
    EXPECT_EXIT(
        {
            std::atexit(report_death);
            hero_lose_hp(10, killer.c_str(), 1);
        },
        ::testing::ExitedWithCode(0), "announced=1 format=1 killer=254 bytes, whole");
    std::free(prefix_dirs[LEVELPREFIX]);
    prefix_dirs[LEVELPREFIX] = saved_prefix;
}

// The callbacks are plain functions without arguments, so they count their runs in a global. The
// test resets it before use.
int callback_runs = 0;
int count_callback()
{
    ++callback_runs;
    return 1;
}
// A finishing action that leaves another behind it.
int chain_callback()
{
    ++callback_runs;
    after_action = count_callback;
    return 1;
}

TEST_F(Helplessness, ResumingRunsTheCallbackOnceAndSaysTheWakeUpText)
{
    callback_runs = 0;
    multi_count = -1;
    helpless_reason = "眠りのさなかに";
    after_action = count_callback;
    // With no text given and none stored, the standard line is said. The second call finds no
    // callback left but says the line again, hence one run and two messages.
    resume_after_helpless(nullptr);
    resume_after_helpless(nullptr);
    EXPECT_EQ(callback_runs, 1);
    EXPECT_EQ(multi_count, 0);
    EXPECT_EQ(helpless_reason, nullptr);
    EXPECT_EQ(messages(), (std::vector<std::string>{"また動けるようになった．", "また動けるようになった．"}));

    // The callback is cleared before it runs, so one it sets stays pending.
    after_action = chain_callback;
    // Only chain_callback runs here, raising the count from 1 to 2. The action it sets must wait
    // for a later resume; clearing the pointer after the call would lose it.
    resume_after_helpless("");
    EXPECT_EQ(callback_runs, 2);
    EXPECT_EQ(after_action, count_callback);
    EXPECT_EQ(messages().size(), 2u) << "an empty wake-up text says nothing";
}

TEST_F(Helplessness, WakingFromAFormBurntAliveNamesTheForm)
{
    hero.cur_form = kJackal;
    // The stored text is used when the caller passes null. Since the current form is not the
    // hero's own, a second line names that form, and the stored text is then forgotten.
    wake_up_text = "あなたは生きながら焼かれた．";
    resume_after_helpless(nullptr);
    EXPECT_EQ(messages(), (std::vector<std::string>{"あなたは生きながら焼かれた．",
                                                    std::string("あなたは") + species_table[kJackal].sp_name + "だ．"}));
    EXPECT_EQ(wake_up_text, nullptr);
}

TEST_F(Helplessness, FallingAsleepWithAWakeUpMessageDeafensForTheSleep)
{
    // The word holds permanent bits and a timeout side by side. Ten turns of sleep raise the
    // timeout from 5 to 15 and leave the permanent bit alone.
    hero.props[prop_deaf].intrinsic = from_outside | 5;
    hero_fall_asleep(-10, true);
    EXPECT_EQ(multi_count, -10);
    EXPECT_STREQ(helpless_reason, "眠りのさなかに");
    EXPECT_EQ(hero.props[prop_deaf].intrinsic, from_outside | 15);
    EXPECT_EQ(hero.asleep_since, monster_turn_counter);
    // Falling asleep must leave a callback behind, since resuming relies on it to clear
    // asleep_since.
    ASSERT_NE(after_action, nullptr);
    resume_after_helpless(nullptr);
    EXPECT_EQ(messages(), std::vector<std::string>{"目を覚ました．"});
    EXPECT_EQ(hero.asleep_since, 0);
    // Only the permanent part is compared: waking must not remove a lasting deafness.
    EXPECT_EQ(hero.props[prop_deaf].intrinsic & intrinsic_permanent, from_outside);

    // A longer spell already running keeps its length, and no deafness comes.
    hero.props[prop_deaf].intrinsic = 0;
    multi_count = -20;
    hero_fall_asleep(-5, true);
    EXPECT_EQ(multi_count, -20);
    EXPECT_EQ(hero.props[prop_deaf].intrinsic, 0u);
}

// One neighbour: change alters a monster that would otherwise count as hostile, and dx and dy
// place it relative to the hero.
struct neighbour_case {
    const char* what;
    void (*change)(monst& m);
    int dx, dy;
    bool hostile;
};

TEST_F(Helplessness, HostileNeighbourMustBeAwakeHostileSpottedAndFree)
{
    const neighbour_case cases[] = {
        {"awake, hostile, spotted, free", [](monst&) {}, 1, 0, true},
        {"on a diagonal", [](monst&) {}, -1, 1, true},
        {"two squares away", [](monst&) {}, 2, 0, false},
        {"peaceful", [](monst& m) { m.status2 |= ms2_peaceful; }, 1, 0, false},
        {"peaceful to a hallucinating hero",
         [](monst& m) {
             // A hallucinating hero cannot tell that the monster is peaceful, so it still
             // interrupts.
             m.status2 |= ms2_peaceful;
             hero.props[prop_hallucination].intrinsic = 30;
         },
         1, 0, true},
        {"asleep", [](monst& m) { m.status1 |= ms1_asleep; }, 1, 0, false},
        {"paralysed", [](monst& m) { m.status2 &= ~ms2_can_move; }, 1, 0, false},
        {"disguised as an object", [](monst& m) { m.m_ap_type = disguise_object; }, 1, 0, false},
        {"disguised as furniture", [](monst& m) { m.m_ap_type = disguise_furniture; }, 1, 0, false},
        {"not spotted", [](monst&) { hero.props[prop_monster_detection].intrinsic = 0; }, 1, 0, false},
    };
    for (const auto& c : cases) {
        SetUp();
        // Detection lets the hero spot it without any sight lines.
        hero.props[prop_monster_detection].intrinsic = from_outside;
        monst m{};
        m.data = &species_table[kJackal];
        m.mnum = kJackal;
        m.mon_id = 7;
        m.hit_points = m.max_hit_points = 5;
        m.status2 = ms2_can_move;
        m.x = static_cast<std::int8_t>(hero.x + c.dx);
        m.y = static_cast<std::int8_t>(hero.y + c.dy);
        // The change comes after the defaults and the detection are set, so that a case can take
        // any of them away again.
        c.change(m);
        level.monster_grid[m.x][m.y] = &m;
        level.fmon = &m;
        EXPECT_EQ(hostile_adjacent(), c.hostile) << c.what;
        // The grid and the monster list point at a local variable, so both must let go of it
        // before the iteration ends.
        level.monster_grid[m.x][m.y] = nullptr;
        level.fmon = nullptr;
    }
}

TEST_F(Helplessness, NeighboursOffTheMapAreNeverLookedAt)
{
    // In row 0 three of the eight neighbours lie in row -1, where a lookup without a bounds check
    // would read outside the grid.
    hero.x = 1;
    hero.y = 0;
    hero.props[prop_monster_detection].intrinsic = from_outside;
    EXPECT_FALSE(hostile_adjacent());
}

} // namespace
