// Object names: the ring of name buffers, the short text forms, and the
// simple, owned and death-reason names built on the plain name. Nothing here
// allocates: every text is written into the ring with bounded copies.
#include "core/monsters/species_numbers.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/object_names.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/combat/combat.h"
#include "core/frame/message.h"
#include "core/frame/program_state.h"
#include "core/frame/utilities.h"
#include "core/monsters/monsters.h"
#include "core/religion/religion.h"
#include "jp/kanji.h"
#include "jp/phrases.h"

namespace {

char name_buffers[name_buffer_count][name_buffer_size];
// Index of the buffer handed out last, not of the next one; next_name_buffer advances before it
// returns and release_name_buffer relies on this to recognise the latest text.
int name_index = 0;

char* copy_into_fresh(const char* text)
{
    char* buffer = next_name_buffer();
    name_writer(buffer, name_buffer_size).add(text);
    return buffer;
}

// Changes the text in place, so it must point to writable storage. The callers that cast const
// away may do so only because the names they pass were written into ring buffers.
char* lead_form(char* text)
{
    if (is_letter_char(*text))
        *text = to_upper_char(*text);
    return text;
}

bool same_text(const char* a, const char* b)
{
    return a && b && std::strcmp(a, b) == 0;
}

// The owner's possessive with the name after it, cut to 255 bytes.
const char* with_owner(obj* o, const char* name)
{
    // Built on the stack and left empty when the artifact's name stands alone, so the append below
    // needs no second case.
    char prefix[name_buffer_size] = "";
    const bool stands_alone = o->where == OBJ_INVENT && o->artifact > 0 && o->artifact < 21
                              && arti_name_stands_alone(o);
    if (!stands_alone)
        owner_prefix(prefix, o);
    // Taken only after the prefix is finished. The name still lies in its own ring buffer and is
    // copied from there, so the two texts never overlap.
    char* buffer = next_name_buffer();
    name_writer(buffer, name_buffer_size).add(prefix).add(name);
    return buffer;
}

} // namespace

bool identification_override = false;
int distant_naming = 0;

name_writer::name_writer(char* at, std::size_t room) : start_(at), room_(room)
{
    if (room_ > 0)
        start_[0] = '\0';
}

name_writer& name_writer::clear()
{
    length_ = 0;
    if (room_ > 0)
        start_[0] = '\0';
    return *this;
}

name_writer& name_writer::add(const char* text)
{
    if (!text || room_ == 0)
        return *this;
    // The length never exceeds room_ - 1, so this unsigned subtraction cannot wrap. With a room of
    // 256 and 250 bytes written, 5 remain; three two-byte characters are then cut to two, 4 bytes,
    // rather than split.
    const std::size_t kept = sjis_cut_length(text, room_ - 1 - length_);
    std::memcpy(start_ + length_, text, kept);
    length_ += kept;
    start_[length_] = '\0';
    return *this;
}

name_writer& name_writer::addf(const char* format, ...)
{
    char text[name_buffer_size];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // vsnprintf cuts by bytes and may leave the first half of a two-byte character at the end. It
    // has to go before add, which would see a text that fits and copy it whole.
    drop_cut_lead_byte(text);
    return add(text);
}

char* next_name_buffer()
{
    name_index = (name_index + 1) % name_buffer_count;
    return name_buffers[name_index];
}

void release_name_buffer(const char* text)
{
    const char* last = name_buffers[name_index];
    // Adding the count minus one steps back without a negative index: from 0 it gives (0 + 12 - 1)
    // % 12 = 11.
    if (text >= last && text < last + name_buffer_size)
        name_index = (name_index + name_buffer_count - 1) % name_buffer_count;
}

// A null text gives an empty string, so the result can be used without a test.
char* namebuf_copy(const char* text)
{
    return copy_into_fresh(text ? text : "");
}

char* namebuf_copy_lead(const char* text)
{
    return lead_form(namebuf_copy(text));
}

const char* plural_form(const char* text)
{
    return namebuf_copy(text);
}

const char* singular_form(const char* text)
{
    return namebuf_copy(text);
}

const char* an(const char* text)
{
    if (!text || !*text) {
        impossible("Alphabet soup: 'an(%s)'.", text ? "\"\"" : "<null>");
        return copy_into_fresh("an []");
    }
    return copy_into_fresh(text);
}

const char* an_lead(const char* text)
{
    return lead_form(const_cast<char*>(an(text)));
}

