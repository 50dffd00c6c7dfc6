// The per-game object-kind table: filled from the constant rows at the start
// of a game, its probabilities normalised, the gem shares set for the level,
// and the appearances of whole classes and armour groups shuffled.
#include <cstdlib>
#include <cstring>

#include "core/display/glyphs.h"
#include "core/dungeon/dungeon.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/rng.h"
#include "core/hero/hero.h"
#include "core/objects/object_kind_rows.h"
#include "core/objects/objects.h"
#include "sys/windows/system_layer.h"

// The one row past object_kind_count is the terminator, so code may read the kind after the last
// real one without a bounds check.
object_kind object_kinds[object_kind_count + 1];
// Indexed through name_index and desc_index, never reordered: a shuffle changes only the indices
// in object_kinds.
kind_name_pair kind_names[object_kind_count];
// Filled while init_object_kinds_from walks the class runs; a class with no rows stays at 0.
std::int32_t class_first_kind[object_class_count];
std::int16_t discoveries[object_kind_count];

namespace {

// The armour groups whose appearances are shuffled among themselves; their
// material belongs to the kind, not to the look.
struct kind_range {
    // Both ends are inclusive.
    int low, high;
};
// These are plain row indices, so inserting or removing a row ahead of a group means changing its
// numbers here, and the last group's in find_snow_boots too.
constexpr kind_range armour_groups[] = {{78, 81}, {136, 139}, {125, 128}, {143, 149}};
// Whole classes shuffled with their material, in this order.
constexpr int shuffled_classes[] = {CLASS_AMULET, CLASS_POTION, CLASS_RING, CLASS_SCROLL,
                                    CLASS_SPELLBOOK, CLASS_WAND, CLASS_VENOM};

// Leaves name_index and desc_index at zero, because a row does not know its own position; the
// caller must set both.
object_kind working_row(const kind_row& r)
{
    object_kind k{};
    k.kind_bits = r.kind_bits;
    k.skill = r.skill;
    k.property = r.property;
    k.kind_class = r.kind_class;
    k.delay = r.delay;
    k.color = r.color;
    k.prob = r.prob;
    k.weight = r.weight;
    k.cost = r.cost;
    k.small_damage = r.small_damage;
    k.large_damage = r.large_damage;
    k.bonus1 = r.bonus1;
    k.bonus2 = r.bonus2;
    k.nutrition = r.nutrition;
    return k;
}

// The last row of the class run that begins at first.
int class_run_end(int first)
{
    // Rows of one class must be adjacent. A second run of the same class would overwrite its start
    // in class_first_kind and would have to sum to 1000 by itself.
    int last = first;
    while (last + 1 < object_kind_count
           && object_kinds[last + 1].kind_class == object_kinds[first].kind_class)
        ++last;
    return last;
}

// The gem kind takes the appearance and colour of another gem.
void copy_gem_look(int kind, int from)
{
    // Only the index is copied, so both kinds then share one description. The source still has its
    // own look here, since the table was just refilled and gems are not shuffled.
    object_kinds[kind].desc_index = object_kinds[from].desc_index;
    object_kinds[kind].color = object_kinds[from].color;
}

void decide_gem_looks()
{
    // Gem shares must be set before normalise_class checks their sum. A null level counts as depth
    // 0, which zeroes the first nine gems.
    set_gem_probs(nullptr);
    if (rn2(2))
        copy_gem_look(KIND_TURQUOISE, KIND_SAPPHIRE);
    if (rn2(2))
        copy_gem_look(KIND_AQUAMARINE, KIND_SAPPHIRE);
    // Fluorite keeps its own look on a 0, so each of the four outcomes is equally likely.
    switch (rn2(4)) {
    case 1:
        copy_gem_look(KIND_FLUORITE, KIND_SAPPHIRE);
        break;
    case 2:
        copy_gem_look(KIND_FLUORITE, KIND_DIAMOND);
        break;
    case 3:
        copy_gem_look(KIND_FLUORITE, KIND_EMERALD);
        break;
    default:
        break;
    }
}

// A class with every probability 0 is spread evenly; any other sum than
// 1000 would skew every random object of the class, so start-up stops.
void normalise_class(int object_class, int first, int last)
{
    auto class_sum = [&] {
        int sum = 0;
        for (int k = first; k <= last; ++k)
            sum += object_kinds[k].prob;
        return sum;
    };
    int sum = class_sum();
    if (sum == 0) {
        const int n = last - first + 1;
        // Adding the offset before dividing spreads the remainder, so the shares always total
        // exactly 1000. Three kinds get 1000/3, 1001/3 and 1002/3, that is 333, 333 and 334.
        for (int k = first; k <= last; ++k)
            object_kinds[k].prob = static_cast<std::int16_t>((1000 + k - first) / n);
        sum = class_sum();
    }
    if (sum != 1000)
        fatal_error_exit("init-prob error for class %d (%d%%)", object_class, sum);
}

void swap_looks(object_kind& a, object_kind& b, bool with_material)
{
    std::swap(a.desc_index, b.desc_index);
    // The hard bit travels with the look, and a's value is saved before b's overwrites it.
    const bool a_hard = kind_has(a, kb_hard);
    kind_set(a, kb_hard, kind_has(b, kb_hard));
    kind_set(b, kb_hard, a_hard);
    std::swap(a.color, b.color);
    // Without this, as for the armour groups, each kind keeps its material whatever it looks like.
    if (with_material) {
        const int m = kind_material(a);
        set_kind_material(a, kind_material(b));
        set_kind_material(b, m);
    }
}

}  // namespace

