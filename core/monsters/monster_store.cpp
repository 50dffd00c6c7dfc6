// One monster in a save, level or bones file. Bones files come from other
// players, so every size, length and index is checked before anything is
// allocated for it or anything is indexed by it.
#include "core/monsters/monster_store.h"

#include <cstdlib>
#include <cstring>

#include "core/display/symbols.h"
#include "core/end_game/end_game.h"
#include "core/frame/alloc.h"
#include "core/monsters/monsters.h"
#include "core/objects/objects.h"
#include "core/religion/religion.h"

namespace {

// A stored name counts its NUL; a given name holds at most 62 bytes.
constexpr std::int32_t stored_name_limit = 63;

// A size word followed by the block's raw memory. A null block writes only the word 0, which
// read_member takes as absent.
void write_member(field_writer& w, const void* member, unsigned size)
{
    if (!member) {
        w.i32(0);
        return;
    }
    w.i32(static_cast<std::int32_t>(size));
    w.bytes(member, size);
}

// The fields go out one by one in a fixed order that decode_record repeats exactly. The loader
// reads stored_monster_size bytes for them, so a field added, dropped or widened here must change
// there too, and that size with it. Pointers are reduced to 0 or 1, since an address means nothing
// in a later run.
void write_record(field_writer& w, const monst& m)
{
    w.u32(m.nmon ? 1 : 0);
    w.u32(m.data ? 1 : 0);
    w.u32(m.mon_id);
    w.i16(m.mnum);
    w.i16(m.base_form);
    w.i16(m.move_points);
    w.u8(m.exp_level);
    w.i8(m.kill_align);
    w.i8(m.x);
    w.i8(m.y);
    w.i8(m.believed_x);
    w.i8(m.believed_y);
    // The number of entries is not stored: the array's own length sets it on both sides, so
    // resizing it changes the record size.
    for (const auto& spot : m.recent_track) {
        w.i8(spot[0]);
        w.i8(spot[1]);
    }
    w.i32(m.hit_points);
    w.i32(m.max_hit_points);
    w.u32(m.disguise);
    w.u8(m.m_ap_type);
    w.i8(m.tameness);
    w.u16(m.worn_resists);
    w.i32(m.ability_cooldown);
    w.u32(m.status1);
    w.u32(m.status2);
    w.u32(m.strategy);
    w.u32(m.traps_seen);
    w.i32(m.last_move_turn);
    w.u32(m.mstate);
    w.u32(m.minvent ? 1 : 0);
    w.u32(m.wielded ? 1 : 0);
    w.u32(m.worn_mask);
    w.i8(m.weapon_check);
    // Three filler bytes after the one-byte weapon_check complete a four-byte group; the reader
    // skips the same three.
    w.u8(0);
    w.u16(0);
    w.i32(m.eating_turns);
    w.u32(m.extra ? 1 : 0);
}

// The record's fields; the pointer words come back as presence flags.
struct decoded_record {
    monst m;
    bool extra;
    bool inventory;
    bool weapon;
};

// Nothing is checked here: the caller tests species, own form, disguise and position before using
// them. The record starts zeroed, so its pointers stay null until the loader sets them.
decoded_record decode_record(field_reader& r)
{
    decoded_record d{};
    monst& m = d.m;
    // The words for nmon and data are dropped but must still be read, or every later field would
    // shift by eight bytes. The loader finds data again from mnum.
    r.u32();
    r.u32();
    m.mon_id = r.u32();
    m.mnum = r.i16();
    m.base_form = r.i16();
    m.move_points = r.i16();
    m.exp_level = r.u8();
    m.kill_align = r.i8();
    m.x = r.i8();
    m.y = r.i8();
    m.believed_x = r.i8();
    m.believed_y = r.i8();
    for (auto& spot : m.recent_track) {
        spot[0] = r.i8();
        spot[1] = r.i8();
    }
    m.hit_points = r.i32();
    m.max_hit_points = r.i32();
    m.disguise = r.u32();
    m.m_ap_type = r.u8();
    m.tameness = r.i8();
    m.worn_resists = r.u16();
    m.ability_cooldown = r.i32();
    m.status1 = r.u32();
    m.status2 = r.u32();
    m.strategy = r.u32();
    m.traps_seen = r.u32();
    m.last_move_turn = r.i32();
    m.mstate = r.u32();
    d.inventory = r.u32() != 0;
    d.weapon = r.u32() != 0;
    m.worn_mask = r.u32();
    m.weapon_check = r.i8();
    r.u8();
    r.u16();
    m.eating_turns = r.i32();
    d.extra = r.u32() != 0;
    return d;
}

// What a disguise names is an index into the symbol, object kind or species
// table, so one no game could have made is refused with the record.
bool disguise_in_range(const monst& m)
{
    // With type 0 the disguise value passes unchecked; a type outside these four cases is refused.
    switch (m.m_ap_type) {
    case 0: return true;
    case disguise_furniture: return m.disguise < map_symbol_count;
    case disguise_object: return m.disguise < object_kind_count;
    case disguise_monster: return m.disguise < species_count;
    default: return false;
    }
}

// Decodes through field_reader, so the byte order matches what field_writer wrote. On failure
// *value is left as it was.
bool read_i32(stored_source& in, std::int32_t* value)
{
    unsigned char b[4] = {};
    if (!in.read(in.context, b, sizeof b))
        return false;
    *value = field_reader(b, sizeof b).i32();
    return true;
}

// One member of the extra block: its size word must be 0 or exactly size.
template <typename T>
const char* read_member(stored_source& in, T** member, unsigned size, const char* field)
{
    std::int32_t stored = 0;
    if (!read_i32(in, &stored))
        return field;
    if (stored == 0)
        return nullptr;
    // The stored number is only compared, never used as a length, so a negative or huge one
    // allocates nothing.
    if (stored != static_cast<std::int32_t>(size))
        return field;
    T* block = static_cast<T*>(alloc_or_panic(size));
    std::memset(block, 0, size);
    if (!in.read(in.context, block, size)) {
        // *member is not yet set, so the caller's cleanup could not find this block.
        std::free(block);
        return field;
    }
    *member = block;
    return nullptr;
}

// Returns null on success, or the text of what was refused. The length counts the NUL, so "Fido"
// is stored as 5 and its fifth byte must be 0. Length 0 means no name and leaves *name alone.
const char* read_name(stored_source& in, char** name)
{
    std::int32_t length = 0;
    if (!read_i32(in, &length) || length < 0 || length > stored_name_limit)
        return "monster name length";
    if (length == 0)
        return nullptr;
    // Reading into a local buffer first means a refused name leaves nothing to free.
    char text[stored_name_limit] = {};
    if (!in.read(in.context, text, static_cast<unsigned>(length)) || text[length - 1] != '\0')
        return "monster name";
    *name = static_cast<char*>(alloc_or_panic(static_cast<std::uint32_t>(length)));
    std::memcpy(*name, text, static_cast<std::size_t>(length));
    return nullptr;
}

// Reads in the order write_monster writes and stops at the first refusal. Blocks read before that
// stay in x, and the caller must free them.
const char* read_extra(stored_source& in, monst_extra* x)
{
    const char* refused = read_name(in, &x->given_name);
    if (!refused)
        refused = read_member(in, &x->egd, egd_size, "vault guard record");
    if (!refused)
        refused = read_member(in, &x->epri, epri_size, "priest record");
    if (!refused)
        refused = read_member(in, &x->eshk, eshk_size, "shopkeeper record");
    if (!refused)
        refused = read_member(in, &x->emin, emin_size, "minion record");
    if (!refused)
        refused = read_member(in, &x->edog, edog_size, "pet record");
    if (!refused && (!read_i32(in, &x->corpse_species) || x->corpse_species < -1
                     || x->corpse_species >= species_count))
        refused = "corpse species";
    return refused;
}

} // namespace

