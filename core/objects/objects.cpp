// Object services whose own modules are not written yet (commands, shops,
// artifacts, wielding and more): each answers as a game without them would.
#include "core/objects/objects.h"

#include "core/commands/command_table.h"
#include "core/display/default_symbols.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/frame/game_context.h"
#include "core/frame/port.h"
#include "core/frame/rng.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/display/look.h"
#include "core/item_use/item_use.h"
#include "core/magic/magic.h"
#include "core/monsters/species_numbers.h"
#include "core/objects/artifacts.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/object_counts.h"
#include "core/combat/combat.h"
#include "core/monsters/monst.h"
#include "core/monsters/monsters.h"
#include "core/religion/religion.h"

// Commands of objects and the inventory: none is built yet.

int adjust_command()
{
    return command_not_built();
}

int naming_menu_cmd()
{
    return command_not_built();
}

int inventory_by_type()
{
    return command_not_built();
}

int invoke_command()
{
    return command_not_built();
}

int look_command()
{
    return command_not_built();
}

int loot_command()
{
    return command_not_built();
}

int put_on_command()
{
    return command_not_built();
}

int quiver_command()
{
    return command_not_built();
}

int remove_command()
{
    return command_not_built();
}

int show_all_in_use()
{
    return command_not_built();
}

int show_amulet_worn()
{
    return command_not_built();
}

int show_armour_worn()
{
    return command_not_built();
}

int show_gold()
{
    return command_not_built();
}

int show_rings_worn()
{
    return command_not_built();
}

int show_tools_in_use()
{
    return command_not_built();
}

int show_weapons_wielded()
{
    return command_not_built();
}

int swap_weapons_command()
{
    return command_not_built();
}

int take_off_command()
{
    return command_not_built();
}

int take_off_all_command()
{
    return command_not_built();
}

int tip_command()
{
    return command_not_built();
}

int two_weapon_command()
{
    return command_not_built();
}

int wear_command()
{
    return command_not_built();
}

int wield_command()
{
    return command_not_built();
}

// ---------------------------------------------------------------------------
// Object services. No object exists yet: the hero carries nothing, wears
// nothing and nothing lies on the floor.

void init_artifacts()
{
}

void reapply_worn_effects(obj* /*o*/)
{
}

// Filled in by the owner's module.
void notice_unseen_inventory()
{
}

int boots_put_on()
{
    return 0;
}

void slippery_fingers_drop()
{
}

void master_key_trap_sense()
{
}

void forget_last_split()
{
    game_context.last_split = {0, 0};
}

void reset_take_off_queue()
{
}

void obj_sanity_check()
{
}

// ---------------------------------------------------------------------------
// The ball and chain, piles on the map and the warning artifact. No object
// is made yet, so the hero is never punished and no artifact glows; the pile
// walk is the real one.

obj* invent = nullptr;
obj* uball = nullptr;
obj* uchain = nullptr;

void warning_glow_report(int /*count*/)
{
}

// ---------------------------------------------------------------------------
// Artifacts and the floor. The artifact table is not built yet: the
// light-giving artifact is known by its row.

bool arti_emits_light(const obj* o)
{
    constexpr int light_giving_artifact = 20;
    return o && o->artifact == light_giving_artifact;
}

// ---------------------------------------------------------------------------
// Location names, and the naming, inventory-menu and artifact services the
// discoveries lists call. The naming commands are not built yet: any kind
// with an appearance may be given a name, and no artifact has been
// discovered.

const char* where_name(int where)
{
    static const char* const names[] = {"free",     "floor",     "contained", "invent",
                                        "minvent",  "migrating", "buried",    "onbill"};
    return where >= 0 && where < 8 ? names[where] : "unknown";
}

bool kind_is_callable(int kind)
{
    return kind_description(kind) != nullptr;
}

void call_object_type(obj* /*o*/)
{
}

int list_discovered_artifacts(int /*window*/)
{
    return 0;
}

// ---------------------------------------------------------------------------
// Novel titles are kept with the naming commands; until then a novel draws
// its title number and bears no title.

const char* pick_novel_title(std::int32_t* index)
{
    constexpr int title_count = 41;
    if (index && *index >= 0 && *index < title_count)
        return nullptr;
    const int drawn = rn2(title_count);
    if (index)
        *index = drawn;
    return nullptr;
}

// Filled in by the owner's module: until the floor has its effects, what
// the hero drops simply lies on his square.
void drop_object(obj* o)
{
    remove_from_invent(o);
    place_dropped_object(o);
}