void constant_kind_table(object_kind* table)
{
    for (int k = 0; k < object_kind_count; ++k) {
        // Overwrites the row without freeing its called string, so the table passed in must not
        // own any.
        table[k] = working_row(kind_rows[k]);
        table[k].name_index = static_cast<std::int16_t>(k);
        table[k].desc_index = static_cast<std::int16_t>(k);
    }
    table[object_kind_count] = object_kind{};
    table[object_kind_count].kind_class = CLASS_STRANGE;
}

void init_object_kind_module()
{
}

void init_object_kinds()
{
    init_object_kinds_from(kind_rows);
}

void init_object_kinds_from(const kind_row* rows)
{
    for (int c = 0; c < object_class_count; ++c)
        class_first_kind[c] = 0;
    for (int k = 0; k < object_kind_count; ++k) {
        // The table owns the called strings, so the previous game's must be freed before the row
        // is overwritten. On the first run the pointers are null and free does nothing.
        std::free(object_kinds[k].called);
        object_kinds[k] = working_row(rows[k]);
        object_kinds[k].name_index = static_cast<std::int16_t>(k);
        object_kinds[k].desc_index = static_cast<std::int16_t>(k);
        // Only the pointers are stored, so the strings behind rows must outlive the table.
        kind_names[k] = {rows[k].name, rows[k].description};
    }
    // The terminator has no names and the first class, which ends every
    // loop that walks past the last class.
    object_kinds[object_kind_count] = object_kind{};
    object_kinds[object_kind_count].kind_class = CLASS_STRANGE;
    std::memset(discoveries, 0, sizeof discoveries);

    for (int first = 0; first < object_kind_count;) {
        const int object_class = object_kinds[first].kind_class;
        const int last = class_run_end(first);
        // Must be set before decide_gem_looks, which finds the gems through this entry.
        class_first_kind[object_class] = first;
        if (object_class == CLASS_GEM)
            decide_gem_looks();
        normalise_class(object_class, first, last);
        first = last + 1;
    }

    // Tiles follow desc_index, so they can be rearranged only after the descriptions are shuffled.
    shuffle_all_descriptions();
    shuffle_object_tiles();
    set_kind_direction(object_kinds[KIND_WAND_NOTHING], rn2(2) ? DIR_NONE : DIR_IMMEDIATE);
}

void set_gem_probs(const level_id* level)
{
    int lev = 0;
    if (level) {
        lev = ledger_number(*level);
        const int highest = max_ledger_number();
        if (lev > highest)
            lev = highest;
    }
    int first = class_first_kind[CLASS_GEM];
    int zeroed = 0;
    // One more gem becomes available every three levels: at depth 10, 9 - 3 leaves the first six
    // at zero, and from depth 27 none is zeroed.
    for (int j = 0; j < 9 - lev / 3; ++j, ++zeroed)
        object_kinds[first++].prob = 0;
    // The first gem left with a share must still be a named, valuable gem. A failure is reported
    // and waits for the player, but the function then carries on.
    if (first > LAST_VALUABLE_GEM || object_kinds[first].kind_class != CLASS_GEM
        || !kind_names[object_kinds[first].name_index].name) {
        raw_print_fmt("Not enough gems? - first=%d j=%d LAST_GEM=%d", first, zeroed,
                      LAST_VALUABLE_GEM);
        live_port.wait_synch();
    }
    for (int k = first; k <= LAST_VALUABLE_GEM; ++k)
        object_kinds[k].prob = static_cast<std::int16_t>((171 + k - first) / (433 - first));
}

void init_level_gem_probs()
{
    set_gem_probs(&hero.cur_level);
}