char* prepend_text(char* at, const char* prefix)
{
    const std::size_t n = std::strlen(prefix);
    // Whatever the caller says, the text goes only where its buffer has room
    // in front of at.
    std::size_t room = 0;
    // Finds the buffer that holds the text and measures the space before it. A pointer outside the
    // ring leaves room at 0, so any prefix but an empty one is refused.
    for (auto& buffer : name_buffers)
        if (at >= buffer && at < buffer + name_buffer_size)
            room = static_cast<std::size_t>(at - buffer);
    if (n > name_prefix_room || n > room) {
        impossible("PREFIX too short (for %d).", static_cast<int>(n));
        return at;
    }
    // Copies no terminator, so the prefix runs straight into the text at the old start. A 6-byte
    // prefix before a name at offset 100 starts at offset 94.
    std::memmove(at - n, prefix, n);
    return at - n;
}

const char* obj_name_verb(obj* o, const char* /*verb*/)
{
    return obj_base_name(o);
}

const char* obj_base_name_lead(obj* o)
{
    return namebuf_copy_lead(obj_base_name(o));
}

const char* base_or_corpse_name(obj* o)
{
    return o->otyp == KIND_CORPSE ? corpse_text(o, nullptr, 0) : obj_base_name(o);
}

const char* base_or_corpse_name_single(obj* o)
{
    return o->otyp == KIND_CORPSE ? corpse_text(o, nullptr, corpse_single) : obj_base_name(o);
}

const char* name_at_distance(obj* o, obj_name_op op)
{
    // A counter rather than a flag, so a nested call does not end the outer one's effect when it
    // returns.
    ++distant_naming;
    const char* name = op(o);
    --distant_naming;
    return name;
}

// Lends the object a quantity of one while op runs, then puts the real one back. The result is
// finished text, so restoring the quantity does not alter it. A corpse asked for by its plain name
// is sent to the corpse name instead.
const char* name_as_one(obj* o, obj_name_op op)
{
    const std::int32_t quantity = o->quan;
    o->quan = 1;
    const char* name = o->otyp == KIND_CORPSE && op == obj_base_name ? base_or_corpse_name(o) : op(o);
    o->quan = quantity;
    return name;
}

const char* volley_obj_name(obj* o)
{
    char* name = const_cast<char*>(obj_base_name(o));
    // The prefix fits because the plain name starts name_prefix_room bytes into its buffer. For
    // shot 2 and a counter word 本 it reads "2本目の".
    if (current_volley.count > 1 && current_volley.kind == o->otyp) {
        char shot[64];
        std::snprintf(shot, sizeof shot, "%d%s目の", current_volley.shot, object_counter_word(o));
        name = prepend_text(name, shot);
    }
    return name;
}

const char* simple_obj_name(obj* o)
{
    obj scratch{};
    scratch.otyp = o->otyp;
    scratch.oclass = o->oclass;
    scratch.quan = 1;
    scratch.species = -1;
    obj_set(&scratch, os_appearance_seen, obj_has(o, os_appearance_seen));
    // A kind number outside the table has no row to alter, so it is named before object_kinds is
    // indexed.
    if (o->otyp < 0 || o->otyp >= object_kind_count)
        return obj_base_name(&scratch);
    object_kind& kind = object_kinds[o->otyp];
    if (o->oclass == CLASS_AMULET)
        obj_set(&scratch, os_stats_known, obj_has(o, os_stats_known));
    else
        obj_set(&scratch, os_stats_known, !kind_has(kind, kb_shows_stats));
    // The fruit's name hangs on this field; for other kinds it stays 0.
    if (o->otyp == KIND_SLIME_MOLD)
        scratch.enchant = o->enchant;

    // This row is shared by every object of the kind, so both values must be back in place before
    // the function returns. Clearing the called text keeps the player's own word out of the name.
    char* const called = kind.called;
    const std::uint32_t bits = kind.kind_bits;
    kind.called = nullptr;
    // An object whose appearance was not seen is named as if its kind were unidentified, even when
    // the hero knows the kind.
    if (!obj_has(o, os_appearance_seen))
        kind_set(kind, kb_identified, false);
    const char* name = name_at_distance(&scratch, obj_base_name);
    kind.called = called;
    kind.kind_bits = bits;

    constexpr char uncursed[] = "呪われていない";
    // The scratch object has no curse state, so this word says nothing about the real one and is
    // skipped. The sizeof counts the terminator, hence the minus one. The returned pointer then
    // lies inside the name, not at its start.
    if (std::strncmp(name, uncursed, sizeof uncursed - 1) == 0)
        name += sizeof uncursed - 1;
    return name;
}

const char* simple_obj_name_def(obj* o)
{
    return namebuf_copy(simple_obj_name(o));
}

