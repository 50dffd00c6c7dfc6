// Full object descriptions: the words in front of the plain name (count,
// curse state, lock, grease, erosion, enchantment) and the state behind it
// (contents, worn, wielded, quivered, lit, price, weight); the erosion words,
// what is left to learn of an object, and names fitted into prompts.
#include "core/monsters/species_numbers.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/object_descriptions.h"

#include <cstdio>
#include <cstring>

#include "core/display/light_source.h"
#include "core/display/show_square.h"
#include "core/frame/message.h"
#include "core/frame/program_state.h"
#include "core/frame/utilities.h"
#include "core/hero/body_parts.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monsters.h"
#include "core/objects/artifacts.h"
#include "core/objects/curse_state.h"
#include "core/objects/object_counts.h"
#include "core/objects/pickup.h"
#include "core/options/flags.h"
#include "core/religion/religion.h"
#include "jp/kanji.h"
#include "jp/phrases.h"

// Builds the text shown for an object by wrapping a plain name. describe_object takes the name
// from obj_base_name, lifts a poison word and a given-name part off its front, gathers words in a
// front writer and a back writer, and joins the pieces inside the same name buffer. class_words
// picks the words by object class; the curse, held-object and price words have their own helpers.
// On top of that, shortened_obj_name calls a naming function again and again with trimmed texts,
// and safe_qbuf fits the outcome into a prompt. The counter here, while above zero, keeps
// price_words silent.
int price_suppression = 0;

