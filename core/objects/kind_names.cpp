// The names of object kinds as lists show them, the samurai's own words for
// some kinds, and the short nouns that messages use for armour pieces.
#include <cstring>

#include "core/frame/utilities.h"
#include "core/hero/hero_actions.h"
#include "core/monsters/species_numbers.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/object_names.h"

namespace {

// Turns a kind number into text: the row in object_kinds gives a name_index, and kind_names at
// that index holds the true name. true_kind_name puts the samurai's word in front of that name,
// and list_words combines it with the called name, the class noun and the hero's knowledge of the
// kind. The three kind_name functions share list_words and differ in its two flags and in the
// bracketed description; each writes into a buffer from next_name_buffer. The armour nouns are
// fixed strings chosen from material, kind range or raw name.
struct samurai_kind_row {
    std::int32_t kind;
    const char* text;
};

// Ended by a row with kind 0.
constexpr samurai_kind_row samurai_kind_names[] = {
    {29, "脇差し"},  {35, "忍者刀"}, {63, "ヌンチャク"}, {45, "なぎなた"}, {197, "おさく"},
    {228, "琴"},     {23, "刺刀"},   {100, "短甲"},      {78, "兜"},       {136, "弓懸"},
    {268, "丸薬"},   {292, "酒"},    {0, nullptr},
};

bool valid_kind(int kind)
{
    return kind >= 0 && kind < object_kind_count;
}

// Indexes the table unchecked, so callers test valid_kind first. The result can be null, for a row
// without a name.
const char* raw_true_name(int kind)
{
    return kind_names[object_kinds[kind].name_index].name;
}

// The list name without the description in brackets.
void list_words(name_writer& out, int kind, bool with_called, bool as_identified)
{
    const object_kind& row = object_kinds[kind];
    const char* actual = true_kind_name(kind);
    const char* look = kind_description(kind);
    const char* called = with_called ? row.called : nullptr;
    // as_identified lets kind_name_known show the true name whether or not the hero has identified
    // the kind.
    bool identified = as_identified || kind_has(row, kb_identified);

    if (called)
        out.addf("%sと呼ばれる", called);
    switch (row.kind_class) {
    case CLASS_RING: out.add("指輪"); break;
    case CLASS_POTION: out.add("薬"); break;
    case CLASS_SCROLL: out.add("巻物"); break;
    case CLASS_WAND: out.add("杖"); break;
    case CLASS_COIN: out.add("金貨"); break;
    // Amulets and gems get their noun only behind a called name; with neither that nor
    // identification, kind_name shows just the bracketed description.
    case CLASS_AMULET:
        if (identified)
            out.add(actual);
        else if (called)
            out.add("魔除け");
        break;
    case CLASS_GEM:
        if (identified)
            out.add(actual);
        else if (called)
            out.add("宝石");
        break;
    case CLASS_SPELLBOOK:
        if (kind == KIND_NOVEL) {
            // The novel is only ever a book: its name says all there is.
            out.clear().add(identified ? "小説" : "本");
            // Keeps the last step from replacing the word just written with the true name. The
            // clear above also drops any called name.
            identified = false;
        } else {
            out.add("魔法書");
        }
        break;
    default:
        out.add(identified ? actual : look ? look : actual);
        break;
    }
    // An identified kind is shown by its true name alone: the called name and class noun written
    // so far are thrown away.
    if (identified)
        out.clear().add(actual);
}

} // namespace

// Gives the raw name without the samurai's words, and null where there is none, which callers must
// expect.
const char* object_kind_name(int kind)
{
    // A kind's name index is its own row once the kinds are initialised (the
    // fruit's is set earlier, for the options that read it).
    if (!valid_kind(kind) || object_kinds[kind].name_index != kind)
        return nullptr;
    return raw_true_name(kind);
}

// Doesn't look at the hero's role; true_kind_name does that. Kind 29 gives 脇差し, while kind 30 runs
// to the end row and gives null.
const char* samurai_kind_name(int kind)
{
    for (const samurai_kind_row* r = samurai_kind_names; r->kind != 0; ++r)
        if (r->kind == kind)
            return r->text;
    return nullptr;
}

