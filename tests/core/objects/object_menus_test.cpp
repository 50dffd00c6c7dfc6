// Object menus and class filters over a small pile on one square: the filter
// of chosen classes and curse states, the one-line class question read by
// characters (with a seeded run of random ASCII and Shift_JIS answers), the
// object-list menu's picks and refusals, and the category menu.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/hero/attributes.h"
#include "core/hero/roles.h"
#include "core/monsters/monst.h"
#include "core/monsters/monsters.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/object_menus.h"
#include "tests/support/object_fixture.h"

namespace {

constexpr int SPECIES_COCKATRICE = 10;
constexpr int pile_x = 10, pile_y = 5;

class ObjectMenus : public object_fixture {
protected:
    void SetUp() override
    {
        // The chosen classes and the role outlive a test. Adding 0 empties the choice, and it is
        // done at both ends so that no test sees what another one chose. The role is a Valkyrie's
        // because a priest changes objects merely by filtering them.
        object_fixture::SetUp();
        saved_role = current_role;
        current_role = role_table[role_valkyrie];
        menu_class_add(0);
    }
    void TearDown() override
    {
        menu_class_add(0);
        current_role = saved_role;
        object_fixture::TearDown();
    }
    // An object of the kind on the pile, on top of what lies there.
    obj* lay(int kind, long quan = 1, std::uint32_t state = 0)
    {
        obj* o = make(kind, quan);
        o->state |= state | os_keep_apart;
        place_object(o, pile_x, pile_y);
        return o;
    }
    // The grid is indexed by column first and holds the top of the pile; the objects below follow
    // from there.
    static obj* pile_top() { return level.object_grid[pile_x][pile_y]; }
    static int first_of(int object_class) { return class_first_kind[object_class]; }

