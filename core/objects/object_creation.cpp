// Object creation: every object comes into being here, with the random
// starting state of its class, and the makers that put new objects, gold,
// corpses and statues on the map or fill a new container.
#include <cstring>

#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/end_game/end_game.h"
#include "core/frame/alloc.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/frame/turn_loop.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/timer_queue.h"
#include "core/item_use/item_use.h"
#include "core/magic/magic.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_numbers.h"
#include "core/objects/artifacts.h"
#include "core/objects/corpse_timers.h"
#include "core/objects/curse_state.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/object_lists.h"
#include "core/objects/objects.h"

namespace {

// Draws, builds and places objects. make_random_obj picks a class by percentage and a kind by its
// probability, then hands over to mksobj, which allocates a zeroed object, rolls the state of its
// class, adds the state of its kind and weighs it last. Boxes and bags call back into this path
// through fill_container, so one call can create many objects. The makers that take a square add
// the placing. Code that changes quantity or species after mksobj has to weigh the object again,
// and the order of the random draws decides what a given random sequence produces.
struct class_share {
    int percent;
    int object_class;
};

// In this and the following tables the shares add up to 100, and a row of zeros ends the table.
// Keep both when changing a share, as draw_class counts on them.
constexpr class_share normal_classes[] = {
    {10, CLASS_WEAPON}, {10, CLASS_ARMOR},  {20, CLASS_FOOD},   {8, CLASS_TOOL},
    {8, CLASS_GEM},     {16, CLASS_POTION}, {16, CLASS_SCROLL}, {4, CLASS_SPELLBOOK},
    {4, CLASS_WAND},    {3, CLASS_RING},    {1, CLASS_AMULET},  {0, 0},
};
constexpr class_share old_style_classes[] = {
    {12, CLASS_WEAPON}, {12, CLASS_ARMOR}, {22, CLASS_FOOD}, {22, CLASS_POTION},
    {22, CLASS_SCROLL}, {5, CLASS_WAND},   {5, CLASS_RING},  {0, 0},
};
constexpr class_share hellish_classes[] = {
    {20, CLASS_WEAPON}, {20, CLASS_ARMOR}, {16, CLASS_FOOD}, {12, CLASS_TOOL},
    {10, CLASS_GEM},    {1, CLASS_POTION}, {1, CLASS_SCROLL}, {8, CLASS_WAND},
    {8, CLASS_RING},    {4, CLASS_AMULET}, {0, 0},
};
// The one table with coins; weapons, armour and tools are absent, so random contents don't include
// further containers.
constexpr class_share container_classes[] = {
    {18, CLASS_GEM},    {15, CLASS_FOOD}, {18, CLASS_POTION}, {18, CLASS_SCROLL},
    {12, CLASS_SPELLBOOK}, {7, CLASS_COIN}, {6, CLASS_WAND},   {5, CLASS_RING},
    {1, CLASS_AMULET},  {0, 0},
};

// Lower end of the range from which fill_container draws a gem in place of a rock.
constexpr int KIND_FIRST_GEM = KIND_DILITHIUM;

constexpr int troll_class = 46;
// The ordinary species: those past this index are never drawn at random.
constexpr int ordinary_species_count = 326;

// Subtracts shares until the draw is used up. With normal_classes a draw of 25 leaves 15 after
// weapons and 5 after armour, then food's 20 takes it below zero, so food is returned.
int draw_class(const class_share* table)
{
    int remainder = rn_1_to(100);
    const class_share* row = table;
    // Looking ahead at row[1] stops the walk on the last real row, so the closing zero row is
    // never returned.
    while ((remainder -= row->percent) > 0 && row[1].percent > 0)
        ++row;
    return row->object_class;
}

bool class_starts_unseen(int object_class)
{
    switch (object_class) {
    case CLASS_WAND: case CLASS_RING: case CLASS_POTION: case CLASS_SCROLL:
    case CLASS_GEM: case CLASS_SPELLBOOK: case CLASS_WEAPON: case CLASS_TOOL:
        return true;
    default:
        return false;
    }
}

// Decides whether a new object has os_appearance_seen. Armour, for example, starts seen, except
// for stackable kinds, shields 130 to 132 and the shield of reflection.
bool appearance_starts_seen(int kind)
{
    const object_kind& k = object_kinds[kind];
    if (class_starts_unseen(k.kind_class) || kind_has(k, kb_stackable))
        return false;
    return !((kind >= KIND_ELVEN_SHIELD && kind <= KIND_ORCISH_SHIELD)
             || kind == KIND_SHIELD_OF_REFLECTION);
}

bool is_missile_skill(int skill)
{
    return skill >= -25 && skill <= -21;
}

// Tests this one bit only; extinct and genocided species still pass, and init_kind_state checks
// those itself.
bool no_corpse(int species_index)
{
    return (species_vitals[species_index].vital_flags & vital_no_corpse) != 0;
}

void init_weapon(obj* o)
{
    const bool missile = is_missile_skill(object_kinds[o->otyp].skill);
    // Missiles come in stacks of 6 to 11; other weapons keep the quantity of 1 from mksobj.
    if (missile)
        o->quan = 6 + rn2(6);
    // One weapon in 11 gets a bonus, and half of those are blessed. The next test takes a tenth of
    // the remaining 10 in 11, so again 1 in 11 is cursed with a penalty. The other 9 in 11 keep
    // enchantment 0.
    if (!rn2(11)) {
        o->enchant = static_cast<std::int8_t>(rn_exp_level(3));
        obj_set(o, os_blessed, rn2(2) != 0);
    } else if (!rn2(10)) {
        make_cursed(o);
        o->enchant = static_cast<std::int8_t>(-rn_exp_level(3));
    } else {
        random_bless_or_curse(o, 10);
    }
    if (missile && !rn2(100))
        obj_set(o, os_trapped, true);
}

void init_armor(obj* o)
{
    const int kind = o->otyp;
    const bool bad_kind = kind == KIND_FUMBLE_BOOTS || kind == KIND_LEVITATION_BOOTS
                          || kind == KIND_HELM_OF_OPPOSITE_ALIGNMENT || kind == KIND_FUMBLE_GLOVES;
    // The bad kinds are cursed 9 times in 10 and skip the second draw. For other armour the chance
    // is 9/10 times 1/11, about 8 in 100.
    if (rn2(10) && (bad_kind || !rn2(11))) {
        make_cursed(o);
        o->enchant = static_cast<std::int8_t>(-rn_exp_level(3));
    } else if (!rn2(10)) {
        obj_set(o, os_blessed, rn2(2) != 0);
        o->enchant = static_cast<std::int8_t>(rn_exp_level(3));
    } else {
        random_bless_or_curse(o, 10);
    }
}

void init_ring(obj* o)
{
    const int kind = o->otyp;
    if (kind_has(object_kinds[kind], kb_has_charges)) {
        // Comes before the enchantment because the sign of the enchantment usually follows the
        // blessing or curse rolled here.
        random_bless_or_curse(o, 3);
        if (rn2(10)) {
            if (rn2(10) && (obj_has(o, os_blessed) || obj_has(o, os_cursed)))
                o->enchant = static_cast<std::int8_t>(buc_sign(o) * rn_exp_level(3));
            else
                o->enchant = static_cast<std::int8_t>(rn2(2) ? rn_exp_level(3) : -rn_exp_level(3));
        }
        // Reached with 0 by the one ring in 10 that skipped the step above. The new value lies
        // between -2 and 3 and may be 0 again.
        if (o->enchant == 0) {
            // Two draws in this order: the operands of '-' have none.
            const int up = rn2(4);
            o->enchant = static_cast<std::int8_t>(up - rn2(3));
        }
        // Four in five rings with a negative enchantment go through make_cursed, whatever the
        // first roll gave.
        if (o->enchant < 0 && rn2(5))
            make_cursed(o);
    } else if (rn2(10)
               && (kind == KIND_RING_TELEPORT || kind == KIND_RING_POLYMORPH
                   || kind == KIND_RING_AGGRAVATE || kind == KIND_RING_HUNGER || !rn2(9))) {
        // The four kinds named above end up here 9 times in 10; any other ring without charges has
        // 9/10 times 1/9, which is 1 in 10.
        make_cursed(o);
    }
}

void init_amulet(obj* o)
{
    const int kind = o->otyp;
    // Recorded only when the amulet is made with init set, since mksobj doesn't come through here
    // otherwise.
    if (kind == KIND_AMULET_OF_YENDOR)
        game_context.made_amulet = true;
    // Even the three harmful kinds escape the sure curse one time in 10 and take the ordinary roll
    // instead.
    if (!rn2(10))
        random_bless_or_curse(o, 10);
    else if (kind == KIND_AMULET_STRANGLE || kind == KIND_AMULET_CHANGE || kind == KIND_AMULET_RESTFUL)
        make_cursed(o);
    else
        random_bless_or_curse(o, 10);
}

void init_tool(obj* o)
{
    switch (o->otyp) {
    case KIND_LARGE_BOX:
    case KIND_CHEST:
        // The lock must be rolled before the filling, because fill_container allows a locked box
        // two more objects than an open one.
        obj_set(o, os_locked, rn2(5) != 0);
        obj_set(o, os_trapped, !rn2(10));
        fill_container(o);
        break;
    case KIND_ICE_BOX: case KIND_SACK: case KIND_OILSKIN_SACK: case KIND_BAG_OF_HOLDING:
        fill_container(o);
        break;
    case KIND_BAG_OF_TRICKS:
    case KIND_HORN_OF_PLENTY:
        // enchant serves as the store of uses for tools like these, here 1 to 20.
        o->enchant = static_cast<std::int8_t>(rn_1_to(20));
        break;
    case KIND_TALLOW_CANDLE:
    case KIND_WAX_CANDLE:
        o->enchant = 1;
        o->age = 20 * object_kinds[o->otyp].cost;
        obj_set(o, os_lit, false);
        // Half the time a single candle, otherwise 1 to 7, so a lone candle turns up in 4 of 7
        // cases.
        o->quan = 1 + (rn2(2) ? rn2(7) : 0);
        random_bless_or_curse(o, 5);
        break;
    case KIND_BRASS_LANTERN:
    case KIND_OIL_LAMP:
        o->enchant = 1;
        // Replaces the creation turn that mksobj stored in age with 1000 to 1499. The magic lamp
        // below sets no age of its own.
        o->age = 1000 + rn2(500);
        obj_set(o, os_lit, false);
        random_bless_or_curse(o, 5);
        break;
    case KIND_MAGIC_LAMP:
        o->enchant = 1;
        obj_set(o, os_lit, false);
        random_bless_or_curse(o, 2);
        break;
    case KIND_EXPENSIVE_CAMERA: case KIND_TINNING_KIT: case KIND_MAGIC_MARKER:
        // Gives 30 to 99, which still fits the signed eight bits of enchant; a larger range must
        // stay within 127.
        o->enchant = static_cast<std::int8_t>(30 + rn2(70));
        break;
    case KIND_CRYSTAL_BALL:
        o->enchant = static_cast<std::int8_t>(rn_1_to(5));
        random_bless_or_curse(o, 2);
        break;
    case KIND_GREASE:
        o->enchant = static_cast<std::int8_t>(rn_1_to(25));
        random_bless_or_curse(o, 10);
        break;
    case KIND_FIGURINE: {
        int redraws = 0;
        // Human species are drawn again, at most 30 times; if the 31st draw is human too, it
        // stays.
        do
            o->species = random_species();
        while ((species_table[o->species].sp_flags2 & m2_human) && ++redraws <= 30);
        random_bless_or_curse(o, 4);
        break;
    }
    case KIND_MAGIC_FLUTE: case KIND_FROST_HORN: case KIND_FIRE_HORN: case KIND_MAGIC_HARP:
    case KIND_DRUM_OF_EARTHQUAKE:
        o->enchant = static_cast<std::int8_t>(4 + rn2(5));
        break;
    case KIND_BELL_OF_OPENING:
        o->enchant = 3;
        break;
    default:
        break;
    }
}

void init_egg(obj* o)
{
    o->species = -1;
    // Two eggs in three keep species -1, which stands for no species.
    if (rn2(3))
        return;
    // The limit keeps creation from hanging when hardly any species qualifies; after 200 failures
    // the egg stays at -1.
    for (int tries = 0; tries < 200; ++tries) {
        const int s = valid_egg_species(random_species());
        if (s >= 0 && !species_or_young_genocided(s)) {
            o->species = s;
            break;
        }
    }
}

void init_tin(obj* o)
{
    o->species = -1;
    // One tin in six is given its kind with no species set. The rest look for a species that has
    // nutrition and may leave a corpse, and keep -1 if 200 draws find none.
    if (!rn2(6)) {
        choose_tin_kind(o, -1);
    } else {
        for (int tries = 0; tries < 200; ++tries) {
            const int s = corpse_species_of(random_species());
            if (species_table[s].sp_nutrition != 0 && !no_corpse(s)) {
                o->species = s;
                choose_tin_kind(o, -2);
                break;
            }
        }
    }
    random_bless_or_curse(o, 10);
}

void init_food(obj* o)
{
    o->oeaten = 0;
    const int kind = o->otyp;
    switch (kind) {
    case KIND_CORPSE: {
        int tries = 50;
        do
            o->species = corpse_species_of(random_species());
        while (no_corpse(o->species) && --tries > 0);
        // tries reaches 0 only when all 50 draws gave a species without a corpse. A good 50th draw
        // leaves it at 1 and is kept.
        if (tries == 0)
            o->species = PM_HUMAN;
        // Leaves before the pair roll at the end, so a corpse remains single; kelp returns early
        // too, having rolled its own quantity.
        return;
    }
    case KIND_EGG:
        init_egg(o);
        break;
    case KIND_KELP:
        o->quan = rn_1_to(2);
        return;
    case KIND_SLIME_MOLD:
        // For fruit, enchant holds the number of the current fruit and not a bonus.
        o->enchant = static_cast<std::int8_t>(game_context.current_fruit);
        break;
    case KIND_TIN:
        init_tin(o);
        break;
    default:
        break;
    }
    // Eggs, tins and fruit may come in pairs like any other food; a glob is
    // always one.
    if (kind >= KIND_FIRST_GLOB && kind <= KIND_LAST_GLOB) {
        o->quan = 1;
        obj_set(o, os_glob | os_stats_known | os_appearance_seen, true);
        // Maps kinds 246 to 249 onto species 203 to 206. This holds only while the globs and their
        // species stand in the same order in both tables.
        o->species = kind - 43;
        return;
    }
    if (kind != KIND_MEAT_RING && !rn2(6))
        o->quan = 2;
}

void init_wand(obj* o)
{
    // Wishing gets 1 to 3 charges, wands without a direction 11 to 15 and all others 4 to 8.
    if (o->otyp == KIND_WAND_WISHING)
        o->enchant = static_cast<std::int8_t>(rn_1_to(3));
    else
        o->enchant = static_cast<std::int8_t>(kind_direction(object_kinds[o->otyp]) == DIR_NONE
                                                  ? 11 + rn2(5)
                                                  : 4 + rn2(5));
    random_bless_or_curse(o, 17);
    set_obj_state_field(o, os_recharge_shift, 3, 0);
}

void init_gem(obj* o)
{
    // Gems carry species 0 in place of the -1 that mksobj sets beforehand.
    o->species = 0;
    switch (o->otyp) {
    case KIND_LOADSTONE:
        make_cursed(o);
        break;
    case KIND_ROCK:
        o->quan = 6 + rn2(6);
        break;
    case KIND_LUCKSTONE:
        o->quan = 1;
        break;
    default:
        // One time in six a pair. The loadstone has no such roll and keeps the quantity of 1 from
        // mksobj.
        o->quan = !rn2(6) ? 2 : 1;
        break;
    }
}

void init_statue(obj* o)
{
    o->species = random_species();
    // The depth decides the chance of a book. Up to difficulty 3 the draw can't exceed 10, so
    // there is none; at 4 it is 1 in 12, and at 20 it is 9 in 20. Species of size 0 never hold
    // one.
    if (species_table[o->species].sp_size != 0 && rn2(level_difficulty() / 2 + 10) > 10)
        add_to_container(o, make_random_obj(CLASS_SPELLBOOK, false));
}

// The random state of the class. Coins, the iron ball, the chain and venom
// have none.
void init_class_state(obj* o)
{
    switch (o->oclass) {
    case CLASS_WEAPON: init_weapon(o); break;
    case CLASS_ARMOR: init_armor(o); break;
    case CLASS_RING: init_ring(o); break;
    case CLASS_AMULET: init_amulet(o); break;
    case CLASS_TOOL: init_tool(o); break;
    case CLASS_FOOD: init_food(o); break;
    case CLASS_POTION:
    case CLASS_SCROLL: random_bless_or_curse(o, 4); break;
    case CLASS_SPELLBOOK:
        o->use_count = 0;
        random_bless_or_curse(o, 17);
        break;
    case CLASS_WAND: init_wand(o); break;
    case CLASS_GEM: init_gem(o); break;
    case CLASS_ROCK:
        if (o->otyp == KIND_STATUE)
            init_statue(o);
        break;
    default: break;
    }
}

// The state keyed by kind that every new object gets, initialised or not.
void init_kind_state(obj* o)
{
    int kind = o->otyp;
    // All potions but oil share the water case below, which resets their species to 0.
    if (o->oclass == CLASS_POTION && kind != KIND_POT_OIL)
        kind = KIND_WATER;
    switch (kind) {
    case KIND_CORPSE:
        // Still -1 when the corpse was made without init. A draw that can't leave a corpse, is
        // extinct or is genocided is replaced by the species of the hero's role.
        if (o->species == -1) {
            o->species = corpse_species_of(random_species());
            if (species_vitals[o->species].vital_flags
                & (vital_no_corpse | vital_extinct | vital_genocided))
                o->species = current_role.male_species;
        }
        set_obj_species(o, o->species);
        break;
    case KIND_FIGURINE:
    case KIND_STATUE:
        if (o->species == -1)
            o->species = random_species();
        set_obj_species(o, o->species);
        break;
    case KIND_EGG:
        set_obj_species(o, o->species);
        break;
    case KIND_POT_OIL:
        // Overwrites the creation turn: for oil, age is a fixed starting amount.
        o->age = 400;
        o->species = 0;
        break;
    case KIND_LEASH:
    case KIND_WATER:
        o->species = 0;
        break;
    case KIND_NOVEL:
        o->species = -1;
        // The picker gets the address of species along with its request, which is why the -1 is
        // stored first. A null title leaves the book unnamed.
        if (const char* title = pick_novel_title(&o->species))
            set_obj_name(o, title);
        break;
    default:
        break;
    }
}

// The range test has to stay in front of the table read, as an object's species can be -1.
bool corpse_timer_species(int s)
{
    return s == PM_LIZARD || s == PM_LICHEN
           || is_rider(s)
           || (s >= 0 && s < species_count && species_table[s].sp_class == troll_class);
}

} // namespace