// Writes the size word, the record and, if present, the extra block. The monster itself is changed
// on the way. Carried objects are not written, only flags saying that there were some.
void write_monster(field_writer& out, monst* m)
{
    if (!m) {
        out.i32(0);
        return;
    }
    // The loader rebuilds data from mnum, so mnum must agree with the current species before it is
    // stored.
    if (m->data)
        m->mnum = static_cast<std::int16_t>(monsndx(m->data));
    if (m->status2 & ms2_is_priest)
        reset_priest_msg_times(m);
    m->status1 &= ~ms1_temp_lit;
    out.i32(stored_monster_size);
    write_record(out, *m);
    if (const monst_extra* x = m->extra) {
        if (x->given_name) {
            const std::size_t length = std::strlen(x->given_name) + 1;
            out.i32(static_cast<std::int32_t>(length));
            out.bytes(x->given_name, length);
        } else {
            out.i32(0);
        }
        write_member(out, x->egd, egd_size);
        write_member(out, x->epri, epri_size);
        write_member(out, x->eshk, eshk_size);
        write_member(out, x->emin, emin_size);
        write_member(out, x->edog, edog_size);
        out.i32(x->corpse_species);
    }
}

// For a caller that has already read the size word. Returns null on success, or the text of what
// was refused, with *out left null. A size word of 0 is also a success with *out null: it stands
// for a null monster.
const char* load_monster_after_size(stored_source& in, std::int32_t size_word, monst** out,
                                    stored_monster_links* links)
{
    *out = nullptr;
    if (links)
        *links = stored_monster_links{};
    if (size_word == 0)
        return nullptr;
    if (size_word != stored_monster_size)
        return "monster record size";
    unsigned char bytes[stored_monster_size] = {};
    if (!in.read(in.context, bytes, sizeof bytes))
        return "monster record";
    field_reader r(bytes, sizeof bytes);
    decoded_record d = decode_record(r);
    if (d.m.mnum < 0 || d.m.mnum >= species_count)
        return "monster species";
    // Unlike mnum, the own form may also be -1.
    if (d.m.base_form < -1 || d.m.base_form >= species_count)
        return "monster own form";
    if (!disguise_in_range(d.m))
        return "monster disguise";
    // Every later use puts the monster on the grid at its square, so a
    // square off the map is refused here; x 0 is the off-map mark.
    if (d.m.x < 0 || d.m.x >= 80 || d.m.y < 0 || d.m.y > 20)
        return "monster position";

    monst_extra extra{};
    extra.corpse_species = -1;
    if (d.extra) {
        if (const char* refused = read_extra(in, &extra)) {
            // Some blocks may already be allocated when a later one is refused. A temporary
            // monster takes them over so that free_mon_extra can release them all.
            monst scratch{};
            scratch.extra = alloc_mon_extra();
            *scratch.extra = extra;
            free_mon_extra(&scratch);
            return refused;
        }
    }

    // Allocated only after every check has passed, so no refusal above has a monster to free.
    monst* m = static_cast<monst*>(alloc_or_panic(sizeof(monst)));
    *m = d.m;
    m->data = &species_table[m->mnum];
    if (d.extra) {
        // The blocks gathered in the local copy now belong to the monster.
        m->extra = alloc_mon_extra();
        *m->extra = extra;
    }
    // The monster's own inventory and weapon pointers are still null; these flags tell the caller
    // which of them were set when it was saved.
    if (links) {
        links->inventory = d.inventory;
        links->weapon = d.weapon;
    }
    *out = m;
    return nullptr;
}

const char* load_monster(stored_source& in, monst** out, stored_monster_links* links)
{
    *out = nullptr;
    std::int32_t size_word = 0;
    if (!read_i32(in, &size_word))
        return "monster record size";
    return load_monster_after_size(in, size_word, out, links);
}

// The whole monster is built in memory first and goes to the file in one write.
void save_monster(int fd, monst* m)
{
    field_writer w;
    write_monster(w, m);
    save_write_bytes(fd, w.data().data(), static_cast<unsigned>(w.data().size()));
}

// The reason for a refusal is reduced to false. True does not promise a monster: a stored null
// gives true with *out null.
bool read_monster(int fd, monst** out, stored_monster_links* links)
{
    stored_source in{restore_source_read, &fd};
    return load_monster(in, out, links) == nullptr;
}