namespace {

// Ammunition carries the negated skill of its launcher: the arrow rows hold -21 and the bow rows
// 21, the bolt row -23 and the crossbow row 23. wielded_words compares against these to choose the
// wording for a quivered weapon.
constexpr int SKILL_BOW_AMMO = -21, SKILL_SLING_AMMO = -22, SKILL_CROSSBOW_AMMO = -23;

// An array and not a pointer, so that sizeof gives the byte length describe_object skips. It has
// to equal, byte for byte, the word the plain name starts with, or the word is not recognised and
// stays where it is.
constexpr char poison_word[] = "毒の塗られた";
// Marks the end of the given-name part inside a plain name. describe_object cuts right behind it,
// again using sizeof for the length.
constexpr char given_name_word[] = "名づけられた";
// The given name and its "と名づけられた" stay shorter than this.
constexpr std::size_t name_part_size = 100;

// A tool whose kind has a nonzero skill is described like a weapon. The pick-axe row (つるはし, skill
// 4) passes, the large box row (大箱, skill 0) does not. Negative skills would pass as well.
bool weapon_tool(const obj* o)
{
    return o->oclass == CLASS_TOOL && object_kinds[o->otyp].skill != 0;
}

// The first wear level, 0 for none. add_erosion_words reads it as rust on iron and as damage on
// other materials, and has wording for the levels 1 to 3.
int erosion_of(const obj* o)
{
    return obj_state_field(o, os_erosion_shift, 2);
}

// The second wear level, kept apart from the first, so an object can show both at once. It is read
// as corrosion on iron and copper and as rot on the rest.
int erosion2_of(const obj* o)
{
    return obj_state_field(o, os_erosion2_shift, 2);
}

// Looks the kind up without a range check, so otyp must already be known to lie within the kind
// table. describe_object and not_fully_identified test that before they get here.
int material_of(const obj* o)
{
    return kind_material(object_kinds[o->otyp]);
}

// Relies on the container kinds lying next to each other in the kind table, from the large box to
// the bag of tricks. A kind inserted between them would count as a container too.
bool is_container_kind(int kind)
{
    return kind >= KIND_LARGE_BOX && kind <= KIND_BAG_OF_TRICKS;
}

// Compares just the bytes of the word. A text shorter than the word fails, because its terminator
// differs from the word's byte at that place.
bool starts_with_text(const char* text, const char* word)
{
    return std::strncmp(text, word, std::strlen(word)) == 0;
}

// What the hero knows of the object for this description.
struct known_flags {
    // stats opens the enchantment and charge numbers, seen the exact count in a vague description,
    // buc the curse words, contents the empty word and the item count, lock the state of a box's
    // lock. identified belongs to the kind rather than to this one object.
    bool stats, seen, buc, contents, lock, identified;
};

// Collects the knowledge bits once, so the helpers agree on what may be shown. otyp must be a
// valid kind, since the last value is looked up by it.
known_flags known_of(const obj* o)
{
    // While the override is on, everything counts as known without a change to the object's own
    // bits, so the normal description returns once it is switched off.
    if (identification_override)
        return {true, true, true, true, true, true};
    // The values are matched to the fields of known_flags by position. A field added or moved
    // there needs the same change in this list and in the one above.
    return {obj_has(o, os_stats_known), obj_has(o, os_appearance_seen), obj_has(o, os_buc_known),
            obj_has(o, os_contents_known), obj_has(o, os_lock_known), kind_identified(o->otyp)};
}

// Adds at most one curse word. Nothing is written unless the curse state is known, and an uncursed
// object may still go without a word, depending on the option, the kind and the hero's role.
void curse_words(name_writer& pre, const obj* o, const known_flags& k)
{
    // Coins are left out here before any state is looked at, whatever their bits say.
    if (!k.buc || o->oclass == CLASS_COIN)
        return;
    // Known holy or unholy water says so in its plain name already.
    if (o->otyp == KIND_WATER && k.identified && (obj_has(o, os_blessed) || obj_has(o, os_cursed)))
        return;
    // Cursed is asked first, so it would win if both bits were set; an object with neither bit
    // falls through to the uncursed case.
    if (obj_has(o, os_cursed)) {
        pre.add("呪われた");
    } else if (obj_has(o, os_blessed)) {
        pre.add("祝福された");
    } else {
        // With implicit_uncursed the word is left out where the rest of the
        // description already tells the hero the object is uncursed: a known
        // enchantment shows it, and a priest sees every curse state anyway.
        // Armour and rings keep it, their enchantment says nothing of curses.
        const bool enchantment_tells = k.stats && kind_has(object_kinds[o->otyp], kb_has_charges)
                                       && o->oclass != CLASS_ARMOR && o->oclass != CLASS_RING;
        // With the option off the word is added in every case that gets here. With it on, a long
        // sword of known enchantment goes without, since its kind has the charges bit and is
        // neither armour nor ring. A ring of strength has that bit too but keeps the word, unless
        // the hero is a priest. The two amulet kinds named here go without it for any role.
        if (!iflags.implicit_uncursed
            || (!enchantment_tells && o->otyp != KIND_FAKE_AMULET && o->otyp != KIND_AMULET_OF_YENDOR
                && current_role.male_species != PM_PRIEST))
            pre.add("呪われていない");
    }
}

// Worn armour: "(身につけている)" and its variants, before the weapon words.
void worn_armor_words(name_writer& post, const obj* o)
{
    // The bits of all armour slots are tested together, so this one check covers any worn piece.
    // Armour that is merely carried gets no words.
    if (!(o->wornmask & mask_any_armor))
        return;
    // The first match wins: armour merged into the skin, then a piece being taken off, then one
    // being put on, then plain wear. Each text opens a bracket that it leaves open, for the line
    // after next to close.
    const char* opening = o == worn_skin                   ? "(肌に埋めこまれている"
                          : armor_being_taken_off(o)     ? " (脱いでいる途中"
                          : armor_in_transition(o)       ? " (身につけている途中"
                                                         : "(身につけている";
    // Slippery fingers are told on the gloves alone. Worn gloves then read "(身につけている; ぬるぬる)", any
    // other worn piece ends in the plain bracket.
    const bool slippery = o == worn_gloves && prop_in_force(prop_slippery_fingers);
    post.add(opening).add(slippery ? "; ぬるぬる)" : ")");
}

// The order of the calls is the order of the words: poison, wear, enchantment. Armour and tools
// with a weapon skill come through here as well as weapons.
void weapon_words(name_writer& pre, const obj* o, const known_flags& k, bool poisoned)
{
    // describe_object took this word off the plain name. It is put back here so that the count and
    // the curse word stand in front of it and the wear and enchantment behind it.
    if (poisoned)
        pre.add(poison_word);
    // Adds nothing for a material that neither rusts, corrodes, burns nor rots, so no check of the
    // material is needed here.
    add_erosion_words(o, pre);
    // The number is followed by a space to part it from the name. Without known stats no number
    // appears, not even a zero, so the hero can tell unknown from +0.
    if (k.stats)
        pre.add(signed_number_text(o->enchant)).add(" ");
}

// Writes the recharge field and the charges, which are kept in enchant: a field of 1 with 4
// charges gives "(1:4)". tool_words uses it too, for tools that have charges.
void wand_words(name_writer& post, const obj* o, const known_flags& k)
{
    if (k.stats)
        post.addf("(%d:%d)", obj_state_field(o, os_recharge_shift, 3), o->enchant);
}

// For a leash in use, species holds the id of the monster on it. The object is not const, because
// a broken link is cleared here while the name is being made.
void leash_words(name_writer& post, obj* o)
{
    // The id is unsigned while species is a signed field, hence the cast. tool_words calls this
    // only for a species above zero.
    const monst* pet = find_monster_by_id(static_cast<std::uint32_t>(o->species), 0x1);
    // No such monster was found, so the leash is set back to unattached. Otherwise each later
    // description of the same leash would report the internal error again.
    if (!pet) {
        impossible("leashed monster not on this level");
        o->species = 0;
        return;
    }
    post.addf(" (%sに結びつけられている)", mname_seen_def(pet));
}

// At most one of the branches below applies to a tool. Tools with a weapon skill do not arrive
// here, since class_words has sent them to the weapon words.
void tool_words(name_writer& pre, name_writer& post, obj* o, const known_flags& k)
{
    // Worn eyewear and a saddle in place end the work at once, so no charge or light words follow.
    if (o->wornmask & (mask_eyewear | mask_saddle)) {
        post.add("(身につけている)");
        return;
    }
    // A species of zero means that nothing is tied to the leash. It then goes on to the later
    // tests, which find nothing to add.
    if (o->otyp == KIND_LEASH && o->species > 0) {
        leash_words(post, o);
    } else if (o->otyp == KIND_CANDELABRUM) {
        // The candelabrum keeps the number of its candles in enchant. With 3 candles it reads
        // "(3本光っている)" when lit and "(3本取りつけられている)" when not. The count is shown whether or not the
        // stats are known.
        if (o->enchant == 0)
            post.add("(一本も取りつけられていない)");
        else
            post.addf(obj_has(o, os_lit) ? "(%d本光っている)" : "(%d本取りつけられている)", o->enchant);
    } else if (o->otyp >= KIND_TALLOW_CANDLE && o->otyp <= KIND_MAGIC_LAMP) {
        // The range also takes in the lantern and the lamps lying between the wax candle and the
        // magic lamp, so the candles are picked out for the used-up test.
        const bool candle = o->otyp == KIND_TALLOW_CANDLE || o->otyp == KIND_WAX_CANDLE;
        // age stands for the burning time left, and a new candle has 20 times its cost. The tallow
        // candle costs 10, so below 200 it counts as partly used; the wax candle costs 20, so its
        // bound is 400.
        if (candle && o->age < 20L * object_kinds[o->otyp].cost)
            pre.add("使いさしの");
        // Shared by the candles, the lantern and the lamps of this range. The candelabrum has put
        // its light into its own text above.
        if (obj_has(o, os_lit))
            post.add("(光っている)");
    } else if (kind_has(object_kinds[o->otyp], kb_has_charges)) {
        // Reached by tools such as the camera or the magic marker, and by the bag of tricks, whose
        // kinds have the charges bit.
        wand_words(post, o, k);
    }
}

// Hand words go behind the name, the enchantment in front of it. The meat ring, though food, is
// sent here as well.
void ring_words(name_writer& pre, name_writer& post, const obj* o, const known_flags& k)
{
    // The hand's name is asked for and not fixed, so it follows the hero's present body. The two
    // sides are tested apart from each other.
    if (o->wornmask & mask_right_ring)
        post.add("(右").add(hero_body_part(BP_HAND)).add(")");
    if (o->wornmask & mask_left_ring)
        post.add("(左").add(hero_body_part(BP_HAND)).add(")");
    // Rings whose kind lacks the charges bit, such as the ring of regeneration, show no number
    // even when their stats are known. The ring of protection has the bit and shows one.
    if (k.stats && kind_has(object_kinds[o->otyp], kb_has_charges))
        pre.add(" ").add(signed_number_text(o->enchant)).add(" ");
}

// A corpse's words so far become the adjective of its species.
void corpse_words(name_writer& pre, obj* o)
{
    // Copied aside because pre is emptied and refilled below. The adjective thus stays unchanged
    // until the new text has been taken over.
    char adjective[name_buffer_size];
    std::snprintf(adjective, sizeof adjective, "%s", pre.text());
    // The plain name already supplies the word for corpse, so the species text is asked for
    // without a noun. The article flag is passed only for a single corpse.
    const char* text = corpse_text(o, adjective, corpse_no_noun | (o->quan == 1 ? corpse_article : 0));
    // The species text, with the adjectives inside it, replaces everything gathered so far, and
    // "の" ties it to the noun that follows.
    pre.clear().add(text).add("の");
    // Given back only now, after pre has taken its own copy of the characters.
    release_name_buffer(text);
}

// Words for eggs and corpses depend on species; other food gets at most the partly-eaten word.
void food_words(name_writer& pre, name_writer& post, obj* o, const known_flags& k)
{
    // Has to come before corpse_words, which folds whatever pre holds into the species text. Added
    // later, the word would land between the species and the noun.
    if (o->oeaten)
        pre.add("食べかけの");
    if (o->otyp == KIND_CORPSE) {
        // The count, the curse word and the grease word from describe_object are in pre by now, so
        // they become part of the adjective too.
        corpse_words(pre, o);
    } else if (o->otyp == KIND_EGG && o->species >= 0 && o->species < species_count) {
        // An egg's species shows when this egg is known, or when the hero has learnt to tell the
        // eggs of that species. The range test in the branch above keeps a negative or too large
        // species from indexing the tables.
        if (k.stats || (species_vitals[o->species].vital_flags & vital_eggs_known))
            pre.add(species_table[o->species].sp_name).add("の");
        // For an egg a nonzero enchant is a mark and not a number: it says the hero laid it. The
        // words do not depend on what the hero knows of the egg.
        if (o->enchant)
            post.add("(あなたが産んだ)");
    }
}

// Sends the object to the words of its class. By now pre holds the count, curse, lock and grease
// words, so what is added here stands closer to the name.
void class_words(name_writer& pre, name_writer& post, obj* o, const known_flags& k, bool poisoned)
{
    // Turns a tool with a weapon skill into the weapon class for this choice only; the object
    // keeps its own class. A pick-axe thus shows wear and enchantment the way a sword does.
    const int object_class = weapon_tool(o) ? static_cast<int>(CLASS_WEAPON) : o->oclass;
    switch (object_class) {
    case CLASS_AMULET:
        // An amulet has one place to be worn, so a single bit decides.
        if (o->wornmask & mask_amulet)
            post.add("(身につけている)");
        break;
    case CLASS_ARMOR:
        // The worn state goes behind the name and the weapon words in front, so the order of these
        // two calls does not affect the text.
        worn_armor_words(post, o);
        weapon_words(pre, o, k, poisoned);
        break;
    case CLASS_WEAPON:
        weapon_words(pre, o, k, poisoned);
        break;
    case CLASS_TOOL:
        tool_words(pre, post, o, k);
        break;
    case CLASS_WAND:
        wand_words(post, o, k);
        break;
    case CLASS_FOOD:
        food_words(pre, post, o, k);
        // The meat ring is food by class but can be worn, so it needs the hand words on top of the
        // food words.
        if (o->otyp == KIND_MEAT_RING)
            ring_words(pre, post, o, k);
        break;
    case CLASS_RING:
        ring_words(pre, post, o, k);
        break;
    case CLASS_POTION:
        // Of the potions only oil can be shown as burning; the bit is ignored on any other kind.
        if (o->otyp == KIND_POT_OIL && obj_has(o, os_lit))
            post.add("(光っている)");
        break;
    // Ball and chain share one case. They show wear but no enchantment, and the words behind the
    // name tell that they are fastened to the hero.
    case CLASS_BALL:
    case CLASS_CHAIN:
        add_erosion_words(o, pre);
        if (o->wornmask & (mask_ball | mask_chain))
            post.add("(あなたに繋がれている)");
        break;
    default:
        break;
    }
}

// The warning blade in the hero's hands glows while it warns him and he can
// see it.
bool wielded_weapon_glows()
{
    // The null test comes first, since the next one reads through the pointer. The last test makes
    // sure that the warning comes from the weapon in hand and not from some other source. A blind
    // hero sees no glow.
    return wielded_weapon && wielded_weapon->artifact && warned_monster_count > 0 && !hero_is_blind()
           && (hero.props[prop_warn_of_monster].extrinsic & mask_weapon);
}

// The three places are tested one after the other, so an object with more than one of the bits
// gets words for each.
void wielded_words(name_writer& post, const obj* o)
{
    // Asked once from the hero's present body, for use in the hand texts below.
    const char* hand = hero_body_part(BP_HAND);
    // The line of objects just merged into the wielded stack tells only
    // what was taken, not that it is held.
    if ((o->wornmask & mask_weapon) && !merged_into_wielded) {
        // A stack reads as equipped, without naming the hand. A single weapon names the hand, and
        // only such a one can get the glow words. The verb is chosen by the number of monsters
        // warned of.
        if (o->quan != 1)
            post.add("(装備している)");
        else if (wielded_weapon_glows())
            post.addf("(%sにしている, %s%sいる)", hand, glow_color_word(wielded_weapon->artifact),
                      conjugate_verb(glow_verb(warned_monster_count), "て"));
        else
            post.addf("(%sにしている)", hand);
    }
    // The same slot means two things: the weapon in the left hand while two are used at once,
    // otherwise a spare that is not in use.
    if (o->wornmask & mask_swap_weapon) {
        if (hero.two_weapon)
            post.addf("(左%sにしている)", hand);
        else
            post.add("(予備の武器;装備していない)");
    }
    // The words depend on class first and, for weapons, on skill too. What is launched from a bow
    // lies in a quiver, shot for other launchers in a pouch, and the rest is just kept ready.
    if (o->wornmask & mask_quiver) {
        // Read for any class but used only in the weapon case.
        const int skill = object_kinds[o->otyp].skill;
        switch (o->oclass) {
        case CLASS_WEAPON:
            // An arrow (-21) reads "(矢筒に入っている)" and a crossbow bolt (-23) "(弾入れに入っている)". A dart
            // (-24) matches none of the three constants and becomes "(準備している)".
            post.add(skill == SKILL_BOW_AMMO                                   ? "(矢筒に入っている)"
                     : skill == SKILL_SLING_AMMO || skill == SKILL_CROSSBOW_AMMO ? "(弾入れに入っている)"
                                                                               : "(準備している)");
            break;
        // Small things go into the pouch whatever their skill. Gems take this path by class,
        // though their rows carry the sling value -22.
        case CLASS_RING:
        case CLASS_AMULET:
        case CLASS_WAND:
        case CLASS_COIN:
        case CLASS_GEM:
            post.add("(弾入れに入っている)");
            break;
        default:
            // Food, tools, potions and the other classes not listed above end up here.
            post.add("(準備している)");
            break;
        }
    }
}

// The price suffix; true when it showed a glob's weight.
bool price_words(name_writer& post, const obj* o, int options)
{
    // False is returned before the glob's weight is looked at, so the debug weight in
    // describe_object can still appear while prices are held back.
    if (price_suppression > 0 || program_state.restoring)
        return false;
    // As large as the bound glob_weight_text writes within. For anything but a glob the text comes
    // back empty and leaves no trace in the formats below.
    char glob[32];
    bool glob_shown = false;
    glob_weight_text(o, glob, &glob_shown);
    // What the hero owes is shown whether or not prices were asked for, and it is tested before
    // the shop's own goods.
    if (is_or_holds_unpaid(o)) {
        const long price = unpaid_cost(o, true);
        // The wording tells the object itself being unpaid from a container that merely holds
        // unpaid things. For a glob weighing 20 the weight slips in before the price, as in "未払い,
        // 20 aum, ".
        post.addf(" (%s, %s%ld%s)", obj_has(o, os_unpaid) ? "未払い" : "中身", glob, price,
                  currency_word(price));
        return glob_shown;
    }
    // From here on it is about goods not owed for, and their price is given only on request, as
    // obj_full_name_priced does.
    if (!(options & describe_priced))
        return false;
    bool no_charge = false;
    // Returns a price and reports through no_charge whether the object itself is free. Both can
    // hold together, as the next test shows.
    const long price = shop_price_of(o, &no_charge);
    // A price above zero on an object marked as free must come from what is inside it, hence the
    // word for contents in place of the one for goods.
    if (price > 0) {
        post.addf(" (%s, %s%ld%s)", no_charge ? "中身" : "商品", glob, price, currency_word(price));
        return glob_shown;
    }
    // Free and with nothing priced inside. The glob's weight is still given here, so the result
    // tells the caller so.
    if (no_charge) {
        post.addf(" (%s無料)", glob);
        return glob_shown;
    }
    // Neither priced nor free, so nothing was written, and the weight of a glob has not been shown
    // either.
    return false;
}

} // namespace

