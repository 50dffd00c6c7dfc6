// Religion, shops and the quest: what the rest of the game calls on while
// none of them is built.
#include "core/monsters/species_numbers.h"
#include "core/religion/religion.h"

#include <cstdio>

#include "core/commands/command_table.h"
#include "core/dungeon/level.h"
#include "core/monsters/monsters.h"
#include "core/hero/timer_queue.h"
#include "core/objects/objects.h"

// Commands of religion and shops: none is built yet.

int chat_command()
{
    return command_not_built();
}

int dopay()
{
    return command_not_built();
}

int offer_command()
{
    return command_not_built();
}

int pray_command()
{
    return command_not_built();
}

int turn_undead_command()
{
    return command_not_built();
}

// ---------------------------------------------------------------------------
// Alignment words, level sounds, the vault guard and the quest texts: the
// level has no special rooms and no vault, and no quest text is loaded.

const char* alignment_word(int alignment)
{
    switch (alignment) {
    case 1: return "秩序";
    case 0: return "中立";
    case -1: return "混沌";
    case -128: return "無心";
    default: return "不明";
    }
}

void level_sounds()
{
}

void vault_check()
{
}

void play_msg_sounds(const char* /*text*/)
{
    // No sound mapping can be configured yet.
}

quest_status_record quest_status = {};

bool is_quest_leader(const monst* m)
{
    return quest_status.leader_id != 0 && m->mon_id == quest_status.leader_id;
}

void load_qtlist()
{
}

long contained_gold_total()
{
    // Filled in by the owner's module: until containers hold anything the
    // hero's containers hold no gold.
    return 0;
}

void refresh_gem_prices()
{
    // No shop keeps a bill yet: there is no price to bring up to date.
}

void com_pager(int /*number*/)
{
}

// ---------------------------------------------------------------------------
// Finding objects by id. The hero's inventory and the migrating objects have
// no chains yet; every chain that exists is searched.

namespace {

obj* find_in_monsters(monst* chain, std::uint32_t id)
{
    for (monst* m = chain; m; m = m->nmon)
        if (obj* o = find_id_in_list(id, m->minvent))
            return o;
    return nullptr;
}

} // namespace

void obfree(obj* o, obj* /*heir*/)
{
    dealloc_obj(o);
}

obj* find_obj_by_id(std::uint32_t id)
{
    for (obj* chain : {invent, level.fobj, level.buried_objects, migrating_objects})
        if (obj* o = find_id_in_list(id, chain))
            return o;
    if (obj* o = find_in_monsters(level.fmon, id))
        return o;
    if (obj* o = find_in_monsters(migrating_monsters, id))
        return o;
    return find_in_monsters(mydogs, id);
}

// ---------------------------------------------------------------------------
// Bills and prices. No shop keeps a bill yet; the id-based price rule is
// already the real one, since splitting stacks keeps it even.

int id_price_adjustment(const obj* o, std::uint32_t id)
{
    const object_kind& k = object_kinds[o->otyp];
    const bool glass_gem = o->oclass == CLASS_GEM && kind_material(k) == MAT_GLASS;
    return !kind_has(k, kb_identified) && !glass_gem && id % 4 == 0 ? 1 : 0;
}

bool square_is_costly(int /*x*/, int /*y*/)
{
    return false;
}

bool can_bill_obj(monst** keeper, const obj* /*o*/, const room* /*shop*/, bool /*reset*/)
{
    if (keeper)
        *keeper = nullptr;
    return false;
}

long charge_for_stolen(obj* /*o*/, int /*x*/, int /*y*/)
{
    return 0;
}

long unpaid_cost(const obj* /*o*/, bool /*with_contents*/)
{
    return 0;
}

void drop_from_bill(obj* /*o*/, monst* /*keeper*/)
{
}

