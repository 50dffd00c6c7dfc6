// Item use: the least the rest of the game needs while no item use is built.
#include "core/item_use/item_use.h"

#include "core/commands/command_table.h"
#include "core/display/show_square.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/frame/message.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/objects/objects.h"

// Commands of item use: none is built yet (doors: core/item_use/doors.cpp).

int apply_command()
{
    return command_not_built();
}

int dip_command()
{
    return command_not_built();
}

int drink_command()
{
    return command_not_built();
}

int eat_command()
{
    return command_not_built();
}

int engrave_command()
{
    return command_not_built();
}

int force_command()
{
    return command_not_built();
}

int jump_command()
{
    return command_not_built();
}

int kick_command()
{
    return command_not_built();
}

int read_item_command()
{
    return command_not_built();
}

int rub_command()
{
    return command_not_built();
}

int sit_command()
{
    return command_not_built();
}

int wizbury()
{
    return command_not_built();
}

// ---------------------------------------------------------------------------
// Eating, engravings, leashes and arriving objects: no meal is ever under
// way, nothing is engraved, no pet is leashed and nothing waits to arrive.

void burn_nutrition()
{
}

bool finish_meal_if_due(bool /*stopping*/)
{
    return false;
}

void reset_eat()
{
}

void show_engraving_at(int /*x*/, int /*y*/)
{
}

void hero_smudges_engraving(int /*count*/)
{
}

bool leashes_allow_move()
{
    return true;
}

void tug_leashes(int /*old_x*/, int /*old_y*/)
{
}

void deliver_arriving_objects(int /*flag*/)
{
}

void clear_pick_state()
{
}

void clear_trap_setting()
{
}

// ---------------------------------------------------------------------------
// Reaching the floor. Riding skills, pits and ceiling-hiding forms are not
// built yet; what is left is the engulfed and the levitating hero.

bool floor_within_reach(bool /*check_pit*/)
{
    if (hero.state_bits & state_engulfed)
        return false;
    if (hero_is_levitating() && !hero_on_named_level(named_levels.air)
        && !hero_on_named_level(named_levels.water))
        return false;
    return true;
}

// ---------------------------------------------------------------------------
// Tins and T-shirts: no tin is opened and no shirt is read yet, so a tin
// adds nothing to its name and a shirt's slogan is blank.

void tin_contents_text(obj* /*tin*/, int /*species*/, char* /*buffer*/)
{
}

const char* tshirt_slogan(obj* /*shirt*/, char* buffer)
{
    buffer[0] = '\0';
    return buffer;
}

// ---------------------------------------------------------------------------
// Engravings, graves and burying: no engraving or buried object is kept yet,
// so a grave is its terrain alone.

void add_engraving(int /*x*/, int /*y*/, const char* /*text*/, long /*turn*/, int /*kind*/)
{
}

void smudge_engraving_at(int /*x*/, int /*y*/, int /*count*/, bool /*magical*/)
{
}

bool engraving_reads(const char* /*text*/, int /*x*/, int /*y*/, bool /*strict*/)
{
    return false;
}

void erase_engraving_at(int /*x*/, int /*y*/)
{
}

const char* pick_random_engraving(char* buffer)
{
    buffer[0] = '\0';
    return nullptr;
}

void place_grave(int x, int y, const char* /*text*/)
{
    level.levl[x][y].typ = GRAVE;
    level.levl[x][y].feature = 0;
}

void choose_tin_kind(obj* /*tin*/, int /*variety*/)
{
}

void bury_an_obj(obj* /*o*/, bool* freed)
{
    *freed = false;
}

void unearth_objs(int /*x*/, int /*y*/)
{
}

void fig_transform(light_owner* /*arg*/, long /*timeout*/)
{
    // No figurine wakes yet: it stays a figurine.
}

// Filled in by the owner's module.
bool hero_fainted()
{
    // Nobody faints while hunger is not kept.
    return false;
}

void mimic_hallucination_changed()
{
}

int quaff_effect(obj* /*potion*/)
{
    return 0;
}

// Filled in by the owner's module: no monster digs yet.

bool mdig_tunnel(monst* /*m*/)
{
    return false;
}

// Filled in by the owner's module: the hero neither digs nor picks locks
// yet, so the watch has nothing to see.

bool hero_is_digging()
{
    return false;
}

bool hero_picking_lock(int* /*x*/, int* /*y*/)
{
    return false;
}

void watchmen_see_digging(monst* /*m*/, int /*x*/, int /*y*/, bool /*zap*/)
{
}

// Filled in by the owner's module: the potion breaks with no effect yet.
void potion_shatters_on(monst* /*target*/, obj* potion, int /*how*/)
{
    dealloc_obj(potion);
}

// Filled in by the owner's module: no brain is eaten, nothing forgotten,
// no nutrition or intrinsic lost.
int mon_eats_brains(monst* /*eater*/, monst* /*victim*/, bool /*visible*/, int* /*damage*/)
{
    return 0;
}

void forget_levels(int /*percent*/)
{
}

void forget_objects(int /*percent*/)
{
}

void reduce_nutrition(int /*n*/)
{
}

void lose_random_intrinsic()
{
}

// Filled in by the owner's module: nothing is eaten or thrown up yet.
void start_vomiting()
{
}

bool tin_cures_threat(int /*property*/)
{
    return false;
}

void say_floating_above(const char* what)
{
    if (hero.trap_turns != 0 && (hero.trap_kind == hold_in_floor || hero.trap_kind == hold_lava))
        msg_you("%sにつかまっている．", surface_word(hero.x, hero.y));
    else
        msg_you("%sの遥か上方に浮いている．", what);
}

void forget_level_map(int /*all*/)
{
    for (int x = 0; x < MAP_COLUMNS; ++x)
        for (int y = 0; y < MAP_ROWS; ++y) {
            map_cell& c = level.levl[x][y];
            c.glyph = glyph_cmap_first;
            c.seenv = 0;
            c.was_lit = 0;
            last_seen_terrain[x][y] = STONE;
        }
}

void forget_level_traps()
{
    // A hole stays known: its gap in the floor is seen again at once.
    for (trap* t = level_traps; t; t = t->next)
        if ((t->x != hero.x || t->y != hero.y) && t->kind != TRAP_HOLE)
            t->seen = 0;
}

// Filled in by the owner's module: nothing falls along with the hero yet.
void rest_of_pile_falls(obj* /*except*/, int /*x*/, int /*y*/, int /*dlevel*/)
{
}