// The steps run in the order the words must have. The returned text lies in a name buffer, which
// holders give back through release_name_buffer. The object can change on the way, as leash_words
// clears a broken link.
char* describe_object(obj* o, int options)
{
    // The plain name starts some way into its buffer, and that gap is what the front words are
    // later written into. The end of the buffer is worked out now, while name still stands at its
    // first position.
    char* name = const_cast<char*>(obj_base_name(o));
    // The plain name lies name_prefix_room bytes into its buffer.
    char* const buffer_end = name - name_prefix_room + name_buffer_size;
    // An unknown kind number would index outside the kind table in nearly all that follows, so the
    // plain name is returned as it is.
    if (o->otyp < 0 || o->otyp >= object_kind_count)
        return name;
    // Taken once after the range test, since known_of looks the kind up.
    const known_flags k = known_of(o);

    bool poisoned = false;
    // Both conditions are needed: without the bit on the object, a name that merely begins with
    // this word is left whole. weapon_words adds the word again at its proper place.
    if (starts_with_text(name, poison_word) && obj_has(o, os_trapped)) {
        // Moving the start forward drops the word and adds its bytes to the gap in front. The
        // minus one leaves out the array's terminator.
        name += sizeof poison_word - 1;
        poisoned = true;
    }

    char name_part[name_part_size] = "";
    // Everything up to the end of "名づけられた" has to stand before the count and the other words, so
    // it is set aside. The search goes by characters, so it cannot match from the second byte of a
    // two-byte character.
    if (const char* found = sjis_find(name, given_name_word)) {
        // Bytes before the match plus the length of the word itself: a match 10 bytes in gives 10
        // plus that length.
        const std::size_t n = static_cast<std::size_t>(found - name) + sizeof given_name_word - 1;
        // The terminator needs a byte as well, hence less than and not equal. A part that is too
        // long stays in the name, and the other words then come in front of it.
        if (n < sizeof name_part) {
            std::memcpy(name_part, name, n);
            name_part[n] = '\0';
            // The part is skipped in the name and goes back in through front at the end.
            name += n;
        }
    }

    // Front and back words are collected in areas of their own, because the helpers add to both in
    // turn while the name between them stays untouched. The writers know the size of their areas.
    char prefix_area[name_buffer_size];
    name_writer pre(prefix_area, sizeof prefix_area);
    char suffix_area[name_buffer_size];
    name_writer post(suffix_area, sizeof suffix_area);

    // A single object gets no count. For a stack of 3 the text is 3, the counter word of the
    // object and "の".
    if (o->quan != 1) {
        // The exact number is held back only if the caller asked for a vague name and the hero has
        // not seen the object. Either one alone still gives the number.
        if (k.seen || !(options & describe_vague))
            pre.addf("%ld%sの", static_cast<long>(o->quan), object_counter_word(o));
        else
            pre.add("いくつかの");
    }
    // Leaves out the bag of tricks, the kind right after the bag of holding, because it holds
    // charges and no objects. A statue lies outside the range but can have contents.
    const bool holder = (o->otyp >= KIND_LARGE_BOX && o->otyp <= KIND_BAG_OF_HOLDING) || o->otyp == KIND_STATUE;
    // A used-up bag of tricks is called empty only while its stats are unknown; once they are
    // known, the charge text behind the name tells the same. A real container is empty when its
    // list of contents is null.
    if (k.contents && ((o->otyp == KIND_BAG_OF_TRICKS && o->enchant == 0 && !k.stats) || (holder && !o->cobj)))
        pre.add("空の");
    // Placed after the count and before lock and grease, which fixes the order in the finished
    // text.
    curse_words(pre, o, k);
    // Only these two kinds show a lock. A broken lock is named before the locked bit is asked, so
    // it never reads as locked or open.
    if ((o->otyp == KIND_LARGE_BOX || o->otyp == KIND_CHEST) && k.lock)
        pre.add(obj_has(o, os_broken) ? "鍵の壊れた" : obj_has(o, os_locked) ? "鍵の掛かった" : "鍵の掛かっていない");
    // Grease shows whatever the hero knows of the object; there is no knowledge bit for it here.
    if (obj_has(o, os_greased))
        pre.add("油の塗られた");
    // Can appear with any object that has contents, not just the kinds in holder. An empty one got
    // its word at the front instead.
    if (k.contents && o->cobj)
        post.addf("(%ld個入っている)", count_container_contents(o, false, false, true, false));

    // Has to follow the words above, since for a corpse whatever is in pre by then is turned into
    // the adjective of its species.
    class_words(pre, post, o, k, poisoned);
    // Runs after the class words, so the place an object is held in follows its worn, lit or
    // charge text.
    wielded_words(post, o);
    // Comes last of the regular words behind the name. The result is kept so that a glob's weight
    // is not given twice.
    const bool glob_shown = price_words(post, o, options);
    // An aid for debug mode. A glob without price words gets its weight here, one with them has it
    // already.
    if (game_flags.debug_mode && iflags.wizweight && !glob_shown)
        post.addf(" (%u aum)", static_cast<unsigned>(o->owt));

    // Appends behind the name, with just the bytes left up to the real end of the buffer as its
    // bound. buffer_end is used because name may have moved forward since.
    name_writer(string_end(name), static_cast<std::size_t>(buffer_end - string_end(name))).add(suffix_area);
    // Room for the longest given-name part and a full prefix area together.
    char front[name_part_size + name_buffer_size];
    // The given name leads, then the count and the other words: named part, count, curse state,
    // and so on up to the plain name.
    name_writer(front, sizeof front).add(name_part).add(prefix_area);
    // Writes into the gap before name and returns the new start, so callers must use the returned
    // pointer and not the old one.
    return prepend_text(name, front);
}

