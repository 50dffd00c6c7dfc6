// Death at the hands of a monster (the killer named from what the hero saw,
// and what the dead hero rises as) and the hero restored after a death that
// was undone.
#include "core/end_game/death.h"

#include <cstdio>
#include <cstring>

#include "core/combat/combat.h"
#include "core/end_game/end_game.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/turn_loop.h"
#include "core/display/show_monster.h"
#include "core/hero/helplessness.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/item_use/item_use.h"
#include "core/monsters/monst.h"
#include "core/monsters/monster_death.h"
#include "core/monsters/monster_hiding.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_numbers.h"
#include "core/monsters/species_predicates.h"
#include "core/religion/religion.h"
#include "jp/kanji.h"

namespace {

constexpr int PM_WRAITH_ROW = 226;
constexpr int PM_GHOUL_ROW = 242;

bool is_vampire_row(int index)
{
    return index == PM_VAMPIRE || index == PM_VAMPIRE_LORD || index == PM_VLAD;
}

// The name the hero thought the killer had, for one that looked like
// something else.
void imitator_name(const monst* m, int real, bool mimicker, char* out, std::size_t room)
{
    const char* fake = m->data->sp_name;
    if (mimicker && m->disguise < static_cast<std::uint32_t>(species_count))
        fake = species_table[m->disguise].sp_name;
    const char* true_name = species_table[real].sp_name;
    const bool vampire = is_vampire_row(real) && sjis_find(true_name, "吸血鬼");
    // A vampire in its bat shape is a bat to the hero, not a vampire bat.
    if (vampire && std::strcmp(fake, "吸血こうもり") == 0)
        fake = "こうもり";
    if (vampire && m->base_form >= 0)
        std::snprintf(out, room, "%sの姿の%s", fake, true_name);
    else if (mimicker)
        std::snprintf(out, room, "%sのふりをしている%s", fake, true_name);
    else
        std::snprintf(out, room, "%sのまねをしている%s", fake, true_name);
}

// Returned when the kind of killer raises nothing: the hero's rising
// species is then left as it was.
constexpr int raises_nothing = -100;

// What a hero killed by this kind of monster rises as; -1 for a risen kind
// that was wiped out.
int rising_species_from(const species* sp, int index)
{
    int rise = raises_nothing;
    if (sp->sp_class == S_wraith)
        rise = PM_WRAITH_ROW;
    else if (sp->sp_class == S_mummy && current_race.mummy_species >= 0)
        rise = current_race.mummy_species;
    else if (sp->sp_class == S_vampire && current_race.male_species == PM_HUMAN)
        rise = PM_VAMPIRE;
    else if (index == PM_GHOUL_ROW)
        rise = PM_GHOUL_ROW;
    return rise >= 0 && species_wiped_out(rise, false) ? -1 : rise;
}

} // namespace

void killed_by_monster(monst* m, int how)
{
    const species* apparent = m->data;
    const int real = m->base_form >= 0 ? m->base_form : m->mnum;
    const bool distorted = hero_is_hallucinating() && spots_monster(m);
    const bool mimicker = m->m_ap_type == disguise_monster;
    const bool imitator = real != m->mnum || mimicker;

    // The console port gives the death message a line of its own and keeps
    // it up past an ESC at "--More--".
    program_state.death_message_next = true;
    msg_you(how == end_stoned ? "石になった．．．" : "死にました．．．");
    live_port.mark_synch();

    char buffer[sizeof current_killer.name];
    buffer[0] = '\0';
    current_killer.format = 0;
    if (m->status1 & ms1_invisible)
        append_killer_name(buffer, "透明な");
    if (distorted)
        append_killer_name(buffer, "幻覚で歪んだ");

    char what[sizeof current_killer.name];
    if (imitator) {
        imitator_name(m, real, mimicker, what, sizeof what);
    } else if (m->mnum == PM_GHOST) {
        const char* name = mon_given_name(m);
        if (*name)
            std::snprintf(what, sizeof what, "%sの幽霊", name);
        else
            std::snprintf(what, sizeof what, "%s", "幽霊");
    } else if (m->status2 & ms2_is_shopkeeper) {
        std::snprintf(what, sizeof what, "%sという名の店主", shkname(m));
        current_killer.format = 1;
    } else if (m->status2 & (ms2_is_priest | ms2_is_minion)) {
        std::snprintf(what, sizeof what, "%s", mname_unadorned(m));
    } else {
        std::snprintf(what, sizeof what, "%s", apparent->sp_name);
    }
    // snprintf cuts by bytes; a given name can be long enough to be cut.
    drop_cut_lead_byte(what);
    append_killer_name(buffer, what);
    copy_killer_name(current_killer.name, buffer);

    // What the monster looks like decides, not what it really is.
    const int rise = rising_species_from(apparent, m->mnum);
    if (rise != raises_nothing)
        hero.rise_as = rise;

    if (how == end_stoned)
        append_killer_name(current_killer.name, "の攻撃で");
    else if (how == end_died)
        current_killer.format = 3;
    end_game(how);
}

void survive_death(int how)
{
    int minimum = 2 * hero.exp_level;
    if (minimum < 10)
        minimum = 10;
    if (hero.hp_max < minimum)
        hero.hp_max = minimum;
    hero.hp = hero.hp_max;
    if (hero_is_polymorphed())
        hero.form_hp = hero.form_hp_max;

    if (hero.nutrition < 500 || how == end_choked)
        reset_hunger();
    if (prop_timeout(prop_sick) == 1)
        set_sick_timer(0, nullptr, false, sick_food_poisoning | sick_illness);

    wake_up_text = "あなたは生きながらえた．";
    game_context.time_passed = false;
    multi_count = multi_count <= 0 ? -1 : 0;

    if (hero.trap_turns && hero.trap_kind == hold_lava)
        release_hero_from_trap(false);

    game_context.status_refresh_wanted = true;
    hero.rise_as = -1;
    hero.props[prop_unchanging].intrinsic = 0;
    live_port.curs(map_window, hero.x, hero.y);

    if (!game_context.monsters_moving)
        current_volley.count = 0;

    if (hero.state_bits & state_engulfed) {
        eject_swallowed_hero(hero.ustuck, hero.ustuck->data, true);
    } else if (hero.ustuck) {
        // These two still speak English: no Japanese wording was ever given.
        if (hero_is_polymorphed() && holds_victims(hero_monst.data))
            msg_you("release %s.", mname_def(hero.ustuck));
        else
            msg_plain("%s releases you.", mname_def_cap(hero.ustuck));
        release_hero_hold(hero.ustuck);
    }
}
