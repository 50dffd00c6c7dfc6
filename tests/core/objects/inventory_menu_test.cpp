// The inventory display: the inventory line in its plain and cost forms, the
// class headings, the sort orders every object menu relies on, and the
// inventory menu with its one-line form, its letter filter, the permanent
// inventory's second window and the debug identify menu.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/frame/port.h"
#include "core/objects/inventory_menu.h"
#include "core/objects/object_descriptions.h"
#include "core/objects/object_lists.h"
#include "core/options/flags.h"
#include "tests/support/object_fixture.h"

namespace {

constexpr int kArrow = 1, kDart = 7, kDagger = 17, kLongSword = 37, kLance = 46, kBow = 65;
constexpr int kHelmet = 78, kRingMail = 111, kCloak = 124, kSmallShield = 129;
constexpr int kApple = 252, kFoodRation = 268;
// A species number, not an object kind: it goes into a corpse's species field.
constexpr int kCockatrice = 10;

class InventoryMenu : public object_fixture {
protected:
    void SetUp() override
    {
        object_fixture::SetUp();
        // carry appends by walking from this head, so the list has to start out empty.
        invent = nullptr;
        // A value left here would turn show_inventory into the debug identify menu.
        identify_override = 0;
    }
    // The base fixture is torn down last, because closing the window and freeing the objects still
    // need what it set up.
    void TearDown() override
    {
        close_inv_menu_window();
        while (invent) {
            obj* o = invent;
            extract_nobj(o, &invent);
            // carry set the place by hand, so it is put back by hand before the object is freed.
            o->where = OBJ_FREE;
            dealloc_obj(o);
        }
        // These were never linked into the inventory, so they need no unlinking.
        for (obj* o : loose)
            dealloc_obj(o);
        identify_override = 0;
        object_fixture::TearDown();
    }

    // Adds an object to the end of the inventory under the letter.
    obj* carry(int kind, char letter, long quan = 1)
    {
        obj* o = make(kind, quan);
        o->letter = letter;
        o->where = OBJ_INVENT;
        // The object is linked directly instead of through addinv, so nothing stacks, reletters or
        // reorders it and each test controls the list order. Walking the address of the link, not
        // the node, makes an empty list no special case.
        obj** end = &invent;
        while (*end)
            end = &(*end)->nobj;
        *end = o;
        return o;
    }
    // For tests of a single line that need an object but no inventory entry; loose keeps it until
    // TearDown frees it.
    obj* loose_object(int kind)
    {
        loose.push_back(make(kind));
        return loose.back();
    }

    // The sorted array has no separate length: an entry with a null object ends it.
    static std::vector<obj*> order_of(sort_entry* sorted)
    {
        std::vector<obj*> order;
        for (sort_entry* e = sorted; e->object; ++e)
            order.push_back(e->object);
        return order;
    }
    // Sorts the inventory and hands back plain pointers. The order is copied out before the array
    // is freed, and freeing must also null the caller's pointer. The objects themselves stay on
    // the invent list.
    static std::vector<obj*> sorted_list(int mode, obj_accept accept = nullptr)
    {
        sort_entry* sorted = sort_objects(&invent, mode, false, accept);
        std::vector<obj*> order = order_of(sorted);
        free_sorted_objects(&sorted);
        EXPECT_EQ(sorted, nullptr);
        return order;
    }
    // The reference points into the port's own record, so the tests finish reading it before they
    // open another menu.
    static const recorded_menu& last_menu()
    {
        EXPECT_FALSE(recording_port.menus.empty());
        return recording_port.menus.back();
    }
    static std::vector<std::string> message_lines() { return recording_port.lines_on(message_window); }