const char* simple_obj_name_indef(obj* o)
{
    const char* name = simple_obj_name(o);
    if (o->otyp >= 0 && o->otyp < object_kind_count) {
        // The fake Amulet is judged by the real one's row.
        const int judged = o->otyp == KIND_FAKE_AMULET ? KIND_AMULET_OF_YENDOR : o->otyp;
        if (kind_has(object_kinds[judged], kb_one_of_a_kind) && same_text(name, true_kind_name(judged)))
            return namebuf_copy(name);
    }
    // Both branches give the same text unless the name is empty; a single object gets a fresh
    // copy, several get the buffer of simple_obj_name itself.
    return o->quan == 1 ? an(name) : name;
}

const char* artifact_or_base_name(obj* o)
{
    return o->artifact ? namebuf_copy(artifact_name_at(o->artifact)) : obj_base_name(o);
}

bool arti_name_stands_alone(obj* o)
{
    return o->artifact && *obj_given_name(o)
           && (program_state.end_started || identification_override || !not_fully_identified(o));
}

const char* owned_obj_name(obj* o)
{
    return with_owner(o, base_or_corpse_name(o));
}

const char* owned_obj_name_lead(obj* o)
{
    return lead_form(const_cast<char*>(owned_obj_name(o)));
}

const char* owned_obj_name_verb(obj* o, const char* verb)
{
    return with_owner(o, obj_name_verb(o, verb));
}

const char* owned_obj_name_verb_lead(obj* o, const char* verb)
{
    return lead_form(const_cast<char*>(owned_obj_name_verb(o, verb)));
}

const char* owned_simple_name(obj* o)
{
    return with_owner(o, simple_obj_name(o));
}

const char* owned_simple_name_lead(obj* o)
{
    return lead_form(const_cast<char*>(owned_simple_name(o)));
}

// Makes the object and its kind look fully known, takes the name, then undoes everything. The two
// early returns come before the first change, so they have nothing to restore.
const char* obj_name_for_killer(obj* o)
{
    if (o->artifact)
        return artifact_or_base_name(o);
    if (o->otyp < 0 || o->otyp >= object_kind_count)
        return obj_base_name(o);

    // A shallow copy: it keeps the extra pointer but not what lies behind it, so the given name is
    // saved separately below.
    const obj saved = *o;
    object_kind& kind = object_kinds[o->otyp];
    char* const called = kind.called;
    const std::uint32_t kind_bits = kind.kind_bits;
    char* const given = o->extra ? o->extra->given_name : nullptr;

    obj_set(o, os_stats_known | os_appearance_seen, true);
    obj_set(o, os_buc_known | os_proof_known | os_greased, false);
    // Water alone keeps its blessed and cursed bits, and they are marked known so that the name
    // can reflect them. Elsewhere the curse state is dropped from the death reason.
    if (o->otyp == KIND_WATER)
        obj_set(o, os_buc_known, true);
    else
        obj_set(o, os_blessed | os_cursed, false);
    obj_set(o, os_trapped, false);
    if (o->extra)
        o->extra->given_name = nullptr;
    kind_set(kind, kb_identified, true);
    kind.called = nullptr;

    // Slime mold gets a fixed text in place of the player's own fruit name.
    const char* name = o->otyp == KIND_CORPSE        ? corpse_text(o, nullptr, 0)
                       : o->otyp == KIND_SLIME_MOLD ? namebuf_copy("危険なねばねばカビ")
                                                    : obj_base_name(o);

    *o = saved;
    // Runs after the whole-object restore, so extra is the original pointer again and the given
    // name goes back where it came from.
    if (o->extra)
        o->extra->given_name = given;
    kind.called = called;
    kind.kind_bits = kind_bits;
    return name;
}

const char* disguise_object_word(const monst* m)
{
    if (m->m_ap_type == disguise_object) {
        if (m->disguise == KIND_GOLD_PIECE)
            return namebuf_copy("金貨");
        // Kind 0 names no object and falls through to the vague wording, as does a monster with
        // any other sort of disguise.
        if (m->disguise != 0)
            return kind_name_plain(static_cast<int>(m->disguise));
    }
    return namebuf_copy("何とかいうもの");
}

bool species_is_unique_title(const species* sp)
{
    const int index = monsndx(sp);
    // Answered first, so the proper-name test below cannot rule this species out.
    if (index == PM_WIZARD_OF_YENDOR)
        return true;
    return (sp->sp_gen & gen_unique) && !(sp->sp_flags2 & m2_proper_name) && index != PM_HIGH_PRIEST
           && index != PM_LONG_WORM_TAIL;
}