// The new object is on no list and no square; the caller must place it or put it into a container.
// The kind is used as an index without a check.
obj* mksobj(int kind, bool init, bool artifact)
{
    obj* o = static_cast<obj*>(alloc_or_panic(sizeof(obj)));
    // The later steps set only what differs from zero, so contents, artifact number, enchantment
    // and curse flags all depend on this clearing.
    std::memset(o, 0, sizeof(obj));
    const object_kind& k = object_kinds[kind];
    o->age = monster_turn_counter;
    o->o_id = take_next_id();
    o->quan = 1;
    o->oclass = k.kind_class;
    o->otyp = static_cast<std::int16_t>(kind);
    o->where = OBJ_FREE;

    obj_set(o, os_appearance_seen, appearance_starts_seen(kind));
    obj_set(o, os_stats_known, !kind_has(k, kb_shows_stats));
    // Marks the species as not yet chosen; init_kind_state looks for this value in corpses,
    // figurines and statues.
    o->species = -1;

    if (init) {
        if (o->oclass < CLASS_WEAPON || o->oclass > CLASS_VENOM)
            panic("mksobj tried to make type %d, class %d.", kind, o->oclass);
        init_class_state(o);
        // One weapon in 20 and one armour piece in 40 is offered to create_artifact. Its return
        // value must replace o, since later steps work on whatever object comes back.
        if (artifact && ((o->oclass == CLASS_WEAPON && !rn2(20)) || (o->oclass == CLASS_ARMOR && !rn2(40))))
            o = create_artifact(o, artifact_no_alignment);
        if (o->otyp == KIND_SPLINT_MAIL && hero_role_is(PM_SAMURAI)
            && (turn_counter <= 1 || in_quest_dungeon(hero.cur_level)))
            obj_set(o, os_erodeproof | os_proof_known, true);
    }

    // Has to follow the class state, because it fills in a species only where that step left -1.
    init_kind_state(o);
    // A kind that exists once must be an artifact even if the caller asked for none; the test on
    // artifact prevents making it one twice.
    if (kind_has(object_kinds[o->otyp], kb_one_of_a_kind) && o->artifact == 0)
        o = create_artifact(o, artifact_no_alignment);
    // Last, when quantity, species and contents are settled.
    update_object_weight(o);
    return o;
}