const char* obj_full_name(obj* o)
{
    // Without options a price still appears for unpaid goods, while the shop's own goods stay
    // without one.
    return describe_object(o, 0);
}

const char* obj_full_name_priced(obj* o)
{
    // Adds the price or the free mark for objects that belong to the shop.
    return describe_object(o, describe_priced);
}

const char* obj_full_name_vague(obj* o)
{
    // Differs from the plain full name only for a stack whose appearance the hero has not seen.
    return describe_object(o, describe_vague);
}

const char* obj_full_name_cap(obj* o)
{
    // The pointer is not const here because the first character is changed in place, inside the
    // name buffer.
    char* name = describe_object(o, 0);
    // A description that starts with a Japanese character is left alone, so no half of a two-byte
    // character is altered.
    if (is_letter_char(*name))
        *name = to_upper_char(*name);
    return name;
}

// Writes the first wear, the second wear and the proofing word in that order. An iron object with
// a first level of 2 and known proofing reads "とても錆びた錆びない". otyp must be a valid kind.
void add_erosion_words(const obj* o, name_writer& prefix)
{
    // A crysknife is treated apart from its material: it shows no wear, and its proofing bit means
    // that it is fixed in its form.
    const bool crysknife = o->otyp == KIND_CRYSKNIFE;
    const int material = material_of(o);
    const bool iron = material == MAT_IRON, copper = material == MAT_COPPER;
    // Stops for materials that cannot wear in any of these ways, so stray wear bits on them stay
    // out of the name.
    if (!crysknife && !iron && !copper && !burns_easily(o) && !decays_organic(o))
        return;
    // Keeps wear levels off a crysknife, while the proofing word below still applies to it.
    if (!crysknife) {
        const int erosion = erosion_of(o), erosion2 = erosion2_of(o);
        // Level 1 gives the bare word, level 2 puts "とても" and level 3 "かなり" before it. Iron rusts;
        // the other materials that got this far take the general word for damage.
        if (erosion > 0)
            prefix.add(erosion == 2 ? "とても" : erosion == 3 ? "かなり" : "")
                .add(iron ? "錆びた" : "傷ついた");
        // The same three grades for the second kind of wear, with one word for iron and copper and
        // another for the organic materials.
        if (erosion2 > 0)
            prefix.add(erosion2 == 2 ? "とても" : erosion2 == 3 ? "かなり" : "")
                .add(iron || copper ? "腐食した" : "腐った");
    }
    // Proofing is told only once the hero knows of it or the override is on. The tests go from
    // special to general, and an object that fits none of them adds the empty text, so nothing is
    // said.
    if ((obj_has(o, os_proof_known) || identification_override) && obj_has(o, os_erodeproof))
        prefix.add(crysknife ? "安定した" : iron ? "錆びない" : copper ? "腐食しない" : burns_easily(o) ? "燃えない" : "");
}