    std::vector<obj*> loose;
};

// --- The inventory line ---

TEST_F(InventoryMenu, TotalLinePadsTheTextAndPutsTheCurrencyRightAfterTheCost)
{
    // size() counts bytes, not characters, so the padding fills the text to 45 bytes. A space
    // follows, then the cost right-aligned in six columns with the currency straight behind it.
    const std::string text = "合計：";
    const std::string expected = "* - " + text + std::string(45 - text.size(), ' ') + " "
                                 + "   150" + "ゴールド";
    EXPECT_EQ(inv_line(nullptr, "合計：", '*', false, 150, 0), expected);

    // A tab takes the place of the padding, while the cost keeps its six columns.
    iflags.menu_tab_sep = true;
    EXPECT_STREQ(inv_line(nullptr, "合計：", '*', false, 150, 0), "* - 合計：\t   150ゴールド");
}

TEST_F(InventoryMenu, LineLetterFollowsTheObjectWhileLettersStick)
{
    obj* o = loose_object(kDagger);
    o->letter = 'c';
    struct row {
        bool fixinv;
        char given;
        bool period;
        long cost;
        char shown;
    };
    // With fixinv the object's own 'c' wins over a given 'z', but the marks '-' and '>' are shown
    // as given. In the cost rows the period flag decides: without it 'z' stays, with it 'c' is
    // shown.
    const row rows[] = {
        {true, 'z', true, 0, 'c'},
        {false, 'z', true, 0, 'z'},
        {true, '-', false, 0, '-'},
        {true, '>', true, 0, '>'},
        // A cost line takes the object's letter only with the flag.
        {true, 'z', false, 7, 'z'},
        {true, 'z', true, 7, 'c'},
    };
    for (const row& r : rows) {
        game_flags.fixinv = r.fixinv;
        const std::string line = inv_line(o, "短剣", r.given, r.period, r.cost, 0);
        EXPECT_EQ(line[0], r.shown) << r.given << " fixinv " << r.fixinv << " cost " << r.cost;
        EXPECT_EQ(line.substr(1, 7), " - 短剣");
    }
    game_flags.fixinv = true;
    // With no cost, the period flag adds the full stop at the end.
    EXPECT_STREQ(inv_line(o, "短剣", 'c', true, 0, 0), "c - 短剣．");
    EXPECT_STREQ(inv_line(o, "短剣", 'c', false, 0, 0), "c - 短剣");
}

TEST_F(InventoryMenu, LineNamesTheGivenQuantityAndRestoresTheStack)
{
    obj* o = loose_object(kDagger);
    o->letter = 'a';
    o->quan = 5;
    // The last argument names two of the five daggers. The copy into a string keeps the text
    // whatever the later calls do.
    const std::string two = inv_line(o, nullptr, 'a', false, 0, 2);
    // The stack is really made two here, so that obj_full_name yields the expected wording.
    o->quan = 2;
    EXPECT_EQ(two, std::string("a - ") + obj_full_name(o));
    o->quan = 5;
    // A quantity of 0 stands for the stack as it is, so this line speaks of five and must differ.
    EXPECT_NE(two, inv_line(o, nullptr, 'a', false, 0, 0));
    EXPECT_EQ(o->quan, 5);
}

TEST_F(InventoryMenu, InventoryEntryHasItsPeriodOnlyWithoutASuffix)
{
    obj* o = carry(kDagger, 'b');
    const std::string name = obj_full_name(o);
    print_inv_entry(o, nullptr, 0);
    print_inv_entry(o, "(手に持っている)", 0);
    const std::vector<std::string> lines = message_lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "b - " + name + "．");
    EXPECT_EQ(lines[1], "b - " + name + "(手に持っている)");
}

// --- Class headings ---

TEST_F(InventoryMenu, ClassHeadings)
{
    struct row {
        int object_class;
        bool unpaid, symbol;
        const char* expected;
    };
    // The symbol is asked for in the class_contained row too, yet none appears there. Class 0
    // yields an empty string, not a null pointer.
    const row rows[] = {
        {CLASS_WEAPON, false, false, "武器"},
        {CLASS_WEAPON, false, true, "武器     (')')"},
        {CLASS_ROCK, false, true, "岩または彫像  ('`')"},
        {CLASS_GEM, true, false, "未払いの宝石"},
        {CLASS_STRANGE, false, false, "妙な物体"},
        {class_contained, true, true, "未払いの詰められた道具"},
        {0, false, true, ""},
    };
    for (const row& r : rows)
        EXPECT_STREQ(class_header_text(r.object_class, r.unpaid, r.symbol), r.expected)
            << r.object_class;
    free_class_header_buffer();
    // Asking again after the buffer was freed must work, so the heading text has to get new
    // storage on demand.
    EXPECT_STREQ(class_header_text(CLASS_VENOM, false, false), "毒");
    free_class_header_buffer();
}

// --- Sorting ---

TEST_F(InventoryMenu, LootOrderPutsTheBetterOfTwoLikeNamedObjectsFirst)
{
    // plain and twin carry the same bits and enchantment, so their places show that equals keep
    // their list order. blessed starts second and has to move to the front.
    obj* plain = carry(kDagger, 'a');
    obj* blessed = carry(kDagger, 'b');
    obj* twin = carry(kDagger, 'c');
    obj_set(plain, os_buc_known | os_stats_known, true);
    obj_set(blessed, os_buc_known | os_stats_known | os_blessed, true);
    blessed->enchant = 2;
    obj_set(twin, os_buc_known | os_stats_known, true);
    game_flags.sortloot = 'f';
    // Adding the class order must change nothing, since the three share one class.
    for (int mode : {sort_by_name, sort_by_name | sort_by_class})
        EXPECT_EQ(sorted_list(mode), (std::vector<obj*>{blessed, plain, twin})) << mode;
}

