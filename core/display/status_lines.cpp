// The text status lines: the first from the name, rank and attributes, the
// second from five parts reordered and squeezed when they do not fit the
// map's width.
#include "core/display/status_lines.h"

#include <cstdio>
#include <cstring>

#include "core/display/rank_titles.h"
#include "core/display/status.h"
#include "core/frame/turn_loop.h"
#include "core/frame/utilities.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/monsters/monsters.h"
#include "core/options/file_names.h"
#include "core/options/flags.h"
#include "jp/kanji.h"

namespace {

// The column budget bot2 holds its joined parts against; it only decides their order, and the
// final cut uses status_line_max_bytes instead.
constexpr int map_width = 80;
constexpr int part_size = 128;

// Only the upper side is limited: 12000 gives 9999, but a negative number passes through, so bot2
// raises negative hit points to 0 before calling.
int clamp_9999(int n)
{
    return n > 9999 ? 9999 : n;
}

// Appends text to a part of part_size bytes.
void append(char* part, const char* text)
{
    // The part must already be terminated and have room for part_size bytes; text that does not
    // fit is dropped silently.
    const std::size_t used = std::strlen(part);
    std::snprintf(part + used, part_size - used, "%s", text);
}

// Table words are appended just as stored, while the hunger and load words get their leading blank
// here.
void condition_part(char* part)
{
    // append finds the end with strlen, and bot2 passes a static buffer still holding the last
    // call's words, so it must be emptied first.
    part[0] = '\0';
    const bool sick = prop_in_force(prop_sick);
    // Indices into the condition table, in the order the line shows them.
    auto word = [&](int index) { append(part, condition_table[index].word); };
    if (prop_in_force(prop_stoned))
        word(0);
    if (prop_in_force(prop_slimed))
        word(1);
    if (prop_in_force(prop_strangled))
        word(2);
    // The two kinds are separate bits, so a hero with both gets both words.
    if (sick && (hero.sick_kind & sick_food_poisoning))
        word(3);
    if (sick && (hero.sick_kind & sick_illness))
        word(4);
    const int hunger = hero.hunger_state;
    // State 1 is not hungry and shows nothing; the range test keeps the index inside the word
    // table.
    if (hunger != 1 && hunger >= 0 && hunger <= 6) {
        append(part, " ");
        append(part, hunger_words[hunger]);
    }
    const int load = current_encumbrance();
    if (load > 0 && load <= 5) {
        append(part, " ");
        append(part, encumbrance_words[load]);
    }
    if (hero_is_blind())
        word(5);
    if (hero_is_deaf())
        word(6);
    if (prop_in_force(prop_stunned))
        word(7);
    if (prop_in_force(prop_confused))
        word(8);
    if (hero_is_hallucinating())
        word(9);
    if (hero_is_levitating())
        word(10);
    if (prop_in_force(prop_flying))
        word(11);
    if (hero.usteed)
        word(12);
}

} // namespace

// Returns a static buffer that the next call overwrites, so a caller that keeps the text must copy
// it.
const char* first_status_line()
{
    static char line[256];
    char name[32];
    std::snprintf(name, sizeof name, "%s", player_name);
    if (name[0] >= 'a' && name[0] <= 'z')
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
    // The name is cut to ten bytes below; a two-byte character starting at index 9 would lose its
    // second half there, so its first byte becomes an underscore.
    if (starts_sjis_pair(name, 9))
        name[9] = '_';
    name[10] = '\0';
    std::snprintf(line, sizeof line, "%s ", name);

    if (hero_is_polymorphed() && hero.cur_form >= 0 && hero.cur_form < species_count) {
        char form[64];
        std::snprintf(form, sizeof form, "%s", species_table[hero.cur_form].sp_name);
        capitalise_form_words(form);
        std::strncat(line, form, sizeof line - std::strlen(line) - 1);
    } else {
        std::strncat(line, hero_rank_title(), sizeof line - std::strlen(line) - 1);
    }
    std::strncat(line, "  ", sizeof line - std::strlen(line) - 1);
    // Pads so that the attributes start at a steady column. With rank_title_max_len at 20 the
    // width is 35, so an 18-byte start gets 17 blanks; a longer start is left uncut.
    const int width = rank_title_max_len + 15;
    int len = static_cast<int>(std::strlen(line));
    while (len < width && len < static_cast<int>(sizeof line) - 1)
        line[len++] = ' ';
    // The padding overwrote the old terminator, and the strncat calls below need one.
    line[len] = '\0';

    char attributes[128];
    std::snprintf(attributes, sizeof attributes, "強:%s 早:%-1d 耐:%-1d 知:%-1d 賢:%-1d 魅:%-1d ",
                  strength_text(attr_current(attr_str)), attr_current(attr_dex),
                  attr_current(attr_con), attr_current(attr_int), attr_current(attr_wis),
                  attr_current(attr_cha));
    std::strncat(line, attributes, sizeof line - std::strlen(line) - 1);
    std::strncat(line, status_alignment_word(hero.align_type), sizeof line - std::strlen(line) - 1);
    return line;
}