// Has to agree with class_words, which calls for the wear words on these same classes and on tools
// with a weapon skill.
bool shows_erosion(const obj* o)
{
    return o->oclass == CLASS_WEAPON || o->oclass == CLASS_ARMOR || o->oclass == CLASS_BALL
           || o->oclass == CLASS_CHAIN || weapon_tool(o);
}

// Works from the cheap general bits to the special cases. Each test either finds something still
// to learn and returns true, or passes on to the next.
bool not_fully_identified(const obj* o)
{
    // Coins have nothing to learn, whatever their bits say.
    if (o->oclass == CLASS_COIN)
        return false;
    // The range tests stand before kind_identified, which needs a valid kind. A kind number
    // outside the table counts as not identified.
    if (!obj_has(o, os_stats_known) || !obj_has(o, os_appearance_seen) || !obj_has(o, os_buc_known)
        || o->otyp < 0 || o->otyp >= object_kind_count || !kind_identified(o->otyp))
        return true;
    // Unlike holder in describe_object, this takes in the bag of tricks as well. Unknown contents
    // matter only for kinds that can have them.
    if (!obj_has(o, os_contents_known) && (is_container_kind(o->otyp) || o->otyp == KIND_STATUE))
        return true;
    // The same two kinds whose lock describe_object puts into words.
    if (!obj_has(o, os_lock_known) && (o->otyp == KIND_LARGE_BOX || o->otyp == KIND_CHEST))
        return true;
    // An artifact can be known in all its bits and still be one whose name the hero has not
    // discovered.
    if (o->artifact && artifact_undiscovered(o->artifact))
        return true;
    // What is left is the proofing. Once it is known, or for a class listed here as having none to
    // learn, nothing remains open.
    if (obj_has(o, os_proof_known)
        || !(o->oclass == CLASS_ARMOR || o->oclass == CLASS_WEAPON || weapon_tool(o) || o->oclass == CLASS_BALL))
        return false;
    // Proofing counts as open only on iron, copper or what burns. A long sword known in every
    // other way still returns true until its proofing is known, while a silver dagger is not held
    // back by its metal.
    const int material = material_of(o);
    return material == MAT_IRON || material == MAT_COPPER || burns_easily(o);
}