TEST_F(InventoryMenu, LootOrderWeighsCurseGreaseErosionProofingAndEnchantment)
{
    // Each pair is one step of the order: the first of it sorts first.
    struct row {
        std::uint32_t better_bits, worse_bits;
        int better_enchant, worse_enchant;
    };
    // Both the curse state and the stats count as known. A row that drops one of these bits tests
    // how the unknown case sorts.
    const std::uint32_t known = os_buc_known | os_stats_known;
    // The fifth pair is erodeproof on both sides and differs in whether that is known. In the last
    // pair a known -3 comes before a +5 that has not been identified, so knowledge outranks the
    // number.
    const row rows[] = {
        {known, known | os_cursed, 0, 0},
        {known, os_stats_known, 0, 0},                     // an unknown curse state last
        {known | os_greased, known, 0, 0},
        {known, known | (2u << os_erosion2_shift), 0, 0},
        {known | os_proof_known | os_erodeproof, known | os_erodeproof, 0, 0},
        {known, known, 1, 0},
        {known, os_buc_known, -3, 5},                      // an unknown enchantment last
    };
    for (const row& r : rows) {
        // The worse dagger is carried first, so a tie or a missing rule would leave it in front
        // and fail the check.
        obj* worse = carry(kDagger, 'a');
        obj* better = carry(kDagger, 'b');
        // The whole state word is replaced, which drops whatever bits make had set and leaves the
        // row's bits alone to decide.
        worse->state = r.worse_bits;
        better->state = r.better_bits;
        worse->enchant = static_cast<std::int8_t>(r.worse_enchant);
        better->enchant = static_cast<std::int8_t>(r.better_enchant);
        EXPECT_EQ(sorted_list(sort_by_name), (std::vector<obj*>{better, worse}))
            << std::hex << r.better_bits << " over " << r.worse_bits;
        // The pair leaves the inventory before the next row, so each sort sees two objects.
        for (obj* o : {worse, better}) {
            extract_nobj(o, &invent);
            o->where = OBJ_FREE;
            dealloc_obj(o);
        }
    }
}

TEST_F(InventoryMenu, WeaponsAndArmourSortBySubclassWithinTheirClass)
{
    // In list order the reverse of the sorted one.
    obj* lance = carry(kLance, 'a');
    obj* sword = carry(kLongSword, 'b');
    obj* dagger = carry(kDagger, 'c');
    obj* dart = carry(kDart, 'd');
    obj* bow = carry(kBow, 'e');
    obj* arrow = carry(kArrow, 'f');
    obj* suit = carry(kRingMail, 'g');
    obj* cloak = carry(kCloak, 'h');
    obj* shield = carry(kSmallShield, 'i');
    obj* helmet = carry(kHelmet, 'j');
    // Weapons run from ammunition through launcher, missile, dagger and other weapons to the
    // lance; armour runs helmet, shield, cloak, suit.
    const std::vector<obj*> weapons_then_armour = {arrow, bow,    dart,  dagger, sword,
                                                   lance, helmet, shield, cloak, suit};
    // Even with sortpack off and no class mode, the name order keeps weapons ahead of armour.
    game_flags.sortpack = false;
    EXPECT_EQ(sorted_list(sort_by_name), weapons_then_armour);
    game_flags.sortpack = true;
    EXPECT_EQ(sorted_list(sort_by_name | sort_by_class), weapons_then_armour);
}

TEST_F(InventoryMenu, LetterOrderAloneIgnoresClassesAndWithPackOrderGroupsThem)
{
    obj* hash = carry(kApple, '#');
    obj* upper = carry(kDagger, 'A');
    obj* lower = carry(kApple, 'b');
    obj* coins = carry(KIND_GOLD_PIECE, '$', 20);
    // This is not character order, in which '#' would come first and 'A' before 'b': coins lead,
    // then small letters, capitals and last '#'.
    EXPECT_EQ(sorted_list(sort_by_letter), (std::vector<obj*>{coins, lower, upper, hash}));
    // The default pack order: coins, weapons, ..., food.
    EXPECT_EQ(sorted_list(sort_by_letter | sort_by_class),
              (std::vector<obj*>{coins, upper, lower, hash}));
    // Mode 0 sorts by nothing, so the objects keep the order in which they were carried.
    EXPECT_EQ(sorted_list(0), (std::vector<obj*>{hash, upper, lower, coins}));
}

