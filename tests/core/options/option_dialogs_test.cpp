// The colour and attribute questions: what the menus offer and preselect,
// and what each answer comes back as.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/options/flags.h"
#include "core/options/option_dialogs.h"
#include "tests/support/recording_port.h"

namespace {

class OptionDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        install_recording_port();
        // Starts each test from default flags, so menu_headings from one test does not change what
        // the next one preselects.
        iflags = iflags_record{};
    }
    // Fails the test when a queued pick matched no menu line, since a misspelt pick would
    // otherwise look like an empty answer.
    void TearDown() override { EXPECT_TRUE(recording_port.unmatched_picks.empty()); }
    // Must be called before the question, which takes its answer from this queue.
    static void answer(std::vector<std::string> picks, bool cancel = false)
    {
        recording_port.menu_answers.push_back({std::move(picks), cancel});
    }
    // Needs at least one recorded menu: back() on an empty vector is undefined.
    static const recorded_menu& last_menu() { return recording_port.menus.back(); }
    static std::vector<std::string> preselected()
    {
        std::vector<std::string> found;
        for (const recorded_menu_item& item : last_menu().items)
            if (item.preselected)
                found.push_back(item.text);
        return found;
    }
};

TEST_F(OptionDialogs, ColourMenuOffersSixteenNamesWithNoColourPreselected)
{
    // An empty answer gives 8, the value of the preselected "no color", while cancelling gives -1,
    // which is no colour at all.
    const struct {
        std::vector<std::string> picks;
        bool cancel;
        int colour;
    } cases[] = {
        {{"red"}, false, 1},
        {{"white"}, false, 15},
        {{"light green"}, false, 10},
        // The preselected line comes back beside the player's choice.
        {{"no color", "cyan"}, false, 6},
        {{}, false, 8},
        {{}, true, -1},
    };
    for (const auto& c : cases) {
        answer(c.picks, c.cancel);
        EXPECT_EQ(ask_colour(nullptr), c.colour) << (c.picks.empty() ? "-" : c.picks.back());
    }
    // The order of the lines is not the order of the values: "no color", value 8, stands last.
    // White is therefore at index 14 but returns 15.
    const std::vector<std::string> names = {
        "black", "red", "green", "brown", "blue", "magenta", "cyan", "gray", "orange",
        "light green", "yellow", "light blue", "light magenta", "light cyan", "white", "no color",
    };
    EXPECT_EQ(last_menu().texts(), names);
    EXPECT_EQ(preselected(), std::vector<std::string>{"no color"});
    EXPECT_EQ(last_menu().title, "Pick a color");
    EXPECT_EQ(last_menu().how, PICK_ONE);
    ask_colour("色を選んでください:");
    EXPECT_EQ(last_menu().title, "色を選んでください:");
}

TEST_F(OptionDialogs, SeveralAttributesBecomeHighlightBits)
{
    // Each bit follows the line's place in the menu, not its attribute number. Bold, dim and
    // inverse are at places 1, 2 and 5: 0x02 + 0x04 + 0x20 = 0x26. Picking nothing gives -1, the
    // same as cancelling, because no line is preselected for this kind of answer to fall back on.
    const struct {
        std::vector<std::string> picks;
        bool cancel;
        int bits;
    } cases[] = {
        {{"none"}, false, 0x01},
        // "none" counts only alone.
        {{"none", "bold"}, false, 0x02},
        {{"bold", "dim", "inverse"}, false, 0x26},
        {{"underline", "blink"}, false, 0x18},
        {{}, false, -1},
        {{}, true, -1},
    };
    for (const auto& c : cases) {
        answer(c.picks, c.cancel);
        EXPECT_EQ(ask_text_attribute("属性:", attribute_answer::several), c.bits)
            << testing::PrintToString(c.picks);
    }
    EXPECT_EQ(last_menu().how, PICK_ANY);
    EXPECT_EQ(last_menu().texts(),
              (std::vector<std::string>{"none", "bold", "dim", "underline", "blink", "inverse"}));
    // Each line is shown in its own attribute.
    std::vector<int> attrs;
    // The numbers skip 3 and 6, so shifting by them would give other bits than those expected
    // above.
    for (const recorded_menu_item& item : last_menu().items)
        attrs.push_back(item.attr);
    EXPECT_EQ(attrs, (std::vector<int>{0, 1, 2, 4, 5, 7}));
}

TEST_F(OptionDialogs, OneAttributeKeepsThePreselectedOneWhenNothingIsPicked)
{
    // 4 is underline. The plain question ignores this setting and preselects "none"; only the one
    // for menu headings starts from it.
    iflags.menu_headings = 4;
    answer({});
    EXPECT_EQ(ask_text_attribute(nullptr, attribute_answer::one), 0);
    EXPECT_EQ(preselected(), std::vector<std::string>{"none"});
    EXPECT_EQ(last_menu().title, "Pick an attribute");

    answer({});
    EXPECT_EQ(ask_text_attribute("見出し:", attribute_answer::one_for_menu_headings), 4);
    EXPECT_EQ(preselected(), std::vector<std::string>{"underline"});
    // The preselected line comes back together with the new pick. It has to be dropped, so the
    // answer is bold, 1, and not underline, 4.
    answer({"underline", "bold"});
    EXPECT_EQ(ask_text_attribute("見出し:", attribute_answer::one_for_menu_headings), 1);
    answer({"blink"});
    EXPECT_EQ(ask_text_attribute("見出し:", attribute_answer::one_for_menu_headings), 5);
    // Cancelling gives -1 and not the preselected 4, so a caller can tell it from keeping the
    // current attribute.
    answer({}, true);
    EXPECT_EQ(ask_text_attribute("見出し:", attribute_answer::one_for_menu_headings), -1);
}

} // namespace
