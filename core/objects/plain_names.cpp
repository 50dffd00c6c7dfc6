// The plain name of an object and the names of corpses: what the hero knows
// of the object decides the words, and naming an object the hero can see
// teaches him its appearance. Both write at name_prefix_room of a fresh
// buffer, so that the full description can put words in front in place.
#include <cstring>

#include "core/frame/message.h"
#include "core/frame/program_state.h"
#include "core/frame/utilities.h"
#include "core/hero/hero_actions.h"
#include "core/item_use/item_use.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_numbers.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/object_names.h"
#include "core/options/flags.h"

namespace {

// Null for an index outside the table, which callers also use to test whether the object has a
// valid species.
const char* species_name_of(int index)
{
    return index >= 0 && index < species_count ? species_table[index].sp_name : nullptr;
}

// What the hero knows of one object for one call.
struct knowledge {
    // Copied from the object once obj_base_name has updated its bits. The helpers read this copy,
    // so identification_override can make everything known for one call without changing the
    // object.
    bool stats;         // stats_known
    bool seen;          // appearance_seen
    bool buc;           // buc_known
    bool identified;    // the kind's identified bit
};

// obj_base_name replaces a missing look with actual. called stays null when the player has given
// the kind no name, and the helpers test for that.
struct kind_words {
    const char* actual;     // the true name, the samurai's word in its place
    const char* look;       // the description, or the true name for a kind without one
    const char* called;
};

// "called と呼ばれる noun", the true name or the description, by what is known.
void class_word(name_writer& out, const knowledge& k, const kind_words& w, const char* unseen_word)
{
    // The order matters: an unseen object gets just the generic noun, even when its kind is
    // identified, and a name the player gave hides the description. An identified kind shows
    // neither.
    if (!k.seen)
        out.add(unseen_word);
    else if (k.identified)
        out.add(w.actual);
    else if (w.called)
        out.addf("%sと呼ばれる%s", w.called, unseen_word);
    else
        out.add(w.look);
}

// The writer appends, so each qualifier has to be added before the noun it describes.
void weapon_like(name_writer& out, obj* o, const knowledge& k, const kind_words& w)
{
    const object_kind& row = object_kinds[o->otyp];
    // For weapons in this range of skills, the trapped bit is what marks poison.
    if (o->oclass == CLASS_WEAPON && row.skill >= -25 && row.skill <= -21 && obj_has(o, os_trapped))
        out.add("毒の塗られた");
    if (o->otyp == KIND_FIGURINE) {
        if (const char* sp = species_name_of(o->species))
            out.addf("%sの", sp);
    } else if (o->otyp == KIND_LENSES) {
        out.add("一対の");
    } else if (o->otyp == KIND_TOWEL && o->enchant > 0) {
        // An enchant of 1 or 2 reads as damp, 3 or more as wet. A dry towel gets no word.
        out.add(o->enchant < 3 ? "湿った" : "濡れた");
    }
    // Unlike class_word, an unseen object here still gets its description, not a generic noun.
    if (!k.seen)
        out.add(w.look);
    else if (k.identified)
        out.add(w.actual);
    else if (w.called)
        out.addf("%sと呼ばれる%s", w.called, w.look);
    else
        out.add(w.look);
    if (o->otyp == KIND_TOWEL && o->enchant > 0 && game_flags.debug_mode)
        out.addf(" (%d)", o->enchant);
}

const char* armor_category_word(int category)
{
    switch (category) {
    case ARM_BOOTS: return "靴";
    case ARM_GLOVES: return "小手";
    case ARM_CLOAK: return "クローク";
    case ARM_HELM: return "兜";
    case ARM_SHIELD: return "盾";
    default: return "鎧";
    }
}

void armor(name_writer& out, obj* o, const knowledge& k, const kind_words& w)
{
    // Dragon scales get their true name whatever the hero knows, so no knowledge is consulted.
    if (o->otyp >= KIND_FIRST_DRAGON_SCALES && o->otyp <= KIND_LAST_DRAGON_SCALES) {
        out.addf("%s一式", w.actual);
        return;
    }
    // Between these two kinds an unseen shield is just a shield, so that its name does not give
    // away which one it is.
    if (!k.seen && o->otyp >= KIND_ELVEN_SHIELD && o->otyp <= KIND_ORCISH_SHIELD) {
        out.add("盾");
        return;
    }
    if (!k.seen && o->otyp == KIND_SHIELD_OF_REFLECTION) {
        out.add("すべすべした盾");
        return;
    }
    // For armour the skill column holds the armour category. Boots and gloves get the words for a
    // pair in front.
    const int category = object_kinds[o->otyp].skill;
    if (category == ARM_BOOTS || category == ARM_GLOVES)
        out.add("一対の");
    // Unseen armour is named as if seen: its shape tells what it is.
    if (k.identified)
        out.add(w.actual);
    else if (w.called)
        out.addf("%sと呼ばれる%s", w.called, armor_category_word(category));
    else
        out.add(w.look);
}

void food(name_writer& out, obj* o, const knowledge& k, const kind_words& w)
{
    if (o->otyp == KIND_SLIME_MOLD) {
        if (const fruit_entry* f = fruit_by_index(o->enchant)) {
            out.add(f->name);
        } else {
            impossible("Bad fruit #%d?", o->enchant);
            out.add("fruit");
        }
        return;
    }
    if (obj_has(o, os_glob)) {
        // The adjective follows the weight: up to 100 small, 101 to 300 none, 301 to 500 large,
        // above that very large.
        out.add(o->owt <= 100 ? "小さい" : o->owt <= 300 ? "" : o->owt <= 500 ? "大きい" : "とても大きい");
        out.add(w.actual);
        return;
    }
    if (o->otyp == KIND_TIN && k.stats) {
        // Starts empty, so a tin for which nothing is written still gets its plain name. Contents
        // appear only once the object's stats are known.
        char contents[name_buffer_size] = "";
        tin_contents_text(o, o->species, contents);
        out.add(contents);
    }
    out.add(w.actual);
}

void potion(name_writer& out, obj* o, const knowledge& k, const kind_words& w)
{
    // Returns before the dilution test, so an unseen potion does not reveal that it is diluted.
    if (!k.seen) {
        out.add("薬");
        return;
    }
    if (obj_state_field(o, os_erosion_shift, 2) != 0)
        out.add("薄まった");
    if (k.identified) {
        // Water is called holy or unholy only when both the kind and the curse state are known.
        // The word comes before the noun, and uncursed water gets none.
        if (o->otyp == KIND_WATER && k.buc) {
            if (obj_has(o, os_blessed))
                out.add("聖");
            else if (obj_has(o, os_cursed))
                out.add("不浄な");
        }
        out.add(w.actual);
    } else if (w.called) {
        out.addf("%sと呼ばれる薬", w.called);
    } else {
        out.add(w.look);
    }
}

void spellbook(name_writer& out, obj* o, const knowledge& k, const kind_words& w)
{
    // A novel has a generic word and a wording for called names of its own; the other books follow
    // the common rule of class_word.
    if (o->otyp != KIND_NOVEL) {
        class_word(out, k, w, "魔法書");
        return;
    }
    if (!k.seen)
        out.add("本");
    else if (k.identified)
        out.add(w.actual);
    else if (w.called)
        out.addf("%sという小説", w.called);
    else
        out.addf("%s本", w.look);
}

void rock(name_writer& out, obj* o, const kind_words& w)
{
    if (o->otyp == KIND_STATUE && species_name_of(o->species)) {
        // The low bit of enchant marks a historic statue, and only an archeologist gets to read it
        // in the name.
        const bool historic = hero_role_is(PM_ARCHEOLOGIST) && (o->enchant & 1);
        out.addf("%s%sの%s", historic ? "歴史的な" : "", species_name_of(o->species), w.actual);
        return;
    }
    out.add(w.actual);
}

} // namespace

