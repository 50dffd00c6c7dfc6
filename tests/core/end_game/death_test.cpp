// Death by a monster and the end of a game up to its decision: the killer
// named from what the hero saw, what he rises as, the death message marked
// for the console port, life saving, the debug-mode question, trickery in
// the panic log, and the hero restored after a death that was undone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/end_game/death.h"
#include "core/end_game/end_game.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/program_state.h"
#include "core/frame/turn_loop.h"
#include "core/hero/attributes.h"
#include "core/hero/helplessness.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/roles.h"
#include "core/monsters/monst.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_numbers.h"
#include "core/options/flags.h"
#include "tests/support/game_folder.h"
#include "tests/support/monster_fixture.h"
#include "tests/support/recording_port.h"
#include "tests/support/scratch_dir.h"

namespace {

// Each message as the port received it, with whether it came marked as the
// death message; the mark is taken off once shown, as the console port does.
std::vector<std::string> shown;
// Runs parallel to shown: the entry at an index tells whether the message at that index was
// marked. Both are filled and cleared together.
std::vector<bool> marked;
// Holds the port's own putstr, which SetUp saves before putting marking_putstr in its place.
void (*recording_putstr)(int, int, const char*) = nullptr;
// Stands in front of the recording port. Texts for the message window are noted with their mark,
// and then each text for any window is passed on unchanged.
void marking_putstr(int window, int attr, const char* text)
{
    if (window == message_window) {
        shown.push_back(text);
        marked.push_back(program_state.death_message_next);
        // Taken off after the mark was read; left on, it would make the following messages look
        // marked too.
        program_state.death_message_next = false;
    }
    recording_putstr(window, attr, text);
}

// A dying child process writes what the death left behind into this file.
std::string report_path;
// Registered with atexit, which passes no arguments, so path and messages are globals. The first
// three lines are the killer's name, the killer's format and what the hero rises as; from the
// fourth on come the messages, with a star before a marked one.
void report_death()
{
    std::ofstream out(report_path, std::ios::binary);
    out << current_killer.name << '\n' << current_killer.format << '\n' << hero.rise_as << '\n';
    for (std::size_t i = 0; i < shown.size(); ++i)
        out << (marked[i] ? "*" : "") << shown[i] << '\n';
}

// A file that cannot be opened gives an empty list, which is why the cases check the size before
// they index into it.
std::vector<std::string> report_lines()
{
    std::vector<std::string> lines;
    std::ifstream in(report_path, std::ios::binary);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Puts a first-level human Valkyrie with 12 hit points into freshly reset globals. Deaths that are
// undone run in the test process, where the globals can be checked directly; deaths that end the
// program go through die and are judged by the report.
class DeathSequence : public ::testing::Test {
protected:
    void SetUp() override
    {
        // game_folder made every folder the scratch one and the recording
        // port live: a real end deletes its level files there.
        folder.name_player("Hero");
        shown.clear();
        marked.clear();
        // The order matters: saved after the replacement, the pointer would lead marking_putstr
        // back into itself without end.
        recording_putstr = live_port.putstr;
        live_port.putstr = marking_putstr;
        report_path = folder.file("report");
        species_table_init();
        // Role, race and body are kept aside because the case overwrites these globals; TearDown
        // puts them back.
        saved_role = current_role;
        saved_race = current_race;
        current_role = role_table[role_valkyrie];
        current_race = race_table[race_human];
        game_flags = game_flags_record{};
        game_context = game_context_record{};
        current_killer = killer_record{};
        hero = hero_record{};
        hero.base_form = hero.cur_form = current_role.male_species;
        hero.exp_level = 1;
        hero.hp = hero.hp_max = 12;
        hero.nutrition = 900;
        // -1 stands for rising as nothing, and the killer table below expects it wherever the
        // killer leaves no such fate.
        hero.rise_as = -1;
        hero.lycanthropy = -1;
        hero.attr_base[attr_con] = hero.attr_max[attr_con] = 16;
        saved_body = hero_monst;
        hero_monst = monst{};
        // The body's species pointer has to match the form number set above.
        hero_monst.data = &species_table[hero.cur_form];
        multi_count = 0;
        turn_counter = 500;
        wake_up_text = nullptr;
    }
    void TearDown() override
    {
        free_test_monsters();
        // The species table is set up anew and the vitals are blanked, since a case may have
        // marked a species as wiped out.
        species_table_init();
        for (species_vitals_entry& v : species_vitals)
            v = {};
        current_role = saved_role;
        current_race = saved_race;
        hero_monst = saved_body;
        hero = hero_record{};
        current_killer = killer_record{};
        game_flags = game_flags_record{};
    }

    // A monster off the map, freed with the fixture.
    monst* monster(const char* name) { return add_test_monster(name, 0, 0); }

    // Runs a death that must be real in a child process; its report is
    // read back.
    template <typename F>
    std::vector<std::string> die(F death)
    {
        // The death runs in a child process that must end with exit code 0; the empty pattern
        // accepts any error output. The report is registered inside the child, so the test process
        // writes none of its own. Changes the child makes to globals are lost here, and only what
        // it wrote to disk comes back.
        EXPECT_EXIT(
            {
                std::atexit(report_death);
                death();
            },
            ::testing::ExitedWithCode(0), "");
        return report_lines();
    }

    // Built before SetUp runs, so the folder and the recording port are ready when the globals are
    // filled.
    game_folder folder;
    role_entry saved_role;
    race_entry saved_race;
    monst saved_body;
};
using DeathSequenceDeathTest = DeathSequence;

// ---------------------------------------------------------------------------
// Killed by a monster.

TEST_F(DeathSequenceDeathTest, TheKillerIsNamedForWhatTheHeroSawAndDecidesWhatHeRisesAs)
{
    // The risen form after death by a mummy depends on the hero's race and not on the mummy that
    // killed him.
    const int human_mummy = race_table[race_human].mummy_species;
    struct killer_case {
        const char* label;
        const char* species_name;
        int how;
        // Changes the monster before it kills: its status, its disguise, its base form or its
        // name. The lambdas capture nothing, so they convert to plain function pointers.
        void (*dress)(monst* m);
        const char* killer;
        int format;
        // A species number, or -1 when the hero stays dead. The last row repeats the wraith with
        // its species wiped out, and then he rises as nothing.
        int rise_as;
    };
    const killer_case cases[] = {
        {"plain", "ジャッカル", end_died, [](monst*) {}, "ジャッカル", 3, -1},
        {"invisible, stoning", "ジャッカル", end_stoned,
         [](monst* m) { m->status1 |= ms1_invisible; }, "透明なジャッカルの攻撃で", 0, -1},
        {"vampire as a bat", "吸血こうもり", end_died,
         [](monst* m) { m->base_form = PM_VAMPIRE; }, "こうもりの姿の吸血鬼", 3, -1},
        {"mimicking another kind", "ジャッカル", end_died,
         [](monst* m) {
             m->m_ap_type = disguise_monster;
             m->disguise = PM_GHOST;
         },
         "幽霊のふりをしているジャッカル", 3, -1},
        {"named ghost", "幽霊", end_died, [](monst* m) { set_mon_given_name(m, "ボブ"); },
         "ボブの幽霊", 3, -1},
        {"unnamed ghost", "幽霊", end_died, [](monst*) {}, "幽霊", 3, -1},
        {"wraith", "レイス", end_died, [](monst*) {}, "レイス", 3, 226},
        {"mummy", "コボルドのミイラ", end_died, [](monst*) {}, "コボルドのミイラ", 3, human_mummy},
        {"vampire", "吸血鬼", end_died, [](monst*) {}, "吸血鬼", 3, PM_VAMPIRE},
        {"wiped-out wraiths", "レイス", end_died,
         [](monst*) { species_vitals[226].vital_flags |= vital_genocided; }, "レイス", 3, -1},
    };
    for (const killer_case& c : cases) {
        SCOPED_TRACE(c.label);
        // Cleared before dress runs, because dress may be what marks the species as wiped out.
        species_vitals[226].vital_flags = 0;
        monst* m = monster(c.species_name);
        c.dress(m);
        const int how = c.how;
        // The lambda copies the pointer and the reason; the child has its own copy of the monster,
        // so the one here stays as it was.
        const std::vector<std::string> report = die([m, how] { killed_by_monster(m, how); });
        // Three fixed lines and at least one message. The fourth line is thus the first message
        // the hero saw, and it must be the marked one.
        ASSERT_GE(report.size(), 4u);
        EXPECT_EQ(report[0], c.killer);
        EXPECT_EQ(report[1], std::to_string(c.format));
        EXPECT_EQ(report[2], std::to_string(c.rise_as));
        EXPECT_EQ(report[3], how == end_stoned ? "*あなたは石になった．．．" : "*あなたは死にました．．．");
    }
}

TEST_F(DeathSequenceDeathTest, AHeroLosingHisLastHitPointsSeesTheMarkedDeathMessage)
{
    // 20 points against the 12 the hero has. Here the death starts from lost hit points, not from
    // a monster, and the killer's text goes through as it was given.
    const std::vector<std::string> report = die([] { hero_lose_hp(20, "矢", 0); });
    ASSERT_GE(report.size(), 4u);
    EXPECT_EQ(report[0], "矢");
    EXPECT_EQ(report[3], "*あなたは死にました．．．");
}

TEST_F(DeathSequenceDeathTest, TheKillerFormatFollowsTheEndReason)
{
    // The table varies whether a killer is named and whether the run is a fuzzer's panic; the
    // format is the only line of the report that is compared.
    struct format_case {
        const char* label;
        int how;
        const char* killer;
        bool fuzzer_in_panic;
        int format;
    };
    const format_case cases[] = {
        {"ascended", end_ascended, "", false, 2},
        {"genocided, unnamed", end_genocided, "", false, 2},
        {"genocided, named", end_genocided, "呪文", false, 0},
        {"starved, unnamed", end_starving, "", false, 1},
        {"burned, named", end_burning, "火の罠", false, 0},
        // A test run that panicked keeps the format it had.
        {"ascended in a fuzzer's panic", end_ascended, "", true, 0},
        {"genocided in a fuzzer's panic", end_genocided, "", true, 0},
        {"starved in a fuzzer's panic", end_starving, "", true, 1},
    };
    for (const format_case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::vector<std::string> report = die([&c] {
            // Only the name is set. The format is still the 0 of the fresh record, which is why
            // the two panic rows that keep the old format expect 0.
            copy_killer_name(current_killer.name, c.killer);
            // Set inside the child, so the flags of the test process stay off for the next row.
            program_state.debug_fuzzer = c.fuzzer_in_panic;
            program_state.panic_depth = c.fuzzer_in_panic ? 1 : 0;
            end_game(c.how);
        });
        ASSERT_GE(report.size(), 2u);
        EXPECT_EQ(report[1], std::to_string(c.format));
    }
}

// ---------------------------------------------------------------------------
// Deaths undone.

TEST_F(DeathSequence, LifeSavingBringsTheHeroBackAtFullHitPoints)
{
    // Two ways into the same rescue. The messages are the expected beginning of what is shown;
    // more may follow.
    struct saving_case {
        const char* label;
        bool blind;
        int how;
        std::vector<std::string> messages;
    };
    const saving_case cases[] = {
        {"seeing", false, end_died,
         {"あなたは死にました．．．", "ちょっとまった．．．", "あなたの魔除けは輝きはじめた！",
          "あなたは気分がよくなった！", "魔除けはこなごなにくだけた！"}},
        {"blind, choking", true, end_choked,
         {"ちょっとまった．．．", "あなたの魔除けは暖かくなりはじめた！", "あなたは吐いた．．．",
          "あなたは気分がよくなった！", "魔除けはこなごなにくだけた！"}},
    };
    for (const saving_case& c : cases) {
        SCOPED_TRACE(c.label);
        shown.clear();
        marked.clear();
        // The row before has spent the amulet, counted a death and lowered the constitution, so
        // these are set again for each row.
        hero.hp = hero.hp_max = 12;
        hero.deaths = 0;
        hero.attr_base[attr_con] = 16;
        hero.props[prop_life_saving].extrinsic = 0x10000;
        hero.props[prop_blinded].intrinsic = c.blind ? 5 : 0;
        // Losing the hit points ends in the death by itself. Choking is reported straight to
        // end_game, so its killer has to be named first.
        if (c.how == end_died) {
            hero_lose_hp(20, "矢", 0);
        } else {
            copy_killer_name(current_killer.name, "パン");
            end_game(c.how);
        }
        // Stops before the range below could reach past the end of the messages.
        ASSERT_GE(shown.size(), c.messages.size());
        EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + c.messages.size()),
                  c.messages);
        // Only the death message itself is marked.
        EXPECT_EQ(marked.front(), c.how == end_died);
        // The choking hero gets no death message, so no line may carry the mark there.
        EXPECT_EQ(std::count(marked.begin(), marked.end(), true), c.how == end_died ? 1 : 0);
        EXPECT_EQ(hero.hp, 12);
        // The death counts even though it was undone, and it costs one point of constitution, from
        // 16 to 15.
        EXPECT_EQ(hero.deaths, 1);
        EXPECT_EQ(hero.attr_base[attr_con], 15);
        // The killer is wiped, or a later death could be put down to this one.
        EXPECT_STREQ(current_killer.name, "");
        EXPECT_EQ(current_killer.format, 0);
        EXPECT_STREQ(wake_up_text, "あなたは生きながらえた．");
        EXPECT_EQ(multi_count, -1);
    }
}

