// The character choice rules: what the name parsers read, what the filter
// leaves open, the name suffixes, the settling of a choice with its quest
// cast and gods, and the texts of the selection dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/role_choice_fixture.h"

namespace {

using RoleChoice = role_choice_test;

// One text with the answer expected from each of the four parsers: a table row, -1 for no match or
// -2 for random.
struct parse_case {
    const char* text;
    int role, race, gender, align;
};

TEST_F(RoleChoice, EachParserReadsNamesCodesAndTheRandomWords)
{
    // Each parser looks only in its own table, so one text can give different answers. "ran"
    // starts a role name and gives that row, while the other three find no name of theirs and take
    // it as the start of "random", which gives -2.
    const parse_case cases[] = {
        {"arc", arc, -1, -1, -1},
        {"Arc", arc, -1, -1, -1},
        {"考古", arc, -1, -1, -1},
        {"Archeologist", arc, -1, -1, -1},
        {"Cavewoman", cav, -1, -1, -1},
        {"尼僧", pri, -1, -1, -1},
        // A lone r is random for every facet, before the Rogue or the Ranger
        // could claim it; longer starts of "random" go to the tables first.
        {"r", -2, -2, -2, -2},
        {"R", -2, -2, -2, -2},
        {"ra", ran, -2, -2, -2},
        {"ran", ran, -2, -2, -2},
        {"rand", -2, -2, -2, -2},
        {"ro", rog, -1, -1, -1},
        {"random", -2, -2, -2, -2},
        {"ランダム", -2, -2, -2, -2},
        {"*", -2, -2, -2, -2},
        {"@", -2, -2, -2, -2},
        {"hum", -1, human, -1, -1},
        {"ドワ", -1, dwarf, -1, -1},
        {"fem", -1, -1, female, -1},
        {"男性", -1, -1, male, -1},
        {"neu", -1, -1, -1, neutral},
        {"混沌", -1, -1, -1, chaotic},
        // Codes match whole; names only as a start.
        {"Valkyries", -1, -1, -1, -1},
        {"neuter", -1, -1, -1, -1},
        {"unaligned", -1, -1, -1, -1},
        {"", -1, -1, -1, -1},
        {"xyz", -1, -1, -1, -1},
    };
    for (const parse_case& c : cases) {
        EXPECT_EQ(parse_role_name(c.text), c.role) << c.text;
        EXPECT_EQ(parse_race_name(c.text), c.race) << c.text;
        EXPECT_EQ(parse_gender_name(c.text), c.gender) << c.text;
        EXPECT_EQ(parse_align_name(c.text), c.align) << c.text;
    }
    // A null text is answered like an unknown one, without being read.
    EXPECT_EQ(parse_role_name(nullptr), -1);
}

TEST_F(RoleChoice, AFilteredAlignmentLeavesTheOthersOpen)
{
    // A text that no parser knows is refused and must not switch the filter on.
    EXPECT_FALSE(set_role_filter("nothing"));
    EXPECT_FALSE(choice_filter_active());
    ASSERT_TRUE(set_role_filter("lawful"));
    EXPECT_TRUE(choice_filter_active());

    // With lawful filtered out, an Archeologist still has neutral, so an open alignment passes. A
    // Knight has lawful only, so nothing is left for him.
    EXPECT_TRUE(align_allowed(arc, -1, -1, -1));
    EXPECT_FALSE(align_allowed(kni, -1, -1, -1));
    EXPECT_FALSE(align_allowed(arc, -1, -1, lawful));
    EXPECT_TRUE(align_allowed(arc, -1, -1, neutral));
    // A dwarf is lawful only: an Archeologist may still be one, but not with
    // an open alignment the filter leaves.
    EXPECT_FALSE(align_allowed(arc, dwarf, -1, -1));

    // The random role asks the alignment test, not the race test twice: the
    // roles that are lawful only never come up.
    for (int i = 0; i < 300; ++i) {
        // The draw is repeated 300 times because a single one could miss a forbidden role by luck.
        // With every facet open, a role counts only if some alignment is left for it.
        const int role = pick_random_role(-1, -1, -1, pick_loose);
        ASSERT_TRUE(role_index_valid(role));
        ASSERT_NE(role, kni);
        ASSERT_NE(role, sam);
    }
    reset_choice_filter();
    EXPECT_FALSE(choice_filter_active());
}

TEST_F(RoleChoice, FilteredRolesRacesAndGendersAreNotAllowed)
{
    // Filters add up: each call excludes one more row and keeps those set before, so after the
    // third call Wizard, elf and female are all shut out.
    ASSERT_TRUE(set_role_filter("Wizard"));
    ASSERT_TRUE(set_role_filter("elf"));
    ASSERT_TRUE(set_role_filter("female"));
    EXPECT_FALSE(role_allowed(wiz, -1, -1, -1));
    // An open role is not measured against the filter; only a role that is actually chosen can be
    // refused by it.
    EXPECT_TRUE(role_allowed(-1, -1, -1, -1));
    EXPECT_FALSE(race_allowed(pri, elf, -1, -1));
    EXPECT_TRUE(race_allowed(pri, -1, -1, -1));
    // A Valkyrie must be female: no gender is left for her.
    EXPECT_FALSE(gender_allowed(val, -1, -1, -1));
    // A Knight may be of either sex, so male remains when female is filtered out.
    EXPECT_TRUE(gender_allowed(kni, -1, -1, -1));
    // The valid tests ignore the filter.
    EXPECT_TRUE(gender_valid_for(val, human, female));
    // This refusal comes from the role itself, which admits no male, and not from the filter.
    EXPECT_FALSE(gender_valid_for(val, human, male));
}

TEST_F(RoleChoice, RandomChoicesAreResolvedAndForcedOnesFilledIn)
{
    // The arguments run role, race, gender, alignment. Here the gender is to be drawn (-2), while
    // race and alignment are open (-1) and get filled in only because a samurai has a single
    // possibility for each.
    choose(sam, -1, -2, -1);
    resolve_random_choices();
    // Only humans and lawful ones can be samurai; either sex.
    EXPECT_EQ(game_flags.initial_race, human);
    EXPECT_EQ(game_flags.initial_alignment, lawful);
    EXPECT_TRUE(gender_valid_for(sam, human, game_flags.initial_gender));

    choose(arc, -1, -1, -1);
    resolve_random_choices();
    // An open facet with several possible rows stays at -1, to be asked for later; only -2 calls
    // for a draw.
    EXPECT_EQ(game_flags.initial_race, -1);      // three races would do
    EXPECT_EQ(game_flags.initial_gender, -1);

    choose(-1, -1, -1, -1);
    resolve_random_choices();
    EXPECT_EQ(game_flags.initial_role, -1);
}

// A name as typed, the name that must remain, the four choices read from its suffixes and how
// often the player is asked for a name.
struct suffix_case {
    const char* name;
    const char* kept;
    int role, race, gender, align;
    int asked;
};

TEST_F(RoleChoice, NameSuffixesSetTheChoicesAndLeaveTheName)
{
    // The text is cut at the first '-', and each later part is offered to the parsers. In
    // "hero-xyz--wiz" the unknown part and the empty one are passed over, and "wiz" still sets the
    // role. A comma does not cut: "a,b-dwa" keeps "a b" and sets the dwarf.
    const suffix_case cases[] = {
        {"hero-val-hum-fem-law", "hero", val, human, female, lawful, 0},
        {"hero-xyz--wiz", "hero", wiz, -1, -1, -1, 0},
        {"a,b-dwa", "a b", -1, dwarf, -1, -1, 0},
        {"hero-r", "hero", -2, -1, -1, -1, 0},
        // Nothing left of the name: it is asked for again.
        {"-val", "asked", val, -1, -1, -1, 1},
        {"", "asked", -1, -1, -1, -1, 1},
    };
    for (const suffix_case& c : cases) {
        // A fresh record puts the choices back to open; otherwise a row that sets no role would
        // show the role of the row before.
        game_flags = game_flags_record{};
        ask_count = 0;
        std::strcpy(player_name, c.name);
        split_name_suffixes();
        EXPECT_STREQ(player_name, c.kept) << c.name;
        EXPECT_EQ(game_flags.initial_role, c.role) << c.name;
        EXPECT_EQ(game_flags.initial_race, c.race) << c.name;
        EXPECT_EQ(game_flags.initial_gender, c.gender) << c.name;
        EXPECT_EQ(game_flags.initial_alignment, c.align) << c.name;
        EXPECT_EQ(ask_count, c.asked) << c.name;
    }
}

TEST_F(RoleChoice, APortThatGivesNoNameIsNotAskedForEver)
{
    // The answer is empty as well. One question is put and the empty name is then accepted, so a
    // port that cannot supply a name does not hold the game in a loop.
    asked_name = "";
    player_name[0] = '\0';
    split_name_suffixes();
    EXPECT_EQ(ask_count, 1);
    EXPECT_STREQ(player_name, "");
}

TEST_F(RoleChoice, AGenericUserNameIsAskedForAgain)
{
    // The option is a list of words parted by blanks. A name must equal a whole word, in either
    // case: "PLAYER" matches, but "play" is only the start of one word and "ames" only the end of
    // another.
    char generic[] = "games player";
    system_options.generic_users = generic;
    const struct {
        const char* name;
        bool asked;
    } cases[] = {{"player", true}, {"PLAYER", true}, {"games", true}, {"play", false}, {"ames", false},
                 {"hero", false}};
    for (const auto& c : cases) {
        ask_count = 0;
        std::strcpy(player_name, c.name);
        split_name_suffixes();
        // The count stops at one because the name given in answer is not on the list itself.
        EXPECT_EQ(ask_count == 1, c.asked) << c.name;
    }
    // A lone star stands for every name. The player is still called "hero" from the last row,
    // which the word list let pass, so the question now comes from the star.
    char everyone[] = "*";
    system_options.generic_users = everyone;
    ask_count = 0;
    split_name_suffixes();
    EXPECT_EQ(ask_count, 1);
}

TEST_F(RoleChoice, ANewGameGivesTheSexTheRoleNeedsARestoredOneKeepsIt)
{
    // The sex asked for does not fit the role, so it is corrected both in the running flag and in
    // the stored choice.
    choose(val, human, male, lawful);
    init_chosen_role();
    EXPECT_TRUE(game_flags.female);
    EXPECT_EQ(game_flags.initial_gender, female);
    EXPECT_EQ(current_role.male_species, 340);
    EXPECT_STREQ(role_text, "ワルキューレ");

    // The pantheon is not put back to -1 before the second call, as it is where other tests start
    // a choice over. The call then leaves the stored sex alone, although the role admits only
    // women.
    game_flags.female = false;   // as a restored game stored it
    init_chosen_role();
    EXPECT_FALSE(game_flags.female);
}

TEST_F(RoleChoice, InvalidChoicesAreReplacedByOnesThatFit)
{
    // With the role open, the role text is read as a name: "wiz" gives the Wizard. Afterwards the
    // same buffer holds the full title, so it serves as both input and output.
    std::strcpy(role_text, "wiz");
    choose(-1, -1, -1, -1);
    init_chosen_role();
    EXPECT_EQ(game_flags.initial_role, wiz);
    EXPECT_STREQ(role_text, "魔法使い");

    // Three choices are wrong at once: a race and an alignment the samurai cannot have, and a
    // gender outside the table. Race and alignment have one valid row each and can be checked
    // exactly; the gender may come out as either, so only its validity is checked.
    choose(sam, elf, 7, chaotic);
    game_flags.pantheon = -1;
    init_chosen_role();
    EXPECT_EQ(game_flags.initial_race, human);
    EXPECT_EQ(game_flags.initial_alignment, lawful);
    EXPECT_TRUE(gender_valid_for(sam, human, game_flags.initial_gender));
    EXPECT_STREQ(current_race.english, "human");
}

TEST_F(RoleChoice, APriestTakesTheGodsOfAnotherRole)
{
    for (int seed = 1; seed <= 20; ++seed) {
        // A different seed each time varies the role drawn for the gods, yet any failure can be
        // repeated.
        seed_rng_stream_with(static_cast<std::uint32_t>(seed), rn2);
        choose(pri, human, male, neutral);
        // The pantheon is set back to -1 each time; a valid one left from the previous seed would
        // not be drawn again.
        game_flags.pantheon = -1;
        init_chosen_role();
        const int pantheon = game_flags.pantheon;
        ASSERT_TRUE(role_index_valid(pantheon));
        ASSERT_NE(pantheon, pri);
        // All three gods must come from the one drawn role, not from a mixture of rows.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(current_role.gods[i], role_table[pantheon].gods[i]);
    }
    // A stored pantheon outside the table is chosen again.
    game_flags.pantheon = 99;
    init_chosen_role();
    EXPECT_TRUE(role_index_valid(game_flags.pantheon));
    EXPECT_NE(game_flags.pantheon, pri);
}

TEST_F(RoleChoice, TheQuestWordSaysWhetherTheHerosGodIsAGoddess)
{
    const struct {
        int role, race, align;
        bool goddess;
    } cases[] = {
        {cav, human, neutral, true},    // _イシュタル
        {val, human, lawful, false},
        {sam, human, lawful, true},     // _天照大神
        {kni, human, lawful, false},
    };
    for (const auto& c : cases) {
        // Both bits of the field are set beforehand, so the test also shows that the old value is
        // cleared and not merely added to. A goddess must leave 1 in the field and a god 0, with
        // the upper bit gone in both cases.
        quest_status.bits = 0x3u << quest_god_gender_shift;
        choose(c.role, c.race, female, c.align);
        game_flags.pantheon = -1;
        init_chosen_role();
        EXPECT_EQ((quest_status.bits >> 24) & 1u, c.goddess ? 1u : 0u) << c.role;
        EXPECT_EQ((quest_status.bits >> 25) & 1u, 0u) << c.role;
    }
}

TEST_F(RoleChoice, TheQuestCastIsMadePeacefulAndHostileWithItsSexes)
{
    // The sexes are fixed in the species flags so that no chance enters the result. The nemesis
    // also starts with the peaceful bits set, which shows that they are taken away and not just
    // never given.
    species_table[342].sp_flags2 = 0x20000;              // the leader: always female
    species_table[355].sp_flags2 = 0x40000 | 0x200000;   // the nemesis: neuter, peaceful before
    species_table[355].sp_flags3 = 0x80;
    choose(arc, human, male, lawful);
    init_chosen_role();

    const species& leader = species_table[342];
    EXPECT_EQ(leader.sp_sound, 31);
    EXPECT_NE(leader.sp_flags2 & 0x200000u, 0u);
    EXPECT_NE(leader.sp_flags3 & 0x80u, 0u);
    // The leader and the guardian take on the hero's alignment, which is 3 for a lawful one.
    EXPECT_EQ(leader.sp_align, 3);
    const species& guardian = species_table[367];
    EXPECT_NE(guardian.sp_flags2 & 0x200000u, 0u);
    EXPECT_EQ(guardian.sp_align, 3);
    const species& nemesis = species_table[355];
    EXPECT_EQ(nemesis.sp_sound, 32);
    EXPECT_EQ(nemesis.sp_flags2 & 0x200000u, 0u);
    // The mask is compared as a whole, because a test for nonzero would pass with only one of its
    // three bits set.
    EXPECT_EQ(nemesis.sp_flags2 & 0x3100000u, 0x3100000u);
    // Under the mask 0xd0 the result 0x50 says two things: 0x80, set above, is gone, and both 0x40
    // and 0x10 are present.
    EXPECT_EQ(nemesis.sp_flags3 & 0xd0u, 0x50u);
    // Each sex has a two-bit field in the quest word: the female leader gives 1 and the neuter
    // nemesis 2.
    EXPECT_EQ((quest_status.bits >> quest_leader_gender_shift) & 3u, 1u);
    EXPECT_EQ((quest_status.bits >> quest_nemesis_gender_shift) & 3u, 2u);
}

// The size of the buffer offered, the choices made so far and the question expected for them.
struct prompt_case {
    int size;
    int role, race, gender, align;
    const char* prompt;
};

TEST_F(RoleChoice, TheRandomPickQuestionNamesWhatIsStillOpen)
{
    // The size decides the wording: at 127 bytes the fixed question comes back whatever is chosen,
    // and from 128 the open facets are named. A chosen facet moves from the list into the
    // description. For a chaotic elven priest only the sex is left to ask about, and while it is
    // open both forms of the title are shown.
    const prompt_case cases[] = {
        {127, -1, -1, -1, -1, "適当にキャラクターを選んでよいですか？[ynaq] "},
        {40, kni, -1, -1, -1, "適当にキャラクターを選んでよいですか？[ynaq] "},
        {128, -1, -1, -1, -1, "キャラクターの種族，職業，性別，属性を適当に選んでよろしいですか？[ynq] "},
        {200, kni, -1, -1, -1, "騎士の種族，性別，属性を適当に選んでよろしいですか？[ynq] "},
        {200, val, human, -1, -1, "人間のワルキューレの属性を適当に選んでよろしいですか？[ynq] "},
        {200, pri, elf, -1, chaotic, "混沌のエルフの僧侶/尼僧の性別を適当に選んでよろしいですか？[ynq] "},
    };
    for (const prompt_case& c : cases) {
        // The buffer has exactly the size passed on, so it gives no spare room to hide a write
        // past the limit.
        std::vector<char> buffer(static_cast<std::size_t>(c.size));
        EXPECT_STREQ(build_random_pick_prompt(buffer.data(), c.size, c.role, c.race, c.gender, c.align), c.prompt)
            << c.size << " " << c.role;
    }
}

TEST_F(RoleChoice, ADescriptionThatDoesNotFitIsTheFixedWord)
{
    char small[8];
    // The fixed word is itself longer than eight bytes, so it cannot be in the small buffer.
    // Callers must use the returned pointer, not the buffer they passed.
    EXPECT_STREQ(build_char_description(small, sizeof small, kni, human, male, lawful), "キャラクターの");
    char enough[64];
    EXPECT_STREQ(build_char_description(enough, sizeof enough, kni, human, male, lawful), "秩序の男性人間の騎士");
    // With all four facets chosen, nothing is marked as open.
    EXPECT_EQ(open_choice_marks.count, 0);
    // The description also records what is still to be picked. The role is marked, but the
    // alignment is not, since the race leaves only one.
    EXPECT_STREQ(build_char_description(enough, sizeof enough, -1, dwarf, female, -1), "女性ドワーフ");
    EXPECT_TRUE(open_choice_marks.role);
    EXPECT_FALSE(open_choice_marks.alignment);   // a dwarf is lawful only
}

// The choices and an optional filter, then the menu line expected for one item: its text, its id
// and its letter.
struct extra_case {
    const char* what;
    int role, race, gender, align;
    const char* filter;
    int item;
    const char* text;
    std::intptr_t id;
    char letter;
};

TEST_F(RoleChoice, MenuExtrasNameTheirItemOrWhatForcesIt)
{
    // An entry that can be picked has a negative id and a letter; a line that only explains a
    // forced facet has 0 for both. In the two filter rows the role allows more than one value and
    // the filter leaves one: without humans a Valkyrie can only be a dwarf. That line names the
    // facet, not the value that is left.
    const extra_case cases[] = {
        {"nothing chosen", -1, -1, -1, -1, nullptr, choice_item_race, "種族を先に選ぶ", -5, '/'},
        {"the name", -1, -1, -1, -1, nullptr, choice_item_name, "他の名前を先に選ぶ", -3, '='},
        {"a role chosen", arc, -1, -1, -1, nullptr, choice_item_role, "他の職業を先に選ぶ", -4, '?'},
        {"samurai", sam, -1, -1, -1, nullptr, choice_item_race, "    この職業では人間のみ", 0, 0},
        {"valkyrie", val, -1, -1, -1, nullptr, choice_item_gender, "    この職業では女性のみ", 0, 0},
        {"knight", kni, -1, -1, -1, nullptr, choice_item_align, "    この職業では秩序のみ", 0, 0},
        {"dwarf", -1, dwarf, -1, -1, nullptr, choice_item_align, "    この種族では秩序のみ", 0, 0},
        {"filter leaves a dwarf", val, dwarf, -1, -1, "human", choice_item_race, "    この絞り込みでは種族のみ", 0,
         0},
        {"filter leaves neutral", bar, -1, -1, neutral, "chaotic", choice_item_align,
         "    この絞り込みでは属性のみ", 0, 0},
        {"filter reset", -1, -1, -1, -1, nullptr, choice_item_filter, "職業/種族などの絞り込みを解除する", -8, '~'},
        {"random", -1, -1, -1, -1, nullptr, choice_item_random, "ランダム", -2, '*'},
        {"quit", -1, -1, -1, -1, nullptr, choice_item_quit, "抜ける", -1, 'q'},
    };
    for (const extra_case& c : cases) {
        // Filters add up, so one from an earlier row would change which facets count as forced.
        reset_choice_filter();
        if (c.filter)
            set_role_filter(c.filter);
        choose(c.role, c.race, c.gender, c.align);
        // Each row opens its own menu, so the last one recorded holds only the line added here.
        live_port.start_menu(9);
        role_menu_extra(c.item, 9, false);
        const recorded_menu& menu = recording_port.menus.back();
        // The count is asserted first because the checks below read the first item.
        ASSERT_EQ(menu.items.size(), 1u) << c.what;
        EXPECT_EQ(menu.items[0].text, c.text) << c.what;
        EXPECT_EQ(menu.items[0].id, c.id) << c.what;
        EXPECT_EQ(menu.items[0].letter, c.letter) << c.what;
    }
}

TEST_F(RoleChoice, ABadMenuExtraIsReportedAndAddsNothing)
{
    live_port.start_menu(9);
    // The first 9 is an item number with no meaning, the second is the window. The call must
    // report the number and leave the menu empty without failing.
    role_menu_extra(9, 9, false);
    EXPECT_TRUE(recording_port.menus.back().items.empty());
    const std::vector<std::string> raw = recording_port.texts(port_call_kind::raw_print);
    EXPECT_NE(std::find(raw.begin(), raw.end(), "role_menu_extra: bad arg (9)"), raw.end());
}

TEST_F(RoleChoice, TheSummaryShowsWhatTheChoicesForce)
{
    // The item being chosen is shown as such even where only one value fits, as with the samurai's
    // race; his alignment, also open, already shows lawful. Item -1 marks nothing as being chosen.
    // A facet set to -2 reads as random, and the priest's title follows the sex, with both forms
    // while that is open.
    const struct {
        int item;
        int role, race, gender, align;
        std::vector<std::string> lines;
    } cases[] = {
        {choice_item_race, sam, -1, -1, -1,
         {"       名前: hero", "       職業: 侍", "       種族:  現在選択中", "       性別:  未選択",
          "       属性: 秩序"}},
        {-1, pri, elf, female, -1,
         {"       名前: hero", "       職業: 尼僧", "       種族: エルフ", "       性別: 女性",
          "       属性: 混沌"}},
        {choice_item_name, pri, orc, -1, -2,
         {"       名前:  現在選択中", "       職業: 僧侶/尼僧", "       種族:  ランダム",
          "       性別:  未選択", "       属性:  ランダム"}},
    };
    for (const auto& c : cases) {
        // The lines are gathered from all recorded calls, so those of the previous row have to go
        // first.
        recording_port.calls.clear();
        choose(c.role, c.race, c.gender, c.align);
        show_choice_summary(c.item, 5);
        EXPECT_EQ(recording_port.lines_on(5), c.lines) << c.role;
    }
}

TEST_F(RoleChoice, GreetingAndFarewellFollowTheRole)
{
    const struct {
        int role;
        const char* greeting;
        const char* farewell;
    } cases[] = {
        {kni, "よくぞ参ったheroよ", "さらば敬虔なる"},
        {sam, "よくぞ参られたheroよ", "さらば武士道を志す"},
        {tou, "アローハhero", "アローハ"},
        {val, "魂の守護者heroよ", "さらば魂の守護者"},
        {wiz, "ようこそhero", "さようなら"},
    };
    for (const auto& c : cases) {
        // The row is copied straight into the current role, since the two texts need none of the
        // other work of settling a choice.
        current_role = role_table[c.role];
        // With a null argument the greeting is built around the player's own name, "hero" here;
        // the farewell leaves the name to its caller.
        EXPECT_STREQ(role_greeting(nullptr), c.greeting);
        EXPECT_STREQ(role_farewell(), c.farewell);
    }
}

} // namespace