TEST_F(InventoryMenu, FilterKeepsPetrifyingCorpsesOnlyWhenAskedTo)
{
    carry(kApple, 'a');
    obj* corpse = carry(KIND_CORPSE, 'b');
    corpse->species = kCockatrice;
    carry(kFoodRation, 'c');
    // Rejects whatever it is shown, so an object in the result got there by the petrifier rule.
    auto none = [](obj*) { return false; };
    EXPECT_TRUE(sorted_list(sort_by_letter, none).empty());
    // The cockatrice corpse passes in spite of the filter, while the apple and the ration are
    // still dropped.
    EXPECT_EQ(sorted_list(sort_keep_petrifiers, none), std::vector<obj*>{corpse});

    sort_entry* sorted = sort_objects(&invent, sort_by_letter, false, nullptr);
    // Three objects are carried, so entry 3 is the terminator, with a null object and position -1.
    EXPECT_EQ(sorted[3].object, nullptr);
    EXPECT_EQ(sorted[3].position, -1);
    // A letter sort compares no names, so none are built.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sorted[i].name, nullptr);
    free_sorted_objects(&sorted);
}

// --- The inventory menu ---

TEST_F(InventoryMenu, EmptyInventorySaysSoOnTheMessageLineOrInThePermanentWindow)
{
    EXPECT_EQ(inventory_command(), 0);
    // Without the permanent window the words go to the message line with a full stop, and no menu
    // is opened.
    EXPECT_EQ(message_lines(), std::vector<std::string>{"何も持っていない．"});
    EXPECT_TRUE(recording_port.menus.empty());

    install_recording_port(true);
    iflags.perm_invent = true;
    // With perm_invent set, the same words become the one line of a menu that offers no pick, this
    // time without the full stop.
    EXPECT_EQ(show_inventory(nullptr, false), 0);
    const recorded_menu& menu = last_menu();
    EXPECT_EQ(menu.window, inventory_window);
    EXPECT_EQ(menu.texts(), std::vector<std::string>{"何も持っていない"});
    EXPECT_EQ(menu.how, PICK_NONE);
}

TEST_F(InventoryMenu, MenuHasAHeadingPerClassInPackOrderAndReturnsThePick)
{
    obj* apple = carry(kApple, 'a');
    obj* dagger = carry(kDagger, 'b');
    obj* coins = carry(KIND_GOLD_PIECE, '$', 20);
    // The answer is queued before the call, because the menu asks for it while inventory_menu
    // runs. It is matched by the text of the line.
    recording_port.menu_answers.push_back({{obj_full_name(dagger)}});
    long count = 0;
    EXPECT_EQ(inventory_menu(nullptr, nullptr, "どれ？", true, &count), 'b');
    // The answer names no number, and the count reports that as -1.
    EXPECT_EQ(count, -1);
    const recorded_menu& menu = last_menu();
    EXPECT_EQ(menu.window, inventory_window);
    EXPECT_EQ(menu.how, PICK_ONE);
    EXPECT_EQ(menu.title, "どれ？");
    EXPECT_EQ(menu.texts(), (std::vector<std::string>{"金貨", obj_full_name(coins), "武器",
                                                      obj_full_name(dagger), "食料",
                                                      obj_full_name(apple)}));
    // Headings are items as well: item 0 is the coin heading with id 0, and the dagger is item 3,
    // after two headings and the coins.
    EXPECT_EQ(menu.items[0].attr, iflags.menu_headings);
    EXPECT_EQ(menu.items[0].id, 0);
    EXPECT_EQ(menu.items[3].letter, 'b');

    iflags.menu_objsyms = true;
    // An answer with no picks and the flag set cancels the menu, and show_inventory reports that
    // as 27, the escape character.
    recording_port.menu_answers.push_back({{}, true});
    EXPECT_EQ(show_inventory(nullptr, true), 27);
    EXPECT_EQ(last_menu().texts()[2], "武器     (')')");
}