void put_on_bill(obj* o, bool used_up, bool /*silent*/)
{
    // A used-up object still has to be kept somewhere: the bill list holds
    // it until shops settle their bills.
    if (!used_up)
        return;
    if (o->timed)
        stop_all_obj_timers(o);
    o->where = OBJ_ONBILL;
    o->nobj = bill_objects;
    bill_objects = o;
}

void reprice_billed_obj(obj* /*o*/, long /*amount*/)
{
}

void splitbill(obj* /*o*/, obj* /*split_off*/)
{
}

void globby_bill_fixup(obj* /*glob*/, obj* /*absorbed*/)
{
}

// Sounds are not built yet: the statement is accepted and changes nothing.
void add_sound_mapping(const char* /*text*/)
{
}

bool shk_following_hero(const monst* /*m*/)
{
    // No shopkeeper record exists yet, so none follows the hero.
    return false;
}

// ---------------------------------------------------------------------------
// Owners, priests and shopkeepers by name. No shop, temple or minion exists
// yet: only the hero owns anything, a priest is called by what he is, and a
// shopkeeper by the name given to him.

void owner_prefix(char* buffer, const obj* o)
{
    std::snprintf(buffer, 256, "%s", o && o->where == OBJ_INVENT ? "あなたの" : "");
}

const char* temple_priest_name(const monst* m, char* buffer)
{
    const bool female = (m->status1 & ms1_is_female) != 0;
    const char* word = m->mnum == PM_HIGH_PRIEST ? "法王"
                       : m->mnum == PM_ALIGNED_PRIEST ? (female ? "尼僧" : "僧侶")
                                                      : m->data->sp_name;
    std::snprintf(buffer, 256, "%s", word);
    return buffer;
}

const char* shkname(const monst* m)
{
    return m->extra && m->extra->given_name ? m->extra->given_name : m->data->sp_name;
}

void stock_shop(room* /*r*/, int /*shop_type*/)
{
}

void add_shop_damage(int /*x*/, int /*y*/, long /*cost*/)
{
}

// Filled in by the owner's module: the quest's speakers and the temples'
// protection. Until they come nobody speaks and no temple protects.

void note_nemesis_nearby(monst* /*m*/)
{
}

void quest_talk(monst* /*m*/)
{
}

bool sanctuary_protects(const monst* /*m*/, int /*x*/, int /*y*/)
{
    return false;
}

bool priest_in_own_temple(const monst* /*priest*/)
{
    return false;
}

// Filled in by the owner's module: the vault guard, the quest's nemesis and
// shops losing their keepers. Until they come a guard may always go.

bool guard_dismissed(monst* /*guard*/)
{
    return true;
}

void quest_nemesis_died()
{
}

void shopkeeper_gone(monst* /*keeper*/)
{
}

// Filled in by the owner's module: shopkeepers and priests keep their
// places until their movers come.

int shk_move(monst* /*keeper*/)
{
    return 0;
}

int priest_move(monst* /*priest*/)
{
    return 0;
}

void shk_after_move(monst* /*keeper*/)
{
}

// Filled in by the owner's module.
bool priest_shares_alignment(const monst* /*priest*/)
{
    return false;
}

// Filled in by the owner's module: the keeper on the shop's own floor.
bool shop_is_attended(const room* shop)
{
    const monst* keeper = shop->resident;
    return keeper && keeper->x >= shop->lx && keeper->x <= shop->hx && keeper->y >= shop->ly
        && keeper->y <= shop->hy;
}

// Filled in by the owner's module: no god strikes yet.
void temple_god_strikes(monst* /*priest*/)
{
}

// Filled in by the owner's module: the hero is never found walled in yet.
bool hero_walled_in()
{
    return false;
}

// Filled in by the owner's module: no level script leaves an arrival text
// yet, no leader has admitted the hero below the home level, and no quest
// or endgame monster exists to act.
void flush_level_message()
{
}

bool quest_descent_ok()
{
    return false;
}

bool quest_leader_dead()
{
    return false;
}

void quest_level_arrival()
{
}

void reset_endgame_hostility(monst* /*m*/)
{
}