const char* true_kind_name(int kind)
{
    if (!valid_kind(kind))
        return nullptr;
    if (hero_role_is(PM_SAMURAI))
        if (const char* word = samurai_kind_name(kind))
            return word;
    return raw_true_name(kind);
}

const char* kind_name(int kind)
{
    char* buffer = next_name_buffer();
    name_writer out(buffer, name_buffer_size);
    // A number outside the table still yields text, so -1 becomes glorkum[-1] and not null.
    if (!valid_kind(kind)) {
        out.addf("glorkum[%d]", kind);
        return buffer;
    }
    list_words(out, kind, true, false);
    // Added after list_words has finished, since its clearing of the buffer for identified kinds
    // would wipe the description.
    if (const char* look = kind_description(kind))
        out.addf("(%s)", look);
    return buffer;
}

const char* kind_name_plain(int kind)
{
    char* buffer = next_name_buffer();
    name_writer out(buffer, name_buffer_size);
    if (!valid_kind(kind))
        out.addf("glorkum[%d]", kind);
    else
        list_words(out, kind, false, false);
    return buffer;
}

const char* kind_name_known(int kind)
{
    // A row without a true name is caught here because list_words would otherwise be told to write
    // a null name.
    if (!valid_kind(kind) || !raw_true_name(kind)) {
        char* buffer = next_name_buffer();
        name_writer(buffer, name_buffer_size).addf("glorkum[%d]", kind);
        return buffer;
    }
    char* buffer = next_name_buffer();
    name_writer out(buffer, name_buffer_size);
    list_words(out, kind, false, true);
    return buffer;
}

const char* helmet_word(const obj* o)
{
    if (!o || !valid_kind(o->otyp))
        return "兜";
    const int material = kind_material(object_kinds[o->otyp]);
    // Relies on the order of the material numbers: everything from MAT_IRON to MAT_MITHRIL, both
    // included, counts as a hard helmet.
    return material >= MAT_IRON && material <= MAT_MITHRIL ? "兜" : "帽子";
}

const char* gloves_word(const obj* o)
{
    if (!o || !valid_kind(o->otyp) || !obj_has(o, os_appearance_seen))
        return "手袋";
    // Judges by the name the hero can know: the true one once identified, else the description.
    // Taking the raw name keeps the samurai's 弓懸 for kind 136 out of the search.
    const char* shown = kind_identified(o->otyp) ? raw_true_name(o->otyp) : kind_description(o->otyp);
    return shown && find_substring_nocase(shown, "小手") ? "小手" : "手袋";
}

const char* cloak_word(const obj* o)
{
    if (!o)
        return "クローク";
    switch (o->otyp) {
    case KIND_MUMMY_WRAPPING: return "包帯";
    case KIND_ROBE: return "ローブ";
    case KIND_ALCHEMY_SMOCK:
        // The smock is named as such only if the kind is identified and this very object has been
        // seen.
        return kind_identified(o->otyp) && obj_has(o, os_appearance_seen) ? "スモック" : "エプロン";
    default: return "クローク";
    }
}

const char* body_armor_word(const obj* o)
{
    if (!o || !valid_kind(o->otyp))
        return "服";
    if (o->otyp >= KIND_FIRST_DRAGON_SCALE_MAIL && o->otyp <= KIND_LAST_DRAGON_SCALE_MAIL)
        return "鱗鎧";
    if (o->otyp >= KIND_FIRST_DRAGON_SCALES && o->otyp <= KIND_LAST_DRAGON_SCALES)
        return "鱗";
    // The raw name is needed here: the samurai's 短甲 for kind 100 doesn't end in 鎧, so with it the
    // noun would change with the role.
    const char* name = raw_true_name(o->otyp);
    return name && std::strlen(name) > 2 && ends_with(name, "鎧") ? "鎧" : "服";
}