    role_entry saved_role{};
};

// ---------------------------------------------------------------------------
// The filter

TEST_F(ObjectMenus, TheFilterPassesOnlyWhatMatchesEveryKindOfChoice)
{
    const int scroll = first_of(CLASS_SCROLL), potion = first_of(CLASS_POTION);
    const int armour = first_of(CLASS_ARMOR);
    const std::uint32_t blessed = os_blessed | os_buc_known, known = os_buc_known;
    struct object_case {
        int kind;
        std::uint32_t state;
        bool passes;
    };
    // Choices of the same sort widen the filter, and choices of different sorts narrow it. With
    // scroll, potion and 'B' chosen, a blessed scroll or potion passes, blessed armour fails on
    // its class, and a blessed scroll fails while its state is not known to the hero. An empty
    // choice lets the objects through.
    const struct {
        std::vector<int> codes;
        std::vector<object_case> objects;
    } cases[] = {
        {{CLASS_SCROLL, CLASS_POTION, 'B'},
         {{scroll, blessed, true}, {potion, blessed, true}, {scroll, known, false},
          {scroll, os_blessed, false}, {armour, blessed, false}}},
        {{CLASS_ARMOR, 'u'}, {{armour, os_unpaid, true}, {armour, 0, false}, {scroll, os_unpaid, false}}},
        // The curse state the hero has not learnt is its own category.
        {{'X', 'C'}, {{scroll, 0, true}, {scroll, known | os_cursed, true}, {scroll, known, false}}},
        // Gold: uncursed when goldX is off, never by a class filter without it.
        {{'U'}, {{KIND_GOLD_PIECE, 0, true}}},
        {{'X'}, {{KIND_GOLD_PIECE, 0, false}}},
        {{CLASS_SCROLL, 'U'}, {{KIND_GOLD_PIECE, 0, false}}},
        {{CLASS_COIN, 'X'}, {{KIND_GOLD_PIECE, 0, true}}},
        {{'u'}, {{KIND_GOLD_PIECE, os_unpaid, true}, {KIND_GOLD_PIECE, 0, false}}},
        {{}, {{KIND_GOLD_PIECE, 0, true}, {armour, 0, true}}},
    };
    int row = 0;
    for (const auto& c : cases) {
        // Without this the codes of the previous row would still be chosen.
        menu_class_add(0);
        for (int code : c.codes)
            menu_class_add(code);
        for (const object_case& oc : c.objects) {
            SCOPED_TRACE(testing::Message() << "row " << row << " kind " << oc.kind);
            obj* o = make(oc.kind);
            o->state |= oc.state;
            EXPECT_EQ(category_filter(o), oc.passes);
            discard(o);
        }
        ++row;
    }
}

TEST_F(ObjectMenus, APaidBagHoldingUnpaidGoodsPassesTheUnpaidFilter)
{
    obj* bag = make(KIND_SACK);
    // The sack itself is not unpaid at any point. Only its content changes, so the second answer
    // shows that the filter looks inside.
    add_to_container(bag, make(KIND_DAGGER, 1));
    menu_class_add('u');
    EXPECT_FALSE(category_filter(bag));
    obj_set(bag->cobj, os_unpaid, true);
    EXPECT_TRUE(category_filter(bag));
    discard(bag);
}

TEST_F(ObjectMenus, APriestLearnsTheCurseStateAsTheFilterLooks)
{
    current_role = role_table[role_priest];
    obj* cursed = make(KIND_DAGGER);
    obj_set(cursed, os_cursed, true);
    menu_class_add('X');
    // The filter marks the curse state as known before it compares, so the dagger is no longer of
    // unknown state and fails 'X'. The call therefore changes the object it is asked about.
    EXPECT_FALSE(category_filter(cursed));
    EXPECT_TRUE(obj_has(cursed, os_buc_known));
    discard(cursed);
}

TEST_F(ObjectMenus, TheFilterTakesEachCodeOnce)
{
    // Forty calls with only two different codes would fill the list with repeats if a code were
    // stored again.
    for (int i = 0; i < 40; ++i)
        menu_class_add(i % 2 ? 'B' : int{CLASS_WEAPON});
    EXPECT_TRUE(menu_class_chosen('B'));
    EXPECT_TRUE(menu_class_chosen(CLASS_WEAPON));
    EXPECT_FALSE(menu_class_chosen(0));
    EXPECT_FALSE(menu_class_chosen('U'));
}

// ---------------------------------------------------------------------------
// The class question

// A pile with a dagger ')', a piece of armour '[', a known blessed scroll
// '?' and a potion '!' whose curse state is unknown: the question offers
// "!?[) aA:mBX" for picking up.
class ClassQuestion : public ObjectMenus {
protected:
    void SetUp() override
    {
        ObjectMenus::SetUp();
        lay(KIND_DAGGER);
        lay(first_of(CLASS_ARMOR));
        lay(first_of(CLASS_SCROLL), 1, os_blessed | os_buc_known);
        lay(first_of(CLASS_POTION));
    }
    struct outcome {
        bool result = false;
        std::string classes;
        bool one = false, every = false;
        int menu = 0;
    };
    outcome ask(const char* action = "拾う")
    {
        outcome out;
        char classes[class_list_size];
        // Filling the buffer with a non-zero byte means that the string read from it below ends
        // properly only if the function wrote the terminator.
        std::memset(classes, 0x7F, sizeof classes);
        out.result = ask_object_classes(classes, &out.one, &out.every, action, pile_top(), true,
                                        &out.menu);
        out.classes = classes;
        return out;
    }
};

TEST_F(ClassQuestion, TheQuestionListsTheClassesHereAndTheChoices)
{
    // One answer is queued because the question waits for a line before it returns.
    recording_port.lines = {")"};
    ask();
    ASSERT_EQ(recording_port.prompts.size(), 1u);
    // The class symbols come first, then the general choices. 'B' is offered for the known blessed
    // scroll and 'X' for the objects of unknown state; 'U' and 'C' are absent because no object
    // here is known to be in those states. The verb passed in appears in its polite question form.
    EXPECT_EQ(recording_port.prompts[0], "どの種類のものを拾いますか？[!?[) aA:mBX]");
}

TEST_F(ClassQuestion, AnswersAreReadByCharacters)
{
    // The answer holds symbols, but the result holds class codes, so the expected strings are
    // built from the codes.
    const std::string weapon(1, CLASS_WEAPON), weapon_scroll{CLASS_WEAPON, CLASS_SCROLL};
    // The flag one means that the objects are to be asked about singly, and every that all are
    // taken. 'm' gives menu -2 by itself or with 'a', and -3 when a class or curse state was typed
    // as well. Repeats and spaces add nothing, and an escape drops the whole answer. In Shift_JIS
    // the character ア is 0x83 0x41, and its second byte equals 'A', so a reader going byte by byte
    // would take it as a choice.
    const struct {
        const char* answer;
        bool result;
        std::string classes;
        bool one, every;
        int menu;
        const char* refusal;        // a text the answer must show, or null
    } cases[] = {
        {")", true, weapon, false, false, 0, nullptr},
        {") ?)", true, weapon_scroll, false, false, 0, nullptr},
        {"a", true, "", false, true, 0, nullptr},
        {"A", true, "", true, false, 0, nullptr},
        {"m", false, "", false, false, -2, nullptr},
        {")m", false, weapon, false, false, -3, nullptr},
        {"Bm", false, "", false, false, -3, nullptr},
        {"am", false, "", false, true, -2, nullptr},
        // A curse state alone chooses no class: each object is asked about.
        {"B", true, "", true, false, 0, nullptr},
        {"%", true, "", true, false, 0, "%はここにない．"},
        {"a%", true, "", true, false, 0, "%はここにない．"},
        {"", true, "", true, false, 0, nullptr},
        {"\033)", false, "", false, false, 0, nullptr},
        // "ー" ends in '[', "ノ" in 'm', "ア" in 'A': none of them chooses anything.
        {"ー", true, "", true, false, 0, nullptr},
        {"ノ", true, "", true, false, 0, nullptr},
        {"aア", true, "", false, true, 0, nullptr},
        {"ー)", true, weapon, false, false, 0, nullptr},
        // A lead byte cut off at the end of the line.
        {")\x81", true, weapon, false, false, 0, nullptr},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << row++);
        // A fresh port drops the prompts and texts of the previous row, so a refusal shown there
        // cannot be found again here.
        install_recording_port(true);
        menu_class_add(0);
        recording_port.lines = {c.answer};
        const outcome out = ask();
        EXPECT_EQ(out.result, c.result);
        EXPECT_EQ(out.classes, c.classes);
        EXPECT_EQ(out.one, c.one);
        EXPECT_EQ(out.every, c.every);
        EXPECT_EQ(out.menu, c.menu);
        const std::string shown = shown_text();
        if (c.refusal)
            EXPECT_NE(shown.find(c.refusal), std::string::npos) << shown;
        else
            EXPECT_EQ(shown.find("にない"), std::string::npos) << shown;
    }
}