TEST_F(DeathSequenceDeathTest, LifeSavingDoesNotUndoGenocide)
{
    hero.props[prop_life_saving].extrinsic = 0x10000;
    // No killer is named, so the name in the report comes from the end reason. The amulet's
    // property is set, and still the child must exit.
    const std::vector<std::string> report = die([] { end_game(end_genocided); });
    ASSERT_GE(report.size(), 4u);
    EXPECT_EQ(report[0], "虐殺された");
    EXPECT_EQ(report[1], "2");
    // Searched for in the whole report, since other messages may come before it.
    EXPECT_NE(std::find(report.begin(), report.end(), "残念ながら，あなたは虐殺されたままだ．．．"),
              report.end());
}

TEST_F(DeathSequenceDeathTest, InDebugModeThePlayerMayRefuseToDie)
{
    game_flags.debug_mode = true;
    hero.exp_level = 7;
    hero.hp_max = 5;
    // Answers the question whether to die.
    recording_port.keys.push_back('n');
    copy_killer_name(current_killer.name, "矢");
    // Called in the test process without die: reaching the next line is itself the proof that the
    // refused death returns.
    end_game(end_died);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "あなたは死ななかった．");
    EXPECT_EQ(last_message_kind, 6);
    // At least twice the experience level.
    EXPECT_EQ(hero.hp_max, 14);
    EXPECT_EQ(hero.hp, 14);
    EXPECT_EQ(hero.deaths, 1);
    EXPECT_STREQ(current_killer.name, "");

    // Any other answer lets the death stand.
    recording_port.keys.push_back('y');
    // The key was queued before the child started, so the child finds it. Without a real exit the
    // check inside die would fail.
    die([] { end_game(end_died); });
}