obj* make_random_obj(int object_class, bool artifact)
{
    // Drawn before the class, so swapping the two would change the result of a given random
    // sequence.
    int p = rn_1_to(1000);
    if (object_class == 0) {
        const class_share* table = normal_classes;
        if (hero_on_rogue_level())
            table = old_style_classes;
        else if (in_hellish_dungeon(hero.cur_level))
            table = hellish_classes;
        object_class = draw_class(table);
    }
    int kind = class_first_kind[object_class];
    // Walks the kinds of the class by probability. If the first two had 55 and 60, a draw of 100
    // would leave 45 and then -15, giving the second. Nothing bounds the walk, so the
    // probabilities of a class must reach 1000; the check below panics when it ends in another
    // class.
    while ((p -= object_kinds[kind].prob) > 0)
        ++kind;
    if (object_kinds[kind].kind_class != object_class || !kind_names[object_kinds[kind].name_index].name)
        panic("probtype error, oclass=%d i=%d", object_class, kind);
    return mksobj(kind, true, artifact);
}

// The object is complete, weight included, before it reaches the square.
obj* make_kind_at(int kind, int x, int y, bool init, bool artifact)
{
    obj* o = mksobj(kind, init, artifact);
    place_object(o, x, y);
    return o;
}

obj* make_random_obj_at(int object_class, int x, int y, bool artifact)
{
    obj* o = make_random_obj(object_class, artifact);
    place_object(o, x, y);
    return o;
}