// Naming is not a pure read: it may change the object's stats, seen and curse bits before the
// words are chosen. Those updates must come before the snapshot in k, or the name would lag one
// call behind what the hero has just learnt.
const char* obj_base_name(obj* o)
{
    char* buffer = next_name_buffer();
    name_writer out(buffer + name_prefix_room, name_buffer_size - name_prefix_room);
    // Must come before the table lookup below, which would otherwise read outside object_kinds.
    if (o->otyp < 0 || o->otyp >= object_kind_count) {
        out.addf("glorkum %d %d %d", o->oclass, o->otyp, o->enchant);
        return out.text();
    }
    const object_kind& row = object_kinds[o->otyp];
    kind_words w{true_kind_name(o->otyp), kind_description(o->otyp), row.called};
    if (!w.look)
        w.look = w.actual;

    // While such a kind is unidentified, the stats bit is withdrawn from the object again, so the
    // name cannot rest on it.
    if (!kind_has(row, kb_identified) && kind_has(row, kb_shows_stats) && kind_has(row, kb_one_of_a_kind))
        obj_set(o, os_stats_known, false);
    // A blind hero learns nothing, and a caller naming something far away raises distant_naming to
    // keep the look from being learnt.
    if (!hero_is_blind() && distant_naming == 0)
        obj_set(o, os_appearance_seen, true);
    if (hero_role_is(PM_PRIEST))
        obj_set(o, os_buc_known, true);

    knowledge k{obj_has(o, os_stats_known), obj_has(o, os_appearance_seen), obj_has(o, os_buc_known),
                kind_has(row, kb_identified)};
    if (identification_override)
        k = {true, true, true, true};

    // Such an artifact's own name is the whole result, with no kind word and no qualifiers.
    if (arti_name_stands_alone(o)) {
        out.add(obj_given_name(o));
        return out.text();
    }
    // The given name goes in front of the kind's words, and only when the object has been seen.
    if (*obj_given_name(o) && k.seen)
        out.add(obj_given_name(o)).add("と名づけられた");

    switch (o->oclass) {
    case CLASS_WEAPON:
    case CLASS_TOOL:
    case CLASS_VENOM:
        weapon_like(out, o, k, w);
        break;
    case CLASS_ARMOR:
        armor(out, o, k, w);
        break;
    case CLASS_RING:
        class_word(out, k, w, "指輪");
        break;
    case CLASS_AMULET:
        // For these two the object's stats bit decides alone. Neither the kind's identified bit
        // nor a called name is consulted, so an unexamined one shows its look.
        if (o->otyp == KIND_FAKE_AMULET || o->otyp == KIND_AMULET_OF_YENDOR)
            out.add(k.stats ? w.actual : w.look);
        else
            class_word(out, k, w, "魔除け");
        break;
    case CLASS_FOOD:
        food(out, o, k, w);
        break;
    case CLASS_POTION:
        potion(out, o, k, w);
        break;
    case CLASS_SCROLL:
        class_word(out, k, w, "巻物");
        break;
    case CLASS_SPELLBOOK:
        spellbook(out, o, k, w);
        break;
    case CLASS_WAND:
        class_word(out, k, w, "杖");
        break;
    case CLASS_GEM:
        class_word(out, k, w, kind_material(row) == MAT_STONE ? "石" : "宝石");
        break;
    case CLASS_COIN:
    case CLASS_CHAIN:
        out.add(w.actual);
        break;
    case CLASS_ROCK:
        rock(out, o, w);
        break;
    case CLASS_BALL:
        // A ball heavier than its kind's table weight is called very heavy.
        out.addf("%s重い鉄球", o->owt > row.weight ? "とても" : "");
        break;
    default:
        out.addf("glorkum %d %d %d", o->oclass, o->otyp, o->enchant);
        break;
    }

    if (o->otyp == KIND_TSHIRT && program_state.end_started) {
        char slogan[name_buffer_size];
        out.addf("(「%s」と書いてある)", tshirt_slogan(o, slogan));
    }
    return out.text();
}

