// File names: the encoded per-game names, the prefix table and its joins,
// the directory checks, the paths report and the dump-log file name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/dungeon/dungeon.h"
#include "core/end_game/end_game.h"
#include "core/frame/alloc.h"
#include "core/frame/internal_ports.h"
#include "core/frame/message.h"
#include "core/frame/program_state.h"
#include "core/hero/hero_actions.h"
#include "core/options/file_names.h"
#include "core/options/system_options.h"
#include "platform/host_process.h"
#include "tests/support/recording_port.h"
#include "tests/support/scratch_dir.h"

namespace {

// Sets and clears prefix entries for one test, putting the old ones back.
class prefix_guard {
public:
    // The old strings are not copied: their pointers move into saved_, and every entry becomes
    // null and unfixed. Each test therefore starts with no prefix set, whatever ran before it.
    prefix_guard()
    {
        for (int i = 0; i < PREFIX_COUNT; ++i) {
            saved_[i] = prefix_dirs[i];
            fixed_[i] = prefix_fixed[i];
            prefix_dirs[i] = nullptr;
            prefix_fixed[i] = false;
        }
    }
    // Frees whatever string an entry holds now, whether set() or tested code such as
    // set_prefix_from_config put it there. An entry must therefore be null or point to memory that
    // free accepts; a string literal stored straight into prefix_dirs would break this loop.
    ~prefix_guard()
    {
        for (int i = 0; i < PREFIX_COUNT; ++i) {
            std::free(prefix_dirs[i]);
            prefix_dirs[i] = saved_[i];
            prefix_fixed[i] = fixed_[i];
        }
    }
    // Stores its own copy, so the caller's string may be a temporary. There is no range check:
    // prefix must be below PREFIX_COUNT. The text goes in as given, so the caller supplies the
    // final slash that a join needs, as in "/scores/" + "record".
    void set(int prefix, const std::string& dir)
    {
        std::free(prefix_dirs[prefix]);
        prefix_dirs[prefix] = dup_string(dir.c_str());
    }

private:
    // Holds the only pointers to the old strings while the guard lives.
    char* saved_[PREFIX_COUNT];
    bool fixed_[PREFIX_COUNT];
};

class FileNames : public ::testing::Test {
protected:
    // The members are built before SetUp runs, so the prefix table is already cleared when
    // TROUBLEPREFIX is set here.
    void SetUp() override
    {
        install_recording_port(true);
        program_state = {};
        // Internal-error reports go to the panic log.
        prefixes.set(TROUBLEPREFIX, trouble.prefix());
    }
    // player_name is a global array. Left filled, it would give the next test in this process the
    // hero of this one.
    void TearDown() override
    {
        player_name[0] = '\0';
        msg_history_free();
    }
    // A name longer than player_name is cut without notice, so a test that counts characters must
    // use one that fits. The 31-byte names below do.
    static void name_player(const std::string& name)
    {
        std::snprintf(player_name, sizeof player_name, "%s", name.c_str());
    }
    prefix_guard prefixes;
    scratch_dir trouble;
};

// One row: the player name, then the bare lock name, the same name for level 0, and the save name.
struct name_case {
    const char* player;
    const char* lock;
    const char* level_0;
    const char* save;
};

TEST_F(FileNames, PlayerNamesAreEncodedForTheFileSystem)
{
    // The space and the percent sign are written as '%' and two hexadecimal digits, 0x20 and 0x25.
    // Escaping the percent sign as well keeps a name that already contains "%20" apart from one
    // with a real space. Two-byte characters pass through whole, while the lone byte 0xB1 is
    // escaped.
    const name_case cases[] = {
        {"Hero", "Hero", "Hero.0", "Hero.Delvora-saved-game"},
        {"a b%c", "a%20b%25c", "a%20b%25c.0", "a%20b%25c.Delvora-saved-game"},
        // A dot stays in save names but not in lock names: "x.y" and "x.z"
        // must not share x.0.
        {"x.y", "x%2Ey", "x%2Ey.0", "x.y.Delvora-saved-game"},
        {"Hero.5", "Hero%2E5", "Hero%2E5.0", "Hero.5.Delvora-saved-game"},
        {"勇者", "勇者", "勇者.0", "勇者.Delvora-saved-game"},
        // 0x5C as the second byte of a two-byte character stays with it.
        {"表", "表", "表.0", "表.Delvora-saved-game"},
        {"\xB1", "%B1", "%B1.0", "%B1.Delvora-saved-game"},
        {"*", "%2A", "%2A.0", "%2A.Delvora-saved-game"},
        {"0aF_-", "0aF_-", "0aF_-.0", "0aF_-.Delvora-saved-game"},
    };
    for (const name_case& c : cases) {
        name_player(c.player);
        // Has to come before build_level_name, which works on the name already in lock_name. The
        // escaped dot matters there: left bare, the lock name of "Hero.5" would be the same as the
        // level 5 file of "Hero".
        build_lock_name();
        EXPECT_STREQ(lock_name, c.lock) << c.player;
        // Changes lock_name in place, so the bare name had to be compared before this call.
        build_level_name(lock_name, sizeof lock_name, 0);
        EXPECT_STREQ(lock_name, c.level_0) << c.player;
        build_save_name(true);
        EXPECT_STREQ(save_file_name, c.save) << c.player;
    }
}

TEST_F(FileNames, LevelAndBonesTemporaryNamesReplaceTheExtension)
{
    name_player("Hero");
    build_lock_name();
    // Two digits first and one digit after: a digit left over from "Hero.12" would show up in the
    // next name as "Hero.32".
    build_level_name(lock_name, sizeof lock_name, 12);
    EXPECT_STREQ(lock_name, "Hero.12");
    build_level_name(lock_name, sizeof lock_name, 3);
    EXPECT_STREQ(lock_name, "Hero.3");
    // Called between two level names, so the last check also shows that asking for the bones name
    // does not spoil the next level name.
    EXPECT_STREQ(build_bones_temp_name(), "Hero.bn");
    build_level_name(lock_name, sizeof lock_name, 0);
    EXPECT_STREQ(lock_name, "Hero.0");
}

TEST_F(FileNames, AStarIsTheSavePatternOnlyWhenWildcardsAreAllowed)
{
    name_player("*");
    // With false the star stays a pattern that matches the saves of other players. With true it is
    // escaped like any other odd character, so a hero who is really called "*" gets a file name of
    // its own.
    build_save_name(false);
    EXPECT_STREQ(save_file_name, "*.Delvora-saved-game");
    build_save_name(true);
    EXPECT_STREQ(save_file_name, "%2A.Delvora-saved-game");
}

TEST_F(FileNames, LongEscapedNamesStayDistinctAndInsideTheirFields)
{
    // 31 half-width katakana bytes, each escaped: 93 characters.
    const std::string a(31, '\xB1');
    // Differs from the first name in the last byte only, so the two escaped names share their
    // first 92 characters. Simply cutting them short would make them equal.
    const std::string b = std::string(30, '\xB1') + "\xB2";
    std::string locks[2], saves[2];
    const std::string names[2] = {a, b};
    for (int i = 0; i < 2; ++i) {
        name_player(names[i]);
        build_lock_name();
        locks[i] = lock_name;
        build_save_name(true);
        // Copied out now because build_error_save_name changes save_file_name itself.
        saves[i] = save_file_name;
        // The emergency save's ".e" must still fit the stored field.
        build_error_save_name();
        EXPECT_EQ(std::string(save_file_name), saves[i] + ".e");
        EXPECT_LT(std::strlen(save_file_name), sizeof save_file_name);
        // A level extension fits after the whole lock name.
        build_level_name(lock_name, sizeof lock_name, 127);
        EXPECT_EQ(std::string(lock_name), locks[i] + ".127");
    }
    // The lock name is kept whole, 31 times 3 characters. Only the save name is shortened, which
    // the checks below take apart.
    EXPECT_EQ(locks[0].size(), 93u);
    EXPECT_EQ(locks[0].substr(0, 6), "%B1%B1");
    EXPECT_NE(locks[0], locks[1]);
    EXPECT_NE(saves[0], saves[1]);
    // Cut at a whole escape, then '%' and eight hexadecimal digits.
    const std::string suffix = ".Delvora-saved-game";
    // An ASSERT, because the subtractions below are unsigned and would wrap round on a shorter
    // name. The suffix has 19 characters and the tail 9, so the name must have more than 28.
    ASSERT_GT(saves[0].size(), suffix.size() + 9);
    const std::string player = saves[0].substr(0, saves[0].size() - suffix.size());
    const std::string kept = player.substr(0, player.size() - 9);
    // Each escape here is three characters long, so a remainder would mean that the cut fell
    // inside one and left a piece such as "%B".
    EXPECT_EQ(kept.size() % 3, 0u);
    EXPECT_EQ(kept.substr(0, 3), "%B1");
    EXPECT_EQ(player[kept.size()], '%');
    EXPECT_EQ(player.substr(kept.size() + 1).find_first_not_of("0123456789ABCDEF"), std::string::npos);
}

TEST_F(FileNames, BonesNamesNameTheDungeonTheRoleAndTheLevel)
{
    // The fixture does not restore these globals, so the test does it at its end. The checks in
    // between are EXPECTs: an ASSERT that failed would return early and skip the restoring.
    const std::int32_t saved_pools = system_options.bones_pools;
    const std::int64_t saved_start = game_start_time;
    const role_entry saved_role = current_role;
    dungeon_count = 2;
    dungeons[0].bones_id = 'D';
    dungeons[1].bones_id = 'Q';
    // Makes dungeon 1 the quest. Its names carry the role's file code after the dungeon letter,
    // "QVal.2", where the other dungeon has a 0, as in "D0.3".
    named_levels.quest_dnum = 1;
    current_role.file_code = "Val";
    // Level 5 of dungeon 0 becomes a special level with the letter 'O', which takes the place of
    // the level number: "D0.O" and not "D0.5". It is a local variable, so the chain must let go of
    // it before the test returns.
    special_level oracle{nullptr, {0, 5}, "oracle", 'O', 0, 0};
    special_level_chain = &oracle;
    // The start time chooses the pool digit, so it is fixed to make the digits below predictable.
    game_start_time = 1000;

    // The name includes "bon" and the pool digit, if there is one; the id has neither. With 0 or 1
    // pools no digit is written.
    struct bones_case {
        int pools;
        level_id level;
        const char* name;
        const char* id;
    };
    const bones_case cases[] = {
        {0, {0, 3}, "bonD0.3", "D0.3"},
        {1, {0, 3}, "bonD0.3", "D0.3"},
        {3, {0, 3}, "bon1D0.3", "D0.3"},     // 1000 mod 3
        {14, {0, 3}, "bon0D0.3", "D0.3"},    // at most ten pools: 1000 mod 10
        {0, {1, 2}, "bonQVal.2", "QVal.2"},
        {0, {0, 5}, "bonD0.O", "D0.O"},
    };
    for (const bones_case& c : cases) {
        system_options.bones_pools = c.pools;
        // One call gives both results: the file name goes into the buffer and the id is returned.
        // The id stays "D0.3" whichever pool is chosen.
        EXPECT_STREQ(build_bones_name(bones_file_name, c.level), c.id) << c.name;
        EXPECT_STREQ(bones_file_name, c.name);
    }

    // Must be cleared here, since oracle ceases to exist when the test returns and the chain would
    // point at dead memory.
    special_level_chain = nullptr;
    dungeon_count = 0;
    dungeons[0] = dungeons[1] = dungeon{};
    named_levels.quest_dnum = 0;
    current_role = saved_role;
    system_options.bones_pools = saved_pools;
    game_start_time = saved_start;
}

TEST_F(FileNames, ADirectoryStatementKeepsThePartBeforeItsSemicolon)
{
    // Two changes in one value: the text is cut at the semicolon and gets a final slash. "/var/"
    // below already ends in one and gets no second.
    set_prefix_from_config("/games;/old", SAVEPREFIX);
    EXPECT_STREQ(prefix_dirs[SAVEPREFIX], "/games/");
    set_prefix_from_config("/var/", LEVELPREFIX);
    EXPECT_STREQ(prefix_dirs[LEVELPREFIX], "/var/");
    // Nothing stands before the semicolon, so the earlier value is kept and not replaced by an
    // empty one.
    set_prefix_from_config(";/old", SAVEPREFIX);
    EXPECT_STREQ(prefix_dirs[SAVEPREFIX], "/games/");
    // A fixed entry ignores later statements. The guard puts the flag back after the test.
    prefix_fixed[SAVEPREFIX] = true;
    set_prefix_from_config("/elsewhere", SAVEPREFIX);
    EXPECT_STREQ(prefix_dirs[SAVEPREFIX], "/games/");
}

TEST_F(FileNames, JoinsAddThePrefixOrKeepTheBareName)
{
    // A null entry gives the bare name, and so does PREFIX_COUNT, which lies one past the end of
    // the table and must not be used as an index.
    EXPECT_STREQ(fqname("record", SCOREPREFIX, 0), "record");
    EXPECT_STREQ(fqname("record", PREFIX_COUNT, 0), "record");
    prefixes.set(SCOREPREFIX, "/scores/");
    EXPECT_STREQ(fqname("record", SCOREPREFIX, 2), "/scores/record");

    // The prefix is stored with the variable's name in it and comes out of the join expanded, so
    // the variable has to be set when fqname is called. It is removed again to keep it from later
    // tests.
    host_setenv("YD_TEST_GAMES", "/srv/games");
    prefixes.set(BONESPREFIX, "%YD_TEST_GAMES%/bones/");
    EXPECT_STREQ(fqname("bonD0.3", BONESPREFIX, 1), "/srv/games/bones/bonD0.3");
    host_unsetenv("YD_TEST_GAMES");

    // The 8 characters of "/scores/" would make this 518. The join is given up: the bare name
    // comes back and the failure is reported.
    const std::string long_name(510, 'n');
    EXPECT_STREQ(fqname(long_name.c_str(), SCOREPREFIX, 0), long_name.c_str());
    // 7 is no valid buffer number. The call reports that but still returns the joined name, so the
    // caller gets a usable path.
    EXPECT_STREQ(fqname("record", SCOREPREFIX, 7), "/scores/record");
    const std::vector<std::string> shown = recording_port.texts(port_call_kind::putstr);
    bool too_long = false, bad_buffer = false;
    for (const std::string& line : shown) {
        too_long = too_long || line.find("fqname too long: /scores/ + nnn") != std::string::npos;
        bad_buffer = bad_buffer || line.find("Invalid fqn_filename_buffer specified: 7") != std::string::npos;
    }
    EXPECT_TRUE(too_long);
    EXPECT_TRUE(bad_buffer);
}

class DirectoryChecks : public FileNames {
protected:
    // The base SetUp has to run first: it points TROUBLEPREFIX at the trouble folder, and the loop
    // then moves it to games. That is why the tests below find the panic log among the game files.
    void SetUp() override
    {
        FileNames::SetUp();
        for (int prefix : {LEVELPREFIX, SAVEPREFIX, BONESPREFIX, SCOREPREFIX, LOCKPREFIX, TROUBLEPREFIX})
            prefixes.set(prefix, games.prefix());
    }
    scratch_dir games;
};

TEST_F(DirectoryChecks, WritableDirectoriesPassAndAPlayersFileIsNeverTouched)
{
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the check runs. Whatever the check writes to try the directory must not use this
    // name.
    std::ofstream(games.file("validate")) << "a player's notes";
    char result[128];
    EXPECT_TRUE(validate_prefixes(result, sizeof result));
    EXPECT_STREQ(result, "");
    EXPECT_EQ(read_file_bytes(games.file("validate")), "a player's notes");
    // Nothing is left behind.
    int files = 0;
    // Counts everything except the planted file. The panic log would be written here too, so a
    // count of 0 also shows that a passing check logs nothing.
    for (const auto& entry : std::filesystem::directory_iterator(games.file("")))
        files += entry.path().filename() != "validate";
    EXPECT_EQ(files, 0);
}

TEST_F(DirectoryChecks, MissingDirectoriesAreNamedAndLogged)
{
    // Only these two prefixes are broken. The result must list just their names, parted by a
    // comma, while the full path goes to the panic log.
    prefixes.set(SAVEPREFIX, games.file("no-such") + "/");
    prefixes.set(LOCKPREFIX, games.file("nor-this") + "/");
    char result[128];
    EXPECT_FALSE(validate_prefixes(result, sizeof result));
    EXPECT_STREQ(result, "savedir, lockdir");
    const std::string log = read_file_bytes(games.file("paniclog"));
    EXPECT_NE(log.find("Invalid savedir \"" + games.file("no-such") + "/\", (2) "), std::string::npos) << log;
    EXPECT_NE(log.find("Invalid lockdir"), std::string::npos);
}

TEST_F(DirectoryChecks, AMissingScoreFileIsCreatedAndAnExistingOneKept)
{
    check_score_file();
    EXPECT_TRUE(std::filesystem::exists(games.file("record")));
    EXPECT_NE(read_file_bytes(games.file("paniclog")).find("scorefile missing \"" + games.file("record")
                                                            + "\", creating new scorefile."),
              std::string::npos);
    // Replaces the new score file with known bytes. A second call that created the file again
    // would lose them.
    std::ofstream(games.file("record")) << "3.6.6 100 scores\n";
    check_score_file();
    EXPECT_EQ(read_file_bytes(games.file("record")), "3.6.6 100 scores\n");
    EXPECT_TRUE(can_read_file(games.file("record").c_str()));
    EXPECT_FALSE(can_read_file(games.file("nothing").c_str()));
}

TEST_F(FileNames, ThePathsReportShowsEveryPrefixAndTheFilesFound)
{
    prefixes.set(DATAPREFIX, "/opt/delvora/");
    char* saved_dump = system_options.dump_log_file;
    // A null template leads to the "disabled" line in the report, whatever value was set before
    // the test.
    system_options.dump_log_file = nullptr;
    report_paths();
    const std::vector<std::string> lines = recording_port.texts(port_call_kind::raw_print);
    // The fixed indexes below and begin() + 12 need at least twelve lines, so the test stops here
    // if there are fewer.
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(lines[0], "Variable playground locations:");
    EXPECT_EQ(lines[1], "    [vorndir   ]=\"not set\"");
    EXPECT_EQ(lines[2], "    [leveldir  ]=\"not set\"");
    EXPECT_EQ(lines[5], "    [datadir   ]=\"/opt/delvora/\"");
    EXPECT_EQ(lines[11], "Delvora system configuration file (in sysconfdir):");
    // Only datadir has a prefix, so only the data file is shown with a path; the other files
    // appear under their bare names.
    std::vector<std::string> rest(lines.begin() + 12, lines.end());
    EXPECT_EQ(rest, (std::vector<std::string>{
                        "    \"sysconf\"",
                        "The loadable symbols file (in sysconfdir):",
                        "    \"symbols\"",
                        "Basic data files (in datadir) are collected inside:",
                        "    \"/opt/delvora/dvdat366\"",
                        "No end-of-game disclosure file (disabled).",
                        "Your personal configuration file (in configdir):",
                        "    \".ydelvorarc\"",
                        "",
                    }));
    system_options.dump_log_file = saved_dump;
}

// With substitute false, codes such as %n come out as a description in braces and not as their
// value.
struct dump_case {
    const char* name_template;
    bool substitute;
    const char* player;
    const char* expected;
};

TEST_F(FileNames, DumpLogNamesExpandTheirCodes)
{
    // Slashes in the template stay, but those in the player name become underscores, so a name
    // cannot add a directory. In "dump-%x-%n" the code %x ends the expansion at once: neither the
    // second hyphen nor the name follows. An empty player name counts as "unknown", which gives
    // the initial 'u'.
    const dump_case cases[] = {
        {"%n-%v.log", true, "A B", "A_B-3.6.6.log"},
        {"%n-%v.log", false, "A B", "{hero name}-3.6.6.log"},
        {"dump-%x-%n", true, "Hero", "dump-"},
        {"%N%u%%.txt", true, "Hero", "H1%.txt"},
        {"%N.txt", true, "", "u.txt"},
        {"%n.txt", true, "", "unknown.txt"},
        {"%n/%n", true, "a/b\\c", "a_b_c/a_b_c"},
        // The second byte of "表" is 0x5C and stays.
        {"%n.txt", true, "表", "表.txt"},
        {"end%", true, "Hero", "end%"},
        {"%D%T%d%t%N", false, "Hero", "{current date+time}{current time cookie}{game start date+time}"
                                      "{game start cookie}{hero initial}"},
    };
    for (const dump_case& c : cases) {
        name_player(c.player);
        char out[256];
        EXPECT_STREQ(expand_dump_file_name(c.name_template, out, c.substitute), c.expected) << c.name_template;
    }
}

TEST_F(FileNames, DumpLogDatesAreFourteenDigitsAndLongNamesStopBeforeAPiece)
{
    name_player("Hero");
    char out[256];
    // The value depends on the clock, so only its length and its digits can be checked.
    expand_dump_file_name("%D", out, true);
    EXPECT_EQ(std::strlen(out), 14u);
    EXPECT_EQ(std::string(out).find_first_not_of("0123456789"), std::string::npos);

    // 251 + "Hero" would reach 255 characters.
    const std::string long_template = std::string(251, 'x') + "%n";
    EXPECT_EQ(std::string(expand_dump_file_name(long_template.c_str(), out, true)), std::string(251, 'x'));
    // Plain template text is cut at a single character, unlike the value of a code, which goes in
    // whole or not at all. 300 characters therefore fill the buffer to 255 and leave one byte for
    // the terminator.
    const std::string longer(300, 'y');
    EXPECT_EQ(std::strlen(expand_dump_file_name(longer.c_str(), out, true)), 255u);
}

} // namespace