// The caller owns the buffer. A 32-bit weight takes at most 10 digits, and with the 6 characters
// after it and the terminator that makes 17 bytes, well within the 32.
const char* glob_weight_text(const obj* o, char* buffer, bool* shown)
{
    *shown = obj_has(o, os_glob);
    if (*shown)
        std::snprintf(buffer, 32, "%u aum, ", static_cast<unsigned>(o->owt));
    else
        buffer[0] = '\0';
    // Returned as well as filled, so a call can stand directly inside a larger expression.
    return buffer;
}

namespace {

// A called text or given name over 11 bytes, cut to 8 bytes and "...".
constexpr std::size_t short_text_limit = 11;
// Eight bytes and three dots make 11, just the limit above, so a cut text is never longer than the
// longest one left whole.
constexpr std::size_t short_text_kept = 8;

// A null text, meaning no called text or no given name, counts as short and is left alone.
bool shortens(const char* text)
{
    return text && std::strlen(text) > short_text_limit;
}

// Taking the array by reference makes the compiler check its size: 8 bytes, 3 dots and the
// terminator fill the 12 exactly.
void shorten_into(char (&out)[short_text_limit + 1], const char* text)
{
    // The cut keeps to whole characters, so fewer than 8 bytes may remain. Seven two-byte
    // characters, 14 bytes, are cut to four, and with the dots that gives 11.
    const std::size_t n = sjis_cut_length(text, short_text_kept);
    std::memcpy(out, text, n);
    // The count of 4 takes the terminator along with the dots.
    std::memcpy(out + n, "...", 4);
}

// Names the object with the texts in place of its kind's called text and
// its given name (null leaves one as it is), and puts them back.
const char* name_with_texts(obj* o, obj_name_op op, char* called, char* given)
{
    // This is the shared table entry, so for the time of the call the replaced text holds for
    // every object of the kind.
    object_kind& kind = object_kinds[o->otyp];
    // The old pointers are kept, not the texts, so putting them back needs no memory and cannot
    // fail.
    char* const saved_called = kind.called;
    // Objects without the extra part have no given name, and a given text passed for them is
    // ignored.
    obj_extra* const extra = o->extra;
    char* const saved_given = extra ? extra->given_name : nullptr;
    // A null leaves the kind's own text in force, so either text can be tried alone.
    if (called)
        kind.called = called;
    if (given && extra)
        extra->given_name = given;
    // The name must be complete when op returns, since both texts are switched back right after
    // and the replacements belong to the caller.
    const char* name = op(o);
    // Put back even where nothing was replaced; the pointer is then just written over itself.
    kind.called = saved_called;
    if (extra)
        extra->given_name = saved_given;
    return name;
}

// True when the name made with the texts fits; a name that does not is given
// back.
bool try_with(const char*& name, obj* o, obj_name_op full, char* called, char* given, std::size_t limit)
{
    // name is set in either case. After a false result it refers to a buffer already given back,
    // so it must not be read before it is set again.
    name = name_with_texts(o, full, called, given);
    if (std::strlen(name) <= limit)
        return true;
    // Released at once, so a run of failed tries does not keep name buffers in use.
    release_name_buffer(name);
    return false;
}

} // namespace