obj* make_gold_at(long amount, int x, int y)
{
    // An amount below 1 asks for a random sum. At depth 4 d is 8, so first is 1 to 3; with
    // difficulty 4 the other factor is 1 to 6, and the result lies between 2 and 19.
    if (amount < 1) {
        int d = 12 - level_depth(hero.cur_level);
        // Without this floor the divisor would be 0 at depth 12 and negative below it.
        if (d < 2)
            d = 2;
        const long first = rn_1_to(30 / d);
        amount = first * rn_1_to(level_difficulty() + 2) + 1;
    }
    // A square keeps one pile: gold already there grows, and only an empty square gets a new
    // object.
    obj* gold = gold_at_square(x, y);
    if (gold) {
        gold->quan += static_cast<std::int32_t>(amount);
    } else {
        gold = make_kind_at(KIND_GOLD_PIECE, x, y, true, false);
        gold->quan = static_cast<std::int32_t>(amount);
    }
    update_object_weight(gold);
    return gold;
}

obj* make_body_or_statue(int kind, monst* source, const species* sp, int x, int y, bool init)
{
    if (kind != KIND_CORPSE && kind != KIND_STATUE)
        impossible("making corpstat type %d", kind);
    obj* o;
    // The square 0,0 means no fixed place: the object is made loose and teleport_object finds it
    // one.
    if (x == 0 && y == 0) {
        o = mksobj(kind, init, false);
        teleport_object(o);
    } else {
        o = make_kind_at(kind, x, y, init, false);
    }
    if (source) {
        save_mon_traits(o, source);
        if (!sp)
            sp = source->data;
    }
    // With neither a species nor a source, the species chosen by mksobj stands.
    if (!sp)
        return o;
    const int old_species = o->species;
    o->species = monsndx(sp);
    update_object_weight(o);
    // The corpse was created with a species of its own, and its timers belong to that one. If the
    // old or the new species is a special case, say a troll turned into something ordinary, they
    // are dropped and set afresh.
    if (kind == KIND_CORPSE && (corpse_timer_species(old_species) || corpse_timer_species(o->species))) {
        stop_all_obj_timers(o);
        schedule_corpse_timer(o);
    }
    return o;
}