TEST_F(DeathSequenceDeathTest, TrickeryGoesToThePanicLog)
{
    game_flags.debug_mode = true;
    copy_killer_name(current_killer.name, "レベルファイルが違う");
    // In debug mode this returns, having shown the remark, written the log and cleared the killer.
    end_game(end_trickery);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "あなたはとても扱いにくいwizardのようだ．");
    EXPECT_STREQ(current_killer.name, "");
    const std::string log = read_file_bytes(folder.file("paniclog"));
    EXPECT_NE(log.find(" trickery レベルファイルが違う\n"), std::string::npos) << log;

    // Outside debug mode the game ends, named by the end reason.
    game_flags.debug_mode = false;
    copy_killer_name(current_killer.name, "セーブファイルが違う");
    const std::vector<std::string> report = die([] { end_game(end_trickery); });
    ASSERT_GE(report.size(), 1u);
    // The end reason takes the killer's place in the report, while the text that was set before
    // goes to the log.
    EXPECT_EQ(report[0], "奇妙な出来事に会った");
    // The child wrote this entry, and it can be read here because the log is a file in the shared
    // folder.
    EXPECT_NE(read_file_bytes(folder.file("paniclog")).find(" trickery セーブファイルが違う\n"),
              std::string::npos);
}

TEST_F(DeathSequence, SurvivingRestoresHitPointsHungerAndTheFormsOwn)
{
    // The maximum becomes the largest of the old one, twice the level and 10. The food goes to 900
    // if the hero was starving or if he choked; otherwise it stays.
    struct survive_case {
        int level, hp_max, nutrition, how;
        int expect_hp_max, expect_nutrition;
    };
    const survive_case cases[] = {
        {1, 5, 900, end_died, 10, 900},      // never below 10
        {7, 5, 900, end_died, 14, 900},      // twice the level
        {7, 30, 900, end_died, 30, 900},     // a higher maximum stays
        {1, 20, 100, end_died, 20, 900},     // starving: fed again
        {1, 20, 2000, end_choked, 20, 900},  // choked: the meal is gone
        {1, 20, 2000, end_died, 20, 2000},
    };
    for (const survive_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << "/" << c.hp_max << "/" << c.nutrition);
        hero.exp_level = c.level;
        hero.hp = 0;
        hero.hp_max = c.hp_max;
        hero.nutrition = c.nutrition;
        // Leftovers of a death, set to values other than the expected ones, so that the checks
        // below show that survive_death itself cleared them.
        hero.rise_as = 226;
        multi_count = 3;
        game_context.time_passed = true;
        survive_death(c.how);
        EXPECT_EQ(hero.hp_max, c.expect_hp_max);
        EXPECT_EQ(hero.hp, c.expect_hp_max);
        EXPECT_EQ(hero.nutrition, c.expect_nutrition);
        EXPECT_EQ(hero.rise_as, -1);
        EXPECT_EQ(multi_count, 0);
        EXPECT_FALSE(game_context.time_passed);
    }

    // A sickness on its last turn is cured without a word; a longer one,
    // whatever source bits lie above its timeout, stays.
    for (const std::uint32_t word : {1u, prop_special | 1u, 2u}) {
        SCOPED_TRACE(word);
        // The low bits hold the timeout and the higher ones the sources. The first two words have
        // one turn left, the second with a source bit on top; the third has two turns.
        hero.props[prop_sick].intrinsic = word;
        hero.sick_kind = sick_illness;
        // The sickness has its own delayed killer, which must go with the cure and stay with the
        // sickness.
        set_delayed_killer(delayed_sickness, 0, "病気");
        shown.clear();
        survive_death(end_died);
        const bool cured = (word & intrinsic_timeout) == 1;
        // A cure clears the whole word, source bit included; an uncured word comes back unchanged.
        EXPECT_EQ(hero.props[prop_sick].intrinsic, cured ? 0u : word);
        EXPECT_EQ(lookup_delayed_killer(delayed_sickness) == nullptr, cured);
        EXPECT_TRUE(shown.empty());
        // The killer of the uncured word is still waiting and would otherwise outlive its turn of
        // the loop.
        free_delayed_killers();
    }
    hero.props[prop_sick].intrinsic = 0;
    hero.sick_kind = 0;

    // A polymorphed hero gets his form's hit points back too.
    hero.cur_form = PM_VAMPIRE;
    // The form now differs from the base form, which makes the hero polymorphed; the species
    // pointer follows the number.
    hero_monst.data = &species_table[PM_VAMPIRE];
    hero.form_hp = 0;
    hero.form_hp_max = 33;
    survive_death(end_died);
    // The form's own points are filled to the form's own maximum, apart from the hero's.
    EXPECT_EQ(hero.form_hp, 33);
}

} // namespace