void shuffle_range_in(const object_kind* table, const std::int32_t* firsts, int kind, int* low,
                      int* high)
{
    int lo = kind, hi = kind;
    const int object_class = table[kind].kind_class;
    auto run_end = [&](int first) {
        int last = first;
        while (last + 1 < object_kind_count && table[last + 1].kind_class == object_class)
            ++last;
        return last;
    };
    switch (object_class) {
    case CLASS_ARMOR:
        // Kind 79 gives 78 to 81; armour outside every group keeps the range of itself alone.
        for (const kind_range& g : armour_groups)
            if (kind >= g.low && kind <= g.high) {
                lo = g.low;
                hi = g.high;
            }
        break;
    case CLASS_POTION:
        // Water keeps its look: it is the potion every player must know.
        lo = firsts[CLASS_POTION];
        hi = KIND_WATER - 1;
        break;
    case CLASS_AMULET:
    case CLASS_SCROLL:
    case CLASS_SPELLBOOK:
        // The fakes, the blanks and the unique kinds keep their looks.
        lo = firsts[object_class];
        hi = lo;
        // There is no bounds check on hi + 1: the terminator's class stops the loop, so the given
        // table must have that row.
        while (table[hi + 1].kind_class == object_class && kind_has(table[hi + 1], kb_magical)
               && !kind_has(table[hi + 1], kb_one_of_a_kind))
            ++hi;
        break;
    case CLASS_RING:
    case CLASS_WAND:
    case CLASS_VENOM:
        lo = firsts[object_class];
        hi = run_end(lo);
        break;
    default:
        break;
    }
    // A kind outside its class's shuffled part, such as water, gets a range of one, which
    // shuffle_descriptions leaves alone.
    if (kind < lo || kind > hi)
        lo = hi = kind;
    *low = lo;
    *high = hi;
}

void kind_shuffle_range(int kind, int* low, int* high)
{
    shuffle_range_in(object_kinds, class_first_kind, kind, low, high);
}

void shuffle_descriptions(int low, int high, bool with_material)
{
    int unidentified = 0;
    for (int j = low; j <= high; ++j)
        if (!kind_identified(j))
            ++unidentified;
    // With fewer than two candidates there is nothing to exchange.
    if (unidentified < 2)
        return;
    for (int j = low; j <= high; ++j) {
        if (kind_identified(j))
            continue;
        int i;
        // Draws from j to high only, so places already settled are not disturbed. Identified kinds
        // are redrawn; the loop can end because j itself qualifies, and drawing j leaves it as it
        // is.
        do
            i = j + rn2(high - j + 1);
        while (kind_identified(i));
        swap_looks(object_kinds[j], object_kinds[i], with_material);
    }
}

void shuffle_all_descriptions()
{
    for (int object_class : shuffled_classes) {
        int low, high;
        // The first kind of the class stands for the whole class when asking for its range.
        kind_shuffle_range(class_first_kind[object_class], &low, &high);
        shuffle_descriptions(low, high, true);
    }
    for (const kind_range& g : armour_groups) {
        int low, high;
        kind_shuffle_range(g.low, &low, &high);
        shuffle_descriptions(low, high, false);
    }
}

void shuffle_object_tiles()
{
    // Reads come from a copy because a tile may be needed after its place was overwritten: if
    // kinds 5 and 6 swapped looks, 6 needs the old tile of 5.
    std::array<std::int16_t, glyph_object_kinds> old = object_glyph_tiles;
    for (int k = 0; k < object_kind_count; ++k) {
        const int from = object_kinds[k].desc_index;
        if (from >= 0 && from < object_kind_count)
            object_glyph_tiles[k] = old[from];
    }
}

const char* kind_description(int kind)
{
    if (kind < 0 || kind >= object_kind_count)
        return nullptr;
    // Goes through the shuffled index, so the answer is the look this kind has in the current
    // game. It can be null even for a valid kind.
    const int d = object_kinds[kind].desc_index;
    if (d < 0 || d >= object_kind_count)
        return nullptr;
    return kind_names[d].description;
}

int find_snow_boots()
{
    // Searches the last armour group for whichever kind drew this look. The comparison is by
    // bytes, so the literal must match the row's description exactly, encoding included.
    for (int k = 143; k <= 149; ++k) {
        const char* look = kind_description(k);
        if (look && std::strcmp(look, "雪靴") == 0)
            return k;
    }
    impossible("snow boots not found?");
    return -1;
}

char* class_name_copy(int object_class, char* buffer)
{
    const char* text = class_header_text(object_class);
    // The buffer must hold at least 64 bytes: strncpy fills 63, padding short text with zeros, and
    // adds no terminator to longer text. A null header gives an empty string.
    std::strncpy(buffer, text ? text : "", 63);
    buffer[63] = '\0';
    return buffer;
}