// A negative index passes no species on, so the corpse keeps the one it was created with.
// make_statue_at works the same way.
obj* make_corpse_at(int species_index, int x, int y, bool init)
{
    const species* sp = species_index >= 0 ? &species_table[species_index] : nullptr;
    return make_body_or_statue(KIND_CORPSE, nullptr, sp, x, y, init);
}

obj* make_statue_at(int species_index, int x, int y, bool init)
{
    const species* sp = species_index >= 0 ? &species_table[species_index] : nullptr;
    return make_body_or_statue(KIND_STATUE, nullptr, sp, x, y, init);
}

int random_statue_species()
{
    return random_species();
}

void fill_container(obj* box)
{
    int n = 0;
    // Sets the upper limit only. The loop draws from 0 to n, so a locked chest holds 0 to 7
    // objects and any container may turn out empty.
    switch (box->otyp) {
    case KIND_LARGE_BOX: n = obj_has(box, os_locked) ? 5 : 3; break;
    case KIND_CHEST: n = obj_has(box, os_locked) ? 7 : 5; break;
    case KIND_ICE_BOX: n = 20; break;
    case KIND_SACK:
    case KIND_OILSKIN_SACK:
        // A sack of the starting kit comes empty.
        n = (turn_counter <= 1 && !level_building) ? 0 : 1;
        break;
    case KIND_BAG_OF_HOLDING: n = 1; break;
    default: break;
    }
    box->cobj = nullptr;
    for (n = rn2(n + 1); n > 0; --n) {
        obj* item;
        if (box->otyp == KIND_ICE_BOX) {
            item = mksobj(KIND_CORPSE, true, true);
            // Kept cold from the start: its age counts from when it leaves the box.
            item->age = 0;
            // Both timers have to go along with the age, or the corpse would rot or revive inside
            // the box.
            cancel_timer(ROT_CORPSE, owner_of(item));
            cancel_timer(REVIVE_MON, owner_of(item));
        } else {
            item = make_random_obj(draw_class(container_classes), true);
            if (item->oclass == CLASS_COIN) {
                // Coins get no quantity from their class state. At difficulty 4 this gives 1 to 6
                // times 1 to 75, at most 450. Keeping first in a variable fixes the order of the
                // two draws.
                const int first = rn_1_to(level_difficulty() + 2);
                item->quan = first * rn_1_to(75);
                update_object_weight(item);
            } else if (item->otyp == KIND_ROCK) {
                while (item->otyp == KIND_ROCK)
                    item->otyp = static_cast<std::int16_t>(pick_kind_in_range(KIND_FIRST_GEM, KIND_LOADSTONE));
                // init_gem made the rocks a stack of 6 to 11; the gem that replaces them is a
                // single one.
                if (item->quan > 2)
                    item->quan = 1;
                update_object_weight(item);
            } else if (box->otyp == KIND_BAG_OF_HOLDING) {
                // A bag of holding never starts with what would blow it up.
                if (item->otyp == KIND_BAG_OF_HOLDING || item->otyp == KIND_BAG_OF_TRICKS) {
                    item->otyp = KIND_SACK;
                    item->enchant = 0;
                    update_object_weight(item);
                } else if (item->otyp == KIND_WAND_CANCELLATION) {
                    // The range contains cancellation itself, so a draw may hit it again and has
                    // to be repeated.
                    while (item->otyp == KIND_WAND_CANCELLATION)
                        item->otyp = static_cast<std::int16_t>(pick_kind_in_range(KIND_FIRST_WAND, KIND_LAST_WAND));
                }
            }
        }
        add_to_container(box, item);
    }
}