TEST_F(ClassQuestion, ARefusalNamesWhereTheLetterIsMissing)
{
    // The verb decides the wording: picking up speaks of this place, taking out of a container,
    // and putting down of what the hero holds.
    const struct {
        const char* action;
        const char* text;
    } cases[] = {
        {"拾う", "%はここにない．"},
        {"取り出す", "%はの中にない．"},
        {"置く", "あなたは%は持っていない．"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        install_recording_port(true);
        recording_port.lines = {"%"};
        ask(c.action);
        EXPECT_NE(shown_text().find(c.text), std::string::npos) << shown_text();
    }
}

TEST_F(ClassQuestion, ALookAtThePileAsksAgainAndForgetsTheCutAnswer)
{
    // The ':' cuts the first answer, so ')' after it is not read, and 'B' before it must be undone
    // when the question comes again. Only the '?' of the second answer may remain chosen.
    recording_port.lines = {"B:)", "?"};
    const outcome out = ask();
    EXPECT_TRUE(out.result);
    EXPECT_EQ(out.classes, std::string(1, CLASS_SCROLL));
    EXPECT_EQ(recording_port.prompts.size(), 2u);
    EXPECT_FALSE(menu_class_chosen('B'));
    EXPECT_FALSE(menu_class_chosen(CLASS_WEAPON));
    EXPECT_TRUE(menu_class_chosen(CLASS_SCROLL));
    // The look listed the four objects in a window after an empty line.
    int listing = WIN_NONE;
    // The loop keeps the last menu window that was created, which is the one holding the listing.
    for (const port_call& call : recording_port.calls)
        if (call.kind == port_call_kind::create_dvwindow && call.attr == WIN_MENU)
            listing = call.window;
    ASSERT_NE(listing, WIN_NONE);
    EXPECT_EQ(recording_port.lines_on(listing).size(), 5u);
}

// The answer the fuzzing getlin hands over; past its end the buffer holds
// class symbols, which an answer read too far would take.
std::string fuzz_answer;
// Fills the 256 bytes with ')' and then copies the answer with its terminator over the start. The
// longest answer built below is 24 two-byte characters and one lead byte, 49 bytes, so it fits.
// The next answer becomes an escape, which ends the question if it is asked a second time.
void fuzz_getlin(const char* prompt, char* buf)
{
    recording_port.prompts.push_back(prompt);
    std::memset(buf, ')', 256);
    std::memcpy(buf, fuzz_answer.c_str(), fuzz_answer.size() + 1);
    buf[255] = '\0';
    fuzz_answer = "\033";
}

// The two ranges of first bytes of two-byte Shift_JIS characters. The bytes between them, 0xA1 to
// 0xDF, are half-width katakana and stand alone.
bool lead_byte(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

TEST_F(ClassQuestion, RandomAsciiAndShiftJisAnswersChooseOnlyWhatWasTyped)
{
    // The fixed seed makes a failing case number come up again with the same standard library; the
    // distribution's results may differ in another one.
    std::mt19937 rng(20261227);
    auto pick = [&rng](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    // Trail bytes that look like a choice are tried often.
    const std::string lookalike_trails = "[`_AaBCUXmu";
    const std::string symbols = "!?[)";
    for (int n = 0; n < 3000; ++n) {
        std::string answer;
        const int characters = pick(0, 24);
        for (int i = 0; i < characters; ++i) {
            // The kinds of character are any printable ASCII, a class symbol that is present, a
            // two-byte character, a half-width katakana and a space. Trail bytes leave out 0x7F,
            // which is not a valid one.
            switch (pick(0, 4)) {
            case 0:
                answer += static_cast<char>(pick(0x20, 0x7E));
                break;
            case 1:
                answer += symbols[pick(0, 3)];
                break;
            case 2:
                answer += static_cast<char>(pick(0, 1) ? pick(0x81, 0x9F) : pick(0xE0, 0xFC));
                answer += pick(0, 1) ? lookalike_trails[pick(0, 10)]
                                     : static_cast<char>(pick(0, 1) ? pick(0x40, 0x7E) : pick(0x80, 0xFC));
                break;
            case 3:
                answer += static_cast<char>(pick(0xA1, 0xDF));
                break;
            default:
                answer += ' ';
                break;
            }
        }
        // About one answer in ten ends in a lead byte without a trail byte, which tempts a reader
        // to step over the terminator.
        if (pick(0, 9) == 0)
            answer += static_cast<char>(pick(0x81, 0x9F));
        if (!answer.empty() && answer[0] == '\033')
            answer[0] = ' ';

        // What a reading by characters takes from the answer.
        std::set<char> expected_classes;
        bool refused = false, asked_again = false;
        // A small model of the expected reading. A lead byte takes its successor with it, so 0x83
        // 'A' ')' skips two bytes and then chooses the weapon class. Single bytes from 0x80 up
        // choose nothing and are not refused. Reading stops at ':' or 'i', since the answer is cut
        // there.
        for (std::size_t i = 0; i < answer.size() && !asked_again;) {
            const unsigned char c = static_cast<unsigned char>(answer[i]);
            const std::size_t length = lead_byte(c) && i + 1 < answer.size() ? 2 : 1;
            if (length == 1 && c < 0x80) {
                if (c == ':' || c == 'i')
                    asked_again = true;
                else if (symbols.find(static_cast<char>(c)) != std::string::npos)
                    expected_classes.insert(static_cast<char>(char_to_object_class(c)));
                else if (!std::strchr(" aAmuBUCX", c))
                    refused = true;
            }
            i += length;
        }

        SCOPED_TRACE(testing::Message() << "case " << n);
        install_recording_port(true);
        // Set after the port is installed, so that the installation does not decide which getlin
        // is used.
        live_port.getlin = fuzz_getlin;
        menu_class_add(0);
        fuzz_answer = answer;
        const outcome out = ask();
        // The second question received the escape, so the result is false, and the classes of the
        // cut answer are not compared.
        if (asked_again) {
            EXPECT_FALSE(out.result);
            continue;
        }
        const std::set<char> got(out.classes.begin(), out.classes.end());
        EXPECT_EQ(got, expected_classes);
        // The set has dropped repeats, so equal sizes show that no class was returned twice.
        EXPECT_EQ(got.size(), out.classes.size());
        const bool refusal_shown = shown_text().find("にない．") != std::string::npos;
        EXPECT_EQ(refusal_shown, refused);
        // Stops at the first failing case so that its trace is not buried under later ones.
        if (testing::Test::HasFailure())
            break;
    }
}

// ---------------------------------------------------------------------------
// The object-list menu

// Picks lines by text with a typed count, which the recording port's
// answers never carry.
std::vector<std::pair<std::string, int>> counted_picks;
// Stands in for select_menu. It finds the recorded menu of this window and, for each wanted text,
// takes the first selectable line containing it; headings have id 0 and are passed over. An empty
// text fits any line, so it takes the first selectable one. Without a menu or wanted picks it
// returns -1 and leaves picks null. The array comes from malloc because pick arrays are released
// with free.
int select_with_counts(int window, int /*how*/, menu_pick** picks)
{
    *picks = nullptr;
    const recorded_menu* menu = nullptr;
    for (const recorded_menu& m : recording_port.menus)
        if (m.window == window)
            menu = &m;
    if (!menu || counted_picks.empty())
        return -1;
    *picks = static_cast<menu_pick*>(std::malloc(sizeof(menu_pick) * counted_picks.size()));
    int n = 0;
    // Picks are returned in the order of the wanted texts, not of the menu lines, and a text that
    // matches no line is left out of the count.
    for (const auto& [text, count] : counted_picks)
        for (const recorded_menu_item& item : menu->items)
            if (item.id != 0 && item.text.find(text) != std::string::npos) {
                (*picks)[n++] = menu_pick{menu_id_of_int(item.id), count};
                break;
            }
    return n;
}

TEST_F(ObjectMenus, OneObjectOfferedIsTakenWholeWithoutAMenu)
{
    obj* daggers = lay(KIND_DAGGER, 4);
    lay(KIND_MELON, 2);
    obj* head = pile_top();
    obj_pick* picks = nullptr;
    // The filter leaves only the daggers of the two stacks, so olm_auto_single can take them
    // without asking, and the count is the full stack of 4.
    const int n = object_list_menu("何を拾いますか？", &head, olm_by_square | olm_auto_single, &picks,
                                   PICK_ANY, [](obj* o) { return o->oclass == CLASS_WEAPON; });
    ASSERT_EQ(n, 1);
    EXPECT_EQ(picks[0].item, daggers);
    EXPECT_EQ(picks[0].count, 4);
    EXPECT_TRUE(recording_port.menus.empty());
    std::free(picks);
}

TEST_F(ObjectMenus, PickedCountsBecomeTheStackWhenNoneOrTooManyWereTyped)
{
    obj* daggers = lay(KIND_DAGGER, 4);
    obj* melons = lay(KIND_MELON, 5);
    obj* gold = lay(KIND_GOLD_PIECE, 30);
    live_port.select_menu = select_with_counts;
    // A count of -1 means that none was typed and gives the whole stack. 9 is more than the 4
    // daggers and is also brought down to 4, while 2 is taken as typed.
    const struct {
        int typed;
        long taken;
    } cases[] = {{-1, 4}, {9, 4}, {2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        recording_port.menus.clear();
        counted_picks = {{"短剣", c.typed}, {"金貨", -1}};
        obj* head = pile_top();
        obj_pick* picks = nullptr;
        const int n = object_list_menu("何を拾いますか？", &head, olm_by_square | olm_group_classes,
                                       &picks, PICK_ANY, accept_any_object);
        ASSERT_EQ(n, 2);
        EXPECT_EQ(picks[0].item, daggers);
        EXPECT_EQ(picks[0].count, c.taken);
        EXPECT_EQ(picks[1].item, gold);
        EXPECT_EQ(picks[1].count, 30);
        std::free(picks);
    }
    // Coins come first under their heading, and take '$'.
    ASSERT_FALSE(recording_port.menus.empty());
    const recorded_menu& menu = recording_port.menus.back();
    ASSERT_GE(menu.items.size(), 2u);
    EXPECT_EQ(menu.items[0].id, 0);
    EXPECT_EQ(menu.items[1].letter, '$');
    // The line's id is the address of its object, which is how a pick leads back to the gold.
    EXPECT_EQ(menu.items[1].id, reinterpret_cast<std::intptr_t>(gold));
    (void)melons;
}

TEST_F(ObjectMenus, AnEmptyOrEscapedMenuTellsWhenAsked)
{
    lay(KIND_DAGGER);
    lay(KIND_MELON);
    obj* head = pile_top();
    obj_pick* picks = nullptr;
    auto none = [](obj*) { return false; };
    // The first two calls offer nothing and differ only in olm_tell_empty, which turns the result
    // 0 into -1. The two after them are escaped, and olm_tell_escape turns 0 into -2 in the same
    // way.
    EXPECT_EQ(object_list_menu("", &head, olm_by_square | olm_tell_empty, &picks, PICK_ANY, none), -1);
    EXPECT_EQ(object_list_menu("", &head, olm_by_square, &picks, PICK_ANY, none), 0);
    // One escape is queued for each of the two calls that do show a menu.
    recording_port.menu_answers = {menu_answer{{}, true}, menu_answer{{}, true}};
    EXPECT_EQ(object_list_menu("", &head, olm_by_square | olm_tell_escape, &picks, PICK_ANY, nullptr), -2);
    EXPECT_EQ(object_list_menu("", &head, olm_by_square, &picks, PICK_ANY, nullptr), 0);
    EXPECT_EQ(picks, nullptr);
}

TEST_F(ObjectMenus, WhatTheEngulferWearsIsNeverPickedNorTakenUnasked)
{
    monst engulfer{};
    engulfer.data = &species_table[0];
    hero.ustuck = &engulfer;
    hero.state_bits |= state_engulfed;
    obj* armour = make(first_of(CLASS_ARMOR));
    armour->where = OBJ_MINVENT;
    armour->carrier = &engulfer;
    // The armour is the only object offered, so olm_auto_single would normally take it silently.
    // Being worn by the engulfer, it must go through the menu, and the pick is then turned down
    // with a message, leaving no result.
    armour->wornmask = mask_armor;
    live_port.select_menu = select_with_counts;
    counted_picks = {{"", -1}};
    obj* head = armour;
    obj_pick* picks = nullptr;
    const int n = object_list_menu("何を拾いますか？", &head, olm_auto_single, &picks, PICK_ANY, nullptr);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(picks, nullptr);
    ASSERT_EQ(recording_port.menus.size(), 1u);
    EXPECT_NE(shown_text().find("を拾えない．"), std::string::npos) << shown_text();
    // The engulfer is a local variable, so the hero may not keep pointing at it. The armour is
    // marked free and not worn by hand because it was never put in a real inventory.
    hero.ustuck = nullptr;
    armour->where = OBJ_FREE;
    armour->wornmask = 0;
    discard(armour);
}

TEST_F(ObjectMenus, ABlindHeroStopsBeforeFeelingAPetrifyingCorpse)
{
    lay(KIND_DAGGER);
    obj* corpse = lay(KIND_CORPSE);
    corpse->species = SPECIES_COCKATRICE;
    // Blindness is what makes the hero feel the objects, and olm_feel_petrifier is what asks for
    // the stop at a dangerous corpse.
    hero.props[prop_blinded].intrinsic = 10;
    obj* head = pile_top();
    obj_pick* picks = nullptr;
    const int n = object_list_menu("何を拾いますか？", &head, olm_by_square | olm_feel_petrifier, &picks,
                                   PICK_ANY, not_attached_chain);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(picks, nullptr);
    // Either no menu was opened or the last one was for display only, so the hero had nothing to
    // choose from.
    EXPECT_TRUE(recording_port.menus.empty() || recording_port.menus.back().how == PICK_NONE);
    // The call ends early, and equal counts show that it still destroyed the windows it had
    // created.
    EXPECT_EQ(recording_port.count(port_call_kind::create_dvwindow),
              recording_port.count(port_call_kind::destroy_dvwindow));
}

// ---------------------------------------------------------------------------
// The category menu

TEST_F(ObjectMenus, OneClassInOneCurseStateNeedsNoCategoryMenu)
{
    // Two stacks, but one class and one known curse state, so there is only one category to offer
    // and it is returned directly.
    lay(KIND_DAGGER, 1, os_buc_known);
    lay(KIND_DAGGER, 2, os_buc_known);
    const int flags = qc_all_types | buc_blessed | buc_cursed | buc_uncursed | buc_unknown;
    menu_pick* picks = nullptr;
    ASSERT_EQ(query_category("", pile_top(), flags | qc_by_square, &picks, PICK_ANY), 1);
    // The pick carries the class code, the same value that menu_class_add takes.
    EXPECT_EQ(picks[0].item.a_int, CLASS_WEAPON);
    EXPECT_TRUE(recording_port.menus.empty());
    std::free(picks);
    // The used-up bill always has its entry, so the menu is shown.
    EXPECT_EQ(query_category("", pile_top(), flags | qc_by_square | qc_used_up, &picks, PICK_ANY), 0);
    EXPECT_EQ(recording_port.menus.size(), 1u);
}

TEST_F(ObjectMenus, TheCategoryMenuOffersClassesThenStatesPresent)
{
    // An inventory-like chain by nobj: an unpaid blessed dagger and a potion
    // of unknown curse state.
    obj* dagger = make(KIND_DAGGER);
    dagger->state |= os_unpaid | os_blessed | os_buc_known;
    obj* potion = make(first_of(CLASS_POTION));
    // Linked by hand through nobj. The flags below leave out qc_by_square, so the walk follows
    // this link and not a pile.
    dagger->nobj = potion;
    const int flags = qc_select_all | qc_all_types | qc_unpaid | buc_blessed | buc_cursed
                      | buc_uncursed | buc_unknown;
    // Two lines of the menu read 全て. The pick made by this text must carry category_everything and
    // not a class code.
    recording_port.menu_answers = {menu_answer{{"全て", "未払のもの"}, false}};
    menu_pick* picks = nullptr;
    ASSERT_EQ(query_category("どの種類のものを置きますか？", dagger, flags, &picks, PICK_ANY), 2);
    EXPECT_EQ(picks[0].item.a_int, category_everything);
    EXPECT_EQ(picks[1].item.a_int, 'u');
    std::free(picks);
    ASSERT_EQ(recording_port.menus.size(), 1u);
    std::vector<std::pair<char, std::string>> lines;
    for (const recorded_menu_item& item : recording_port.menus[0].items)
        lines.emplace_back(item.letter, item.text);
    // Classes are lettered in sequence from 'b', while the other entries have fixed letters. The
    // entries with letter 0 are blank separators. No known uncursed or cursed object is in the
    // chain, so 'U' and 'C' do not appear although their flags are set.
    const std::vector<std::pair<char, std::string>> expected = {
        {'A', "全て"}, {0, ""}, {'a', "全て"}, {'b', "武器"}, {'c', "薬"}, {0, ""},
        {'u', "未払のもの"}, {'B', "祝福されているとわかっているもの"},
        {'X', "祝福／呪いがわからないもの"},
    };
    EXPECT_EQ(lines, expected);
    // The link is cut before the discards, so the two objects are released as separate ones.
    dagger->nobj = nullptr;
    discard(dagger);
    discard(potion);
}

} // namespace