// Tries ever shorter names and returns the first that fits. The result can still be longer than
// limit if even the last try is too long, so a caller with a fixed buffer has to measure it. The
// caller also releases it.
const char* shortened_obj_name(obj* o, obj_name_op full, obj_name_op short_op, std::size_t limit)
{
    // The unshortened name comes first, so in the common case nothing is touched.
    const char* name = full(o);
    // A kind number outside the table ends the work too, even with a name over the limit, since
    // the steps below read the kind's entry.
    if (std::strlen(name) <= limit || o->otyp < 0 || o->otyp >= object_kind_count)
        return name;
    // The long name is no longer needed; each step below makes a new one.
    release_name_buffer(name);

    // These two hold the cut texts for the length of this call. The kind and the object point to
    // them only while a name is being made.
    char called[short_text_limit + 1];
    char given[short_text_limit + 1];
    const char* kind_called = object_kinds[o->otyp].called;
    const char* given_name = o->extra ? o->extra->given_name : nullptr;
    // Remembered because a text that is short enough has no cut form, and its array is then never
    // filled.
    const bool cut_called = shortens(kind_called), cut_given = shortens(given_name);
    if (cut_called)
        shorten_into(called, kind_called);
    if (cut_given)
        shorten_into(given, given_name);

    // The kind's called text is sacrificed first, so the name the player gave this one object
    // survives longest.
    if (cut_called && try_with(name, o, full, called, nullptr, limit))
        return name;
    // Now the given name alone, with the called text whole again, in case it was the longer one.
    if (cut_given && try_with(name, o, full, nullptr, given, limit))
        return name;
    // Both together make sense only if both have a cut form; otherwise this would repeat an
    // earlier try.
    if (cut_called && cut_given && try_with(name, o, full, called, given, limit))
        return name;

    // The last try leaves out what the hero learnt of the object's surface
    // and curse state, the shortened texts still in place.
    const obj saved = *o;
    // Worked on the live object, because the naming function takes the object itself. With the
    // curse and proofing knowledge gone, curse_words and add_erosion_words leave those words out.
    obj_set(o, os_greased | os_buc_known | os_proof_known, false);
    // Both wear levels are set to zero, which removes the wear words from the front of the name.
    set_obj_state_field(o, os_erosion_shift, 2, 0);
    set_obj_state_field(o, os_erosion2_shift, 2, 0);
    // A text without a cut form is passed as null, which leaves the original in place.
    char* const last_called = cut_called ? called : nullptr;
    char* const last_given = cut_given ? given : nullptr;
    // If this fails as well, the short naming function has the last word, or the full one again
    // when none was given. That result is not measured here.
    if (!try_with(name, o, full, last_called, last_given, limit))
        name = name_with_texts(o, short_op ? short_op : full, last_called, last_given);
    *o = saved;
    // By now the whole object has been copied back, so the cleared bits and any other change the
    // naming calls made to it are undone.
    return name;
}