int random_species()
{
    // rndmonst has the first say; the even draw below is only for when it finds nothing.
    if (const species* sp = rndmonst())
        return monsndx(sp);
    // Unique species and those never made at random are refused everywhere; the third bit depends
    // on whether the hero is in a hellish dungeon.
    const std::uint16_t refused = in_hellish_dungeon(hero.cur_level)
                                      ? (gen_unique | gen_never_random | gen_never_in_hell)
                                      : (gen_unique | gen_never_random | gen_hell_only);
    int s;
    do
        s = rn2(ordinary_species_count);
    while (species_table[s].sp_gen & refused);
    return s;
}

// One object in n changes, half of them each way: with n = 4, 1 in 8 is blessed, 1 in 8 cursed and
// 6 in 8 stay as they are. An object already blessed or cursed is left alone and uses no draw.
void random_bless_or_curse(obj* o, int n)
{
    if (obj_has(o, os_blessed) || obj_has(o, os_cursed))
        return;
    if (!rn2(n)) {
        if (rn2(2))
            make_blessed(o);
        else
            make_cursed(o);
    }
}

// Fills a record the caller owns, with no allocation, id or weight, so it can stand for a kind but
// is not a full object.
void init_dummy_obj(obj* record, int kind, long quantity)
{
    std::memset(record, 0, sizeof(obj));
    record->otyp = static_cast<std::int16_t>(kind);
    record->oclass = object_kinds[kind].kind_class;
    if (record->oclass != CLASS_AMULET)
        obj_set(record, os_stats_known, !kind_has(object_kinds[kind], kb_shows_stats));
    // A quantity of 0 counts as 1.
    record->quan = quantity ? static_cast<std::int32_t>(quantity) : 1;
    record->species = -1;
    if (kind == KIND_SLIME_MOLD)
        record->enchant = static_cast<std::int8_t>(game_context.current_fruit);
}

int pick_kind_in_range(int first, int last)
{
    if (first == last)
        return first;
    int total = 0;
    for (int k = first; k <= last; ++k)
        total += object_kinds[k].prob;
    // Without any probability in the range, each kind is equally likely.
    if (total == 0)
        return first + rn2(last - first + 1);
    int draw = rn_1_to(total);
    int k = first;
    // With probabilities 2, 0 and 3, draws 1 and 2 give the first kind and 3 to 5 the third; a
    // kind of probability 0 is passed over.
    while ((draw -= object_kinds[k].prob) >= 1 && k < last)
        ++k;
    return k;
}