const char* bot2()
{
    static char location[part_size], health[part_size], experience[part_size], time_part[part_size],
        conditions[part_size];
    // Five parts of up to 127 bytes, four blanks and the terminator take 640 bytes; this holds
    // 648.
    static char line[5 * part_size + 8];

    level_status_text(location);
    const char* symbol = status_gold_symbol();
    char gold[64];
    std::snprintf(gold, sizeof gold, "%s:%-2ld", symbol, status_gold_amount());
    append(location, gold);
    // An encoded glyph shows as one column.
    const int correction = symbol[0] == '\\' && symbol[1] == 'G' ? 9 : 0;

    const bool poly = hero_is_polymorphed();
    const int hp = poly ? hero.form_hp : hero.hp;
    const int hp_max = poly ? hero.form_hp_max : hero.hp_max;
    std::snprintf(health, part_size, "体:%d(%d) 魔:%d(%d) 鎧:%-2d", clamp_9999(hp < 0 ? 0 : hp),
                  clamp_9999(hp_max), clamp_9999(hero.energy), clamp_9999(hero.energy_max),
                  hero.armor_class);

    if (poly && hero.cur_form >= 0 && hero.cur_form < species_count)
        std::snprintf(experience, part_size, "HD:%d", species_table[hero.cur_form].sp_level);
    else if (game_flags.showexp)
        std::snprintf(experience, part_size, "経験:%d/%-1ld", hero.exp_level,
                      static_cast<long>(hero.experience));
    else
        std::snprintf(experience, part_size, "経験:%d", hero.exp_level);

    if (game_flags.time)
        std::snprintf(time_part, part_size, "歩:%ld", static_cast<long>(turn_counter));
    else
        time_part[0] = '\0';

    condition_part(conditions);

    const int L = static_cast<int>(std::strlen(location));
    const int H = static_cast<int>(std::strlen(health));
    const int X = static_cast<int>(std::strlen(experience));
    const int T = static_cast<int>(std::strlen(time_part));
    const int C = static_cast<int>(std::strlen(conditions));
    // A glyph code counts as one column, so 40 bytes with one in them measure 31.
    const int shown = L - correction;
    const char* order[5] = {location, health, experience, time_part, conditions};
    bool squeeze = false;
    // Each 1 is a joining blank. Lengths 30, 28, 8, 6 and 10 make 86, over 80; without the time
    // they make 79, so the first case below moves the time last.
    if (shown + 1 + H + 1 + X + 1 + T + 1 + C > map_width) {
        squeeze = true;
        if (shown + 1 + H + 1 + X + 1 + C <= map_width) {
            order[3] = conditions;
            order[4] = time_part;
        } else if (shown + 1 + H + 1 + C <= map_width) {
            // Reached when experience does not fit either: with 12 bytes of it the sum above is
            // 83, but location, health and conditions alone take 70.
            order[2] = conditions;
            order[3] = experience;
            order[4] = time_part;
        } else {
            // Even those three are too wide, so health and conditions lead, where the cut at the
            // end of the line reaches them last.
            order[0] = health;
            order[1] = conditions;
            order[2] = location;
            order[3] = experience;
            order[4] = time_part;
        }
    }
    std::snprintf(line, sizeof line, "%s %s %s %s %s", order[0], order[1], order[2], order[3],
                  order[4]);
    // Squeezing comes before the cut, so that spare blanks do not use up bytes the later parts
    // need.
    if (squeeze)
        squeeze_spaces(line);
    // Past the stored limit the line is cut on a character boundary instead
    // of ending the game, which would lose it at the very end, in the dump.
    cut_status_line(line);
    return line;
}

// Shortens the caller's buffer in place, so it must be writable and terminated.
void cut_status_line(char* line)
{
    line[sjis_cut_length(line, status_line_max_bytes)] = '\0';
}