// Works out how much room prefix and suffix leave, gets a name for that room, and uses the
// fallback word if the name is still too long. Text and terminator never pass qbuf_size bytes.
char* safe_qbuf(char* out, const char* prefix, const char* suffix, obj* o, obj_name_op full,
                obj_name_op short_op, const char* fallback)
{
    // Null parts become empty texts, so the lengths and the joining below need no special cases.
    if (!prefix)
        prefix = "";
    if (!suffix)
        suffix = "";
    if (!fallback)
        fallback = "";
    const std::size_t plen = std::strlen(prefix), slen = std::strlen(suffix), flen = std::strlen(fallback);
    // The messages print with %u, while the lengths are std::size_t, which can be wider.
    const auto u = [](std::size_t n) { return static_cast<unsigned>(n); };
    // The first problem found is the one reported, and the later tests may assume the earlier ones
    // passed. With a size of 128 the parts can take 127 bytes. The text is built in any case.
    if (plen >= qbuf_size)
        impossible("safe_qbuf: prefix too long (%u characters).", u(plen));
    else if (plen + slen > qbuf_size - 1)
        impossible("safe_qbuf: suffix too long (%u + %u characters).", u(plen), u(slen));
    else if (plen + flen + slen > qbuf_size - 1)
        impossible("safe_qbuf: filler too long (%u + %u + %u characters).", u(plen), u(flen), u(slen));

    // Built aside: the prefix may be out itself.
    char text[qbuf_size];
    // The writer is bounded by the same size, so a prefix that is too long is cut and does not run
    // over.
    name_writer w(text, sizeof text);
    w.add(prefix);
    // Prefix, fallback and suffix are known to fit together, so the subtraction for the limit
    // cannot go below zero and the fallback can be used without another test.
    if (plen + flen + slen < qbuf_size) {
        // The room is what the two parts and the terminator leave: a prefix of 20 bytes and a
        // suffix of 5 give 128 - 1 - 5 - 20 = 102 bytes for the name.
        const char* name = shortened_obj_name(o, full, short_op, qbuf_size - 1 - slen - plen);
        // Measured again, because the last step of the shortening may return a name above the
        // limit.
        w.add(plen + std::strlen(name) + slen < qbuf_size ? name : fallback);
        // Released after the writer has taken the characters, whether the name or the fallback was
        // used.
        release_name_buffer(name);
        w.add(suffix);
    } else if (std::strlen(text) < qbuf_size - 1) {
        // add() cuts each on a character boundary to what still fits.
        w.add(fallback).add(suffix);
    }
    // Copied with its terminator only when the text is finished, so a prefix that lies in out has
    // been read in full before it is overwritten.
    std::memcpy(out, text, std::strlen(text) + 1);
    return out;
}