TEST_F(InventoryMenu, OneObjectIsAMenuUnlessOneLetterIsAskedFor)
{
    // The lambda below captures nothing, so the record has to be static for it to reach. A static
    // outlives the test, hence the clear.
    static std::vector<std::string> choices;
    choices.clear();
    live_port.message_choice = [](char letter, int how, const char* text) {
        choices.push_back(std::string(1, letter) + " " + std::to_string(how) + " " + text);
        // Returning the offered letter plays a player who accepts the line.
        return letter;
    };
    obj* sword = carry(kLongSword, 'b');
    const std::string sword_line = std::string("b - ") + obj_full_name(sword) + "．";
    // With no letters given, even a single object is shown as a menu and not on one line.
    show_inventory(nullptr, false);
    EXPECT_TRUE(choices.empty());
    EXPECT_EQ(recording_port.menus.size(), 1u);
    carry(kDagger, 'a');

    long count = 0;
    // Two objects are carried, but the filter leaves one, so the one-line form is used and no menu
    // answer is needed.
    EXPECT_EQ(inventory_menu("b", nullptr, nullptr, true, &count), 'b');
    EXPECT_EQ(choices, std::vector<std::string>{"b 1 " + sword_line});
    EXPECT_EQ(count, -1);
    EXPECT_EQ(show_inventory("q", true), 0);       // no such letter: nothing chosen

    // The option sends even a single letter to a menu, which gains an entry for the full list.
    // Picking that entry returns '*' instead of a letter.
    iflags.force_invmenu = true;
    recording_port.menu_answers.push_back({{"(全ての一覧)"}});
    EXPECT_EQ(show_inventory("b", true), '*');
    EXPECT_EQ(last_menu().texts(), (std::vector<std::string>{"武器", obj_full_name(sword), "特殊",
                                                             "(全ての一覧)"}));
    // Neither the unknown letter nor the forced menu went through the one-line form.
    EXPECT_EQ(choices.size(), 1u);
}

TEST_F(InventoryMenu, LettersAndTheExtraChoiceUseTheSecondWindowUnderThePermanentInventory)
{
    iflags.perm_invent = true;
    obj* dagger = carry(kDagger, 'a');
    carry(kApple, 'b');
    obj* ration = carry(kFoodRation, 'c');
    recording_port.menu_answers.push_back({{"素手"}});
    // The extra choice stands under its own heading ahead of the classes and returns '-', which is
    // no inventory letter. The apple 'b' is outside the filter and must not appear.
    EXPECT_EQ(inventory_menu("ac", "素手", nullptr, true, nullptr), '-');
    const recorded_menu& menu = last_menu();
    // A partial list in the permanent window would replace the full inventory kept there, so it
    // needs another window.
    EXPECT_NE(menu.window, inventory_window);
    EXPECT_EQ(menu.texts(), (std::vector<std::string>{"Miscellaneous", "素手", "武器",
                                                      obj_full_name(dagger), "食料",
                                                      obj_full_name(ration)}));
    // Copied out because the next call records a new menu.
    const int second = menu.window;
    // The second window is kept between calls, so two partial lists create it once.
    show_inventory("ab", true);
    EXPECT_EQ(last_menu().window, second);
    EXPECT_EQ(recording_port.count(port_call_kind::create_dvwindow), 1);

    close_inv_menu_window();
    // Closing again with no window open must do nothing, so one destroy is counted.
    close_inv_menu_window();
    EXPECT_EQ(recording_port.count(port_call_kind::destroy_dvwindow), 1);
    // The whole pack still goes to the port's own window.
    show_inventory(nullptr, false);
    EXPECT_EQ(last_menu().window, inventory_window);
}

TEST_F(InventoryMenu, DebugIdentifyListsWhatIsLeftToLearnAndClearsItsKey)
{
    game_flags.debug_mode = true;
    // Masking 'I' (0x49) with 0x1F gives 9, the code of Control-I, which switches show_inventory
    // to the identify menu.
    identify_override = 'I' & 0x1F;
    obj* known = carry(kDagger, 'a');
    // With these three bits set there is nothing left to learn about the dagger, so it is missing
    // from the menu below.
    obj_set(known, os_buc_known | os_stats_known | os_proof_known, true);
    obj* unknown = carry(kLongSword, 'b');
    obj* other = carry(kBow, 'c');
    // The name is saved now because picking the sword identifies it, and obj_full_name may then
    // give other words.
    const std::string unknown_name = obj_full_name(unknown);
    recording_port.menu_answers.push_back({{unknown_name}});
    // The pick is carried out inside the call, so no letter comes back.
    EXPECT_EQ(show_inventory(nullptr, true), 0);
    // Clearing the key makes the next inventory an ordinary one.
    EXPECT_EQ(identify_override, 0);
    const recorded_menu& menu = last_menu();
    EXPECT_EQ(menu.how, PICK_ANY);
    EXPECT_EQ(menu.texts(),
              (std::vector<std::string>{
                  "Debug Identify -- unidentified or partially identified items",
                  "select any or all of them to permanently identify (^I for all)", "武器",
                  unknown_name, obj_full_name(other)}));
    // Shows that the queued answer really matched a line, so the sword was picked.
    EXPECT_TRUE(recording_port.unmatched_picks.empty());
}

}  // namespace
