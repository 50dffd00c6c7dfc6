// The colour and text attribute questions of the options dialogs: one-use
// menus of the offered names, with the present choice preselected.
#include "core/options/option_dialogs.h"

#include "core/display/status_highlights.h"
#include "core/frame/one_use_menu.h"
#include "core/options/flags.h"
#include "core/options/pattern_rules.h"

namespace {

// The first rows of the name tables are the ones offered in menus: six
// attributes ("none" to "inverse") and sixteen colours ("black" to "no color").
constexpr int offered_attributes = 6;
constexpr int offered_colours = 16;
constexpr int no_colour_row = 15;

const char* title_or(const char* prompt, const char* fallback)
{
    return prompt && prompt[0] ? prompt : fallback;
}

} // namespace

int ask_text_attribute(const char* prompt, attribute_answer answer)
{
    const bool several = answer == attribute_answer::several;
    const int preselected = answer == attribute_answer::one_for_menu_headings
                          ? iflags.menu_headings : 0;
    one_use_menu menu;
    for (int i = 0; i < offered_attributes; ++i) {
        const int value = attribute_names[i].value;
        menu.add(i + 1, 0, attribute_names[i].name, value, value == preselected);
    }
    const int n = menu.ask(title_or(prompt, "Pick an attribute"), several ? PICK_ANY : PICK_ONE);
    if (n < 0)
        return -1;
    if (n == 0)
        return several ? -1 : preselected;
    if (!several) {
        // The preselected line may come back beside the one the player chose.
        int pick = 0;
        if (n > 1 && attribute_names[menu.picked(0) - 1].value == preselected)
            pick = 1;
        return attribute_names[menu.picked(pick) - 1].value;
    }
    int bits = 0;
    for (int i = 0; i < n; ++i)
        bits |= highlight_attribute_bit(attribute_names[menu.picked(i) - 1].value);
    // "none" counts only when nothing else was picked.
    if (bits != hl_attr_none)
        bits &= ~hl_attr_none;
    return bits;
}

int ask_colour(const char* prompt)
{
    one_use_menu menu;
    for (int i = 0; i < offered_colours; ++i)
        menu.add(i + 1, 0, colour_names[i].name, 0, i == no_colour_row);
    const int n = menu.ask(title_or(prompt, "Pick a color"), PICK_ONE);
    if (n < 0)
        return -1;
    if (n == 0)
        return status_no_colour;
    int pick = 0;
    if (n > 1 && menu.picked(0) - 1 == no_colour_row)
        pick = 1;
    return colour_names[menu.picked(pick) - 1].value;
}