void place_dropped_object(obj* o)
{
    place_object(o, hero.x, hero.y);
}

bool boulder_at(int x, int y)
{
    for (const obj* o = level.object_grid[x][y]; o; o = o->nexthere)
        if (o->otyp == KIND_BOULDER)
            return true;
    return false;
}

// ---------------------------------------------------------------------------
// Services of other modules that the object lists, weights and curse state
// call. Filled in by the owner's module.

// Nothing turns crysknives back yet: that comes with dropping objects.
void revert_crysknives(obj* /*o*/)
{
}

// No lock is being picked yet, so there is no target to forget.
void clear_pick_if_stale(obj* /*box*/)
{
}

// Nothing is eaten in part yet: the value stands as it is.
long scale_by_eaten(long value, const obj* /*food*/)
{
    return value;
}

// No spellbook is studied yet.
void stop_studying_cursed_book(obj* /*book*/)
{
}

// Two-weapon combat is not built yet, so no alternate weapon is in use.
void drop_alternate_weapon()
{
}

// No monster puts anything on yet, so no worn object gives it a property.
void apply_mon_worn_props(monst* /*m*/, obj* /*o*/, bool /*on*/, bool /*silent*/)
{
}

// No artifact row exists yet: only the luckstone brings luck.
bool brings_luck(const obj* o)
{
    return o && o->otyp == KIND_LUCKSTONE;
}

// ---------------------------------------------------------------------------
// Services the hero's inventory calls. Filled in by the owner's module.

// No artifact row exists yet, so there is no power to switch and every
// touch is allowed.
void apply_artifact_powers(obj* /*o*/, bool /*on*/, unsigned /*mask*/)
{
}

bool artifact_touch_check(obj* /*o*/, monst* /*toucher*/)
{
    return true;
}

// No quest artifact exists yet.
bool matches_quest_artifact(const obj* /*o*/)
{
    return false;
}

void quest_artifact_gained(obj* /*o*/)
{
}

void clear_contents_no_charge(obj* container)
{
    for (obj* o = container->cobj; o; o = o->nobj) {
        if (o->oclass != CLASS_COIN)
            obj_set(o, os_shop_free, false);
        if (o->cobj)
            clear_contents_no_charge(o);
    }
}

// No bill is kept yet, so no two objects share a price on one.
bool same_price(const obj* /*o*/, const obj* /*other*/)
{
    return false;
}

bool shk_in_own_shop(const monst* /*keeper*/)
{
    return false;
}

void charge_unpaid_use(obj* /*o*/)
{
}

bool is_throwing_weapon(const obj* o)
{
    constexpr int SKILL_DAGGER = 1, SKILL_PICK_AXE = 4, SKILL_SPEAR = 18;
    constexpr int piercing = 1;
    const object_kind& kind = object_kinds[o->otyp];
    const int skill = kind.skill;
    if ((o->oclass == CLASS_WEAPON || o->oclass == CLASS_TOOL) && skill >= -26 && skill <= -24)
        return true;
    if (o->oclass != CLASS_WEAPON)
        return false;
    if (skill == SKILL_SPEAR)
        return true;
    if (skill >= SKILL_DAGGER && skill <= SKILL_PICK_AXE && (kind_direction(kind) & piercing))
        return true;
    return o->otyp == KIND_WAR_HAMMER || o->otyp == KIND_AKLYS;
}

// Until the floor has its effects, a falling object simply lies at the
// hero's square.
void object_lands_here(obj* o, bool /*quietly*/)
{
    place_object(o, hero.x, hero.y);
}

// No one is punished yet.
void end_punishment()
{
}

// Filled in by the owner's module: nothing identifies the pack yet, so
// the debug identify menu can only count what is left to learn.
int count_unidentified(obj* list)
{
    int n = 0;
    for (const obj* o = list; o; o = o->nobj)
        n += not_fully_identified(o);
    return n;
}

void identify_in_pack(int /*how_many*/, bool /*learning*/)
{
}

int identify_one(obj* /*o*/)
{
    return 1;
}

// Filled in by the owner's module: no monster wears armour yet, so the
// species' own armour class is the whole of it.
int mon_armor_class(const monst* m)
{
    return m->data ? m->data->sp_ac : 10;
}

// Filled in by the owner's module: no item gives a property yet.
obj* source_of_property(int /*prop*/)
{
    return nullptr;
}

// Filled in by the owner's module: every touch is allowed.
void retouch_held_items(int /*drop_mode*/)
{
}