char* corpse_text(obj* corpse, const char* adjective, int flags)
{
    // A glob is named after its own kind, so its species is not looked at. Corpses are excluded
    // even if the bit is set.
    const bool glob = obj_has(corpse, os_glob) && corpse->otyp != KIND_CORPSE;
    const char* name;
    bool name_first = false;
    if (glob && corpse->otyp >= 0 && corpse->otyp < object_kind_count) {
        name = true_kind_name(corpse->otyp);
    } else if (!species_name_of(corpse->species)) {
        name = "何か";
    } else if (corpse->species == PM_ALIGNED_PRIEST) {
        name = "僧侶";
    } else {
        const species* sp = &species_table[corpse->species];
        name = sp->sp_name;
        // Decides the word order with an adjective: a proper name or unique title comes first and
        // is joined by の, while an ordinary species follows its adjective directly.
        name_first = (sp->sp_flags2 & m2_proper_name) || species_is_unique_title(sp);
    }

    char words[name_buffer_size];
    name_writer phrase(words, sizeof words);
    if (adjective && *adjective) {
        if (name_first)
            phrase.addf("%sの%s", name, adjective);
        else
            phrase.addf("%s%s", adjective, name);
        squeeze_spaces(words);
    } else {
        phrase.add(name);
    }
    char* buffer = next_name_buffer();
    name_writer out(buffer + name_prefix_room, name_buffer_size - name_prefix_room);
    out.add(words);
    // A glob's name is complete as it stands. Other names get the word for corpse unless the
    // caller asks for the bare name.
    if (!glob && !(flags & corpse_no_noun))
        out.add("の死体");
    // The prefix flags only decide whether an article is wanted, and
    // Japanese writes none.
    return out.text();
}
