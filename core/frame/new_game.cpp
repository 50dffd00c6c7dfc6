// The start of a game. The initialisers of a new game run in a fixed order:
// objects before the hero's inventory, the role before the dungeon, the
// dungeon before the hero's starting inventory and before any artifact, the
// first level before the hero is placed on it.
#include "core/frame/new_game.h"

#include <cstdio>
#include <cstring>

#include "core/display/display.h"
#include "core/display/status.h"
#include "core/display/vision.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/program_state.h"
#include "core/frame/utilities.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/item_use/item_use.h"
#include "core/monsters/monsters.h"
#include "core/objects/objects.h"
#include "core/options/flags.h"
#include "core/religion/religion.h"

namespace {

void set_new_game_context()
{
    game_context.status_redraw_wanted = true;
    game_context.next_id = 1;
    game_context.stethoscope.turn = -1;
    game_context.warning_level = 1;
    // A zeroed index would name species 0: warn of nothing in particular.
    game_context.warning.species_index = -1;
    game_context.next_attr_check = 600;
    game_context.tribute.enabled = true;
    game_context.tribute.size = 12;
    game_flags.pantheon = -1;
}

// Each species' vitals take the no-corpse mark from its row; the other marks
// stay as they are.
void mark_corpseless_species()
{
    for (int i = 0; i < species_count; ++i) {
        std::uint8_t& flags = species_vitals[i].vital_flags;
        flags = static_cast<std::uint8_t>((flags & ~vital_no_corpse)
                                          | (species_table[i].sp_gen & gen_no_corpse));
    }
}

void move_monster_off_hero()
{
    if (monst* m = level.monster_grid[hero.x][hero.y])
        move_monster_next_to_hero(m);
}

// While polymorphed the own form's sex is the one the hero was greeted with.
bool current_gender_female()
{
    if (hero_is_polymorphed())
        return (hero.state_bits & state_own_female) != 0;
    return game_flags.female;
}

} // namespace

void create_standing_windows()
{
    message_window = live_port.create_dvwindow(WIN_MESSAGE);
    if (live_port.caps2 & (WC2_HILITE_STATUS | WC2_FLUSH_STATUS))
        status_initialize(false);
    else
        status_window = live_port.create_dvwindow(WIN_STATUS);
    map_window = live_port.create_dvwindow(WIN_MAP);
    inventory_window = live_port.create_dvwindow(WIN_MENU);

    // The inventory window holds an empty menu from the start.
    live_port.start_menu(inventory_window);
    live_port.end_menu(inventory_window, nullptr);

    live_port.display_dvwindow(message_window, false);
    reset_glyph_buffer();
    live_port.display_dvwindow(map_window, false);
}

void start_new_game()
{
    // The quest cast's rows are rewritten for each game's role.
    species_table_init();
    set_new_game_context();
    mark_corpseless_species();
    init_object_kinds();

    game_flags.pantheon = -1;
    init_chosen_role();
    init_dungeons();
    init_artifacts();
    init_hero();

    if (iflags.news)
        live_port.display_file("news", false);
    load_qtlist();

    create_level();
    place_hero_at_up_stairs();
    if (game_flags.debug_mode)
        deliver_arriving_objects(0);

    reset_vision();
    check_room_entry(false);

    move_monster_off_hero();
    make_starting_pet();

    redraw_screen();
    if (game_flags.legacy) {
        flush_glyphs_to_port(1);
        com_pager(1);
    }

    game_context.real_time.accumulated = 0;
    game_context.real_time.start_timing = current_time();
    checkpoint_current_level();
    program_state.save_allowed = true;

    greet_player(true);
}

void greet_player(bool new_game)
{
    const bool female = current_gender_female();
    const int gender = female ? 1 : 0;

    if (!new_game && hero_is_polymorphed() && hero_kind_genocided()) {
        msg_plain("あなたは帰ってきたが，魂が%sままだ．", form_death_verb());
        return;
    }

    char description[80] = "";
    if (new_game || hero.align_birth != hero.align_base)
        std::snprintf(description, sizeof description, "%s", alignment_word(hero.align_birth));
    const bool both_genders = (current_role.allow & allow_male) && (current_role.allow & allow_female);
    if (!current_role.name_female
        && ((new_game && both_genders) || (!new_game && gender != game_flags.initial_gender))) {
        std::size_t used = std::strlen(description);
        std::snprintf(description + used, sizeof description - used, "の%s",
                      gender_table[gender].adjective);
    }

    const char* title = female && current_role.name_female ? current_role.name_female
                                                           : current_role.name_male;
    const char* greeting = role_greeting(nullptr);
    if (new_game)
        msg_plain("%s，Delvoraの世界へ！このゲームではあなたは%s%s(%s)だ．", greeting,
                  current_race.adjective, title, description);
    else
        msg_plain("%s，Delvoraの世界へ！あなたは%s%sだ！", greeting, current_race.adjective, title);
}