// ---------------------------------------------------------------------------
// Services the full object descriptions call. Filled in by the owner's
// module.

// Nothing is put on or taken off over several turns yet.
bool armor_being_taken_off(const obj* /*o*/)
{
    return false;
}

bool armor_in_transition(const obj* /*o*/)
{
    return false;
}

// No artifact has been discovered yet.
bool artifact_undiscovered(int row)
{
    return row > 0;
}

// No artifact row has a glow colour yet.
const char* glow_color_word(int /*row*/)
{
    return "";
}

const char* glow_verb(int count)
{
    static const char* const verbs[] = {"震える", "またたく", "光る", "輝く"};
    return verbs[count <= 0 ? 0 : count <= 4 ? 1 : count <= 12 ? 2 : 3];
}

// Until shops keep bills, what the object lists tell is the whole answer.
bool is_or_holds_unpaid(const obj* o)
{
    return has_unpaid_part(o);
}

// No shop asks a price yet.
long shop_price_of(const obj* /*o*/, bool* no_charge)
{
    *no_charge = false;
    return 0;
}

bool would_petrify_touch(const obj* corpse, bool forced)
{
    return (hero_is_blind() || forced) && !worn_gloves && !prop_held(prop_stoning_resistance)
           && corpse->otyp == KIND_CORPSE
           && (corpse->species == PM_CHICKATRICE || corpse->species == PM_COCKATRICE);
}

// Filled in by the owner's module: no one is engulfed yet, so no menu lists
// the hero beside his engulfer's goods.
char* describe_hero_self(char* out)
{
    out[0] = '\0';
    return out;
}

// Filled in by the owner's module: looking at the pile says nothing yet.
void describe_objects_here(int /*count*/, bool /*picked_some*/)
{
}

// ---------------------------------------------------------------------------
// Services picking up calls. Filled in by the owner's module.

// No bag of holding lightens its contents yet: what leaves a container
// takes its own weight with it.
long delta_cwt(obj* /*container*/, obj* o)
{
    return static_cast<long>(o->owt);
}

// No monster engulfs the hero yet, so there is no inventory to loot.
int loot_adjacent_monster(monst* /*m*/, int* /*asked*/, bool* looted)
{
    if (looted)
        *looted = false;
    return 0;
}

// No corpse rises yet: that comes with the corpse revival of the monsters.
bool revive_corpse(obj* /*corpse*/)
{
    return false;
}

// No shopkeeper watches the floor yet.
void shop_remote_theft(int /*x*/, int /*y*/)
{
}

// Stoning ends the game once the death of the hero by it is built.
int turn_hero_to_stone(const char* /*killer*/)
{
    return 0;
}

// The hero's polymorph into a named form is not built yet.
bool polymorph_into(int /*species_index*/)
{
    return false;
}

// No one rides yet, so no rider is too unskilled to reach the floor.
void say_cant_reach_from_steed()
{
}

// Only the floor and the ground are told apart until the engraving code
// names every surface.
const char* surface_word(int x, int y)
{
    const int typ = level.levl[x][y].typ;
    const bool indoors = (typ >= ROOM && !hero_on_named_level(named_levels.earth))
                         || (typ >= 1 && typ <= 12) || typ == DOOR || typ == SDOOR;
    return indoors ? "床" : "地面";
}

// Filled in by the owner's module: no artifact row exists yet, so none
// adds to-hit or damage, and nothing else bars two-weapon combat.
int artifact_dam_bonus(obj* /*o*/, monst* /*target*/, int /*value*/)
{
    return 0;
}

int artifact_hit_bonus(obj* /*o*/, monst* /*target*/)
{
    return 0;
}

bool two_weapon_allowed()
{
    return true;
}

// Filled in by the owner's module: no artifact strikes specially yet, and
// only silver harms a shade.
bool artifact_hit_effects(monst* /*attacker*/, monst* /*defender*/, obj* /*o*/, int* /*damage*/,
                          int /*roll*/)
{
    return false;
}

bool harms_shades(const obj* o)
{
    return kind_material(object_kinds[o->otyp]) == MAT_SILVER;
}

// Filled in by the owner's module: no artifact protects, and no armour
// piece is picked.
bool arti_protects(const obj* /*o*/, bool /*worn*/)
{
    return false;
}

obj* pick_random_armor_piece()
{
    return nullptr;
}

// Filled in by the owner's module: no artifact row exists yet, so none has
// an invoked power.
bool arti_has_invoke_power(const obj* /*o*/, int /*power*/)
{
    return false;
}
