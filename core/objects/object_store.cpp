// The stored forms of the kind data and of one object: written field by
// field (pointer words as 0 or 1, padding 0) and read back through checks
// that refuse, before anything is used or allocated, what no game writes.
#include "core/objects/object_store.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/end_game/end_game.h"
#include "core/frame/message.h"
#include "core/frame/stored_fields.h"
#include "core/monsters/monst.h"
#include "core/monsters/monster_store.h"
#include "core/objects/object_kind_rows.h"

namespace {

// The three sizes must agree with what save_kind_data writes, since load_kind_data reads each
// section whole: 18 classes at four bytes, 453 kinds at two, and then 453 records.
constexpr unsigned class_first_bytes = object_class_count * 4;   // 72
constexpr unsigned discoveries_bytes = object_kind_count * 2;    // 906
// The field widths in write_kind add up to this, the two paddings included; a field added there
// must be added in read_kind and counted here.
constexpr unsigned kind_record_bytes = 32;
constexpr unsigned kind_table_bytes = object_kind_count * kind_record_bytes;
// A called or given name longer than this came from no prompt of the game.
constexpr std::uint32_t longest_stored_name = 256;

void write_buffer(int fd, const field_writer& w)
{
    save_write_bytes(fd, w.data().data(), static_cast<unsigned>(w.data().size()));
}

// Lets a save file serve as a stored_source: context is the address of the descriptor, which must
// outlive the source. The answer is true whenever the call returns, so a short read has to be
// dealt with inside restore_read_bytes.
bool fd_read(void* context, void* buffer, unsigned n)
{
    restore_read_bytes(*static_cast<int*>(context), buffer, n);
    return true;
}

// restore_failed must not return: the callers go straight on to use what they loaded. The message
// therefore has to come first.
[[noreturn]] void refuse(int fd, const char* field)
{
    raw_print_fmt("The save file holds a bad %s.", field);
    restore_failed(fd);
}

bool read_fields(stored_source& in, std::vector<unsigned char>& bytes, unsigned n)
{
    bytes.assign(n, 0);
    return in.read(in.context, bytes.data(), n);
}

// The first row of each class in the constant table.
void constant_class_firsts(std::int32_t* firsts)
{
    for (int c = 0; c < object_class_count; ++c)
        firsts[c] = 0;
    // Walking down from the last row lets the lowest row of each class write last and stay. A
    // class without rows keeps the 0 set above.
    for (int k = object_kind_count - 1; k >= 0; --k)
        firsts[kind_rows[k].kind_class] = k;
}

// Whether a game could have given row k the description d: a place in its
// shuffle range, or one of the three gem exchanges.
bool description_possible(const object_kind* table, const std::int32_t* firsts, int k, int d)
{
    int low, high;
    shuffle_range_in(table, firsts, k, &low, &high);
    if (d >= low && d <= high)
        return true;
    // These pairs are tried only after the shuffle range fails. The exchange runs one way:
    // turquoise may carry sapphire's description, but sapphire gains nothing here from turquoise.
    if (k == KIND_TURQUOISE || k == KIND_AQUAMARINE)
        return d == KIND_SAPPHIRE;
    if (k == KIND_FLUORITE)
        return d == KIND_SAPPHIRE || d == KIND_DIAMOND || d == KIND_EMERALD;
    return false;
}

void write_kind(field_writer& w, const object_kind& k)
{
    w.i16(k.name_index);
    w.i16(k.desc_index);
    // The pointer itself would mean nothing in another run, so only its presence is stored. The
    // name follows after the whole table, and this word tells the loader to expect it.
    w.u32(k.called ? 1 : 0);
    w.u32(k.kind_bits);
    w.i8(k.skill);
    w.u8(k.property);
    w.i8(k.kind_class);
    w.i8(k.delay);
    w.u8(k.color);
    w.u8(0);
    w.i16(k.prob);
    w.u16(k.weight);
    w.i16(k.cost);
    w.i8(k.small_damage);
    w.i8(k.large_damage);
    w.i8(k.bonus1);
    w.i8(k.bonus2);
    w.u16(k.nutrition);
    w.u16(0);
}

// The stored called word: true when a name follows.
bool read_kind(field_reader& r, object_kind& k)
{
    k.name_index = r.i16();
    k.desc_index = r.i16();
    const bool called = r.u32() != 0;
    // The stored word is a flag, not an address, so the row stays without a name until
    // load_kind_data has read the texts.
    k.called = nullptr;
    k.kind_bits = r.u32();
    k.skill = r.i8();
    k.property = r.u8();
    k.kind_class = r.i8();
    k.delay = r.i8();
    k.color = r.u8();
    r.u8();
    k.prob = r.i16();
    k.weight = r.u16();
    k.cost = r.i16();
    k.small_damage = r.i8();
    k.large_damage = r.i8();
    k.bonus1 = r.i8();
    k.bonus2 = r.i8();
    k.nutrition = r.u16();
    r.u16();
    return called;
}

// A stored text: int32 size (length + 1, or 0 for none) and the bytes with
// their terminating zero. Null in field when the text is sound.
const char* read_text(stored_source& in, char** out, const char* field)
{
    *out = nullptr;
    unsigned char size_bytes[4];
    if (!in.read(in.context, size_bytes, 4))
        return field;
    field_reader r(size_bytes, 4);
    const std::int32_t size = r.i32();
    if (size == 0)
        return nullptr;
    // The negative test comes first so that the cast cannot turn a negative size into a large one.
    // The limit counts the terminating zero: a name of 255 bytes is stored as 256 and passes, one
    // of 256 is stored as 257 and is refused.
    if (size < 0 || static_cast<std::uint32_t>(size) > longest_stored_name)
        return field;
    char* text = static_cast<char*>(std::calloc(static_cast<std::size_t>(size), 1));
    // The size is at least 1 here, so the last byte exists. Requiring it to be zero keeps later
    // string calls inside the allocation; an earlier zero is accepted and merely ends the text
    // sooner.
    if (!in.read(in.context, text, static_cast<unsigned>(size)) || text[size - 1] != '\0') {
        std::free(text);
        return field;
    }
    *out = text;
    return nullptr;
}

void write_text(field_writer& w, const char* text)
{
    if (!text) {
        w.i32(0);
        return;
    }
    const std::size_t n = std::strlen(text) + 1;
    w.i32(static_cast<std::int32_t>(n));
    w.bytes(text, n);
}

// An int32 4 and the value, or int32 0 for none.
const char* read_attached(stored_source& in, bool* present, std::uint32_t* value,
                          const char* field)
{
    unsigned char b[4];
    if (!in.read(in.context, b, 4))
        return field;
    // present is set before the size is checked, so it can be true on a refusal. Callers must look
    // at the returned field name first.
    const std::int32_t size = field_reader(b, 4).i32();
    *present = size != 0;
    if (size == 0)
        return nullptr;
    if (size != 4 || !in.read(in.context, b, 4))
        return field;
    *value = field_reader(b, 4).u32();
    return nullptr;
}

// The counterpart of read_attached: int32 4 and the value, or int32 0.
template <class T>
void write_attached(field_writer& w, const T* value)
{
    if (!value) {
        w.i32(0);
        return;
    }
    // Signed values pass through as their bit pattern: an attached number of -1 is written as
    // 0xFFFFFFFF, and load_object casts it back to -1.
    w.i32(4);
    w.u32(static_cast<std::uint32_t>(*value));
}

// Frees what the fields point to but not the obj_extra itself, because load_object calls it on a
// local. It works on a half-filled record as long as the fields not yet read are null.
void free_extra_fields(obj_extra& x)
{
    std::free(x.given_name);
    if (x.saved_monster)
        dealloc_monst(x.saved_monster);
    std::free(x.monster_id);
    std::free(x.number);
    std::free(x.mail_command);
}

}  // namespace

// ---------------------------------------------------------------------------
// The kind data.

void save_kind_data(int fd, int mode)
{
    if (mode & (SAVE_WRITE | SAVE_COUNT)) {
        field_writer w;
        for (int c = 0; c < object_class_count; ++c)
            w.i32(class_first_kind[c]);
        for (int s = 0; s < object_kind_count; ++s)
            w.i16(discoveries[s]);
        for (int k = 0; k < object_kind_count; ++k)
            write_kind(w, object_kinds[k]);
        // The names come after the last record, in kind order and without a kind number. The
        // loader matches them to kinds only by the called words, so both loops must run in the
        // same order.
        for (int k = 0; k < object_kind_count; ++k) {
            if (object_kinds[k].called)
                write_text(w, object_kinds[k].called);
        }
        write_buffer(fd, w);
    }
    // Freeing comes after writing, so one call may ask for both. Clearing the pointer keeps a
    // second freeing call, or a later load, from releasing the same name twice.
    if (mode & SAVE_FREE)
        for (int k = 0; k < object_kind_count; ++k) {
            std::free(object_kinds[k].called);
            object_kinds[k].called = nullptr;
        }
}

const char* load_kind_data(stored_source& in)
{
    // Everything is read into locals first. The live tables are touched only after the last name
    // has been read, which is how a refusal leaves the running game unchanged.
    std::vector<unsigned char> bytes;
    std::int32_t firsts[object_class_count];
    std::int16_t disco[object_kind_count];
    std::vector<object_kind> table(object_kind_count + 1);
    bool called[object_kind_count];

    if (!read_fields(in, bytes, class_first_bytes))
        return "class_first_kind";
    std::int32_t expected_firsts[object_class_count];
    constant_class_firsts(expected_firsts);
    {
        field_reader r(bytes.data(), bytes.size());
        for (int c = 0; c < object_class_count; ++c) {
            firsts[c] = r.i32();
            if (firsts[c] != expected_firsts[c])
                return "class_first_kind";
        }
    }

    if (!read_fields(in, bytes, discoveries_bytes))
        return "discoveries";
    {
        field_reader r(bytes.data(), bytes.size());
        for (int s = 0; s < object_kind_count; ++s)
            disco[s] = r.i16();
    }
    if (!read_fields(in, bytes, kind_table_bytes))
        return "object_kinds";
    {
        field_reader r(bytes.data(), bytes.size());
        for (int k = 0; k < object_kind_count; ++k)
            called[k] = read_kind(r, table[k]);
    }
    // The row past the last kind is not stored. It is rebuilt here, with its other fields zero
    // from the vector, and copied along with the rest at the end.
    table[object_kind_count].kind_class = CLASS_STRANGE;

    // The ranges are those of the constant rows: the bits that decide them
    // never change in a game.
    std::vector<object_kind> constant(object_kind_count + 1);
    constant_kind_table(constant.data());
    for (int k = 0; k < object_kind_count; ++k) {
        const object_kind& row = table[k];
        // Only descriptions move between rows, so a kind's name index must still be its own row
        // number.
        if (row.name_index != k)
            return "name_index";
        if (row.kind_class != kind_rows[k].kind_class)
            return "kind_class";
        if (row.kind_bits & ~kb_used_mask)
            return "kind bits";
        if (!description_possible(constant.data(), firsts, k, row.desc_index))
            return "desc_index";
    }
    for (int s = 0; s < object_kind_count; ++s) {
        const int owner = kind_rows[s].kind_class;
        const int k = disco[s];
        // A zero is an empty slot and passes for any class. Any other entry must be a valid kind
        // of the class that owns slot s; the range is tested before kind_rows is indexed.
        if (k != 0 && (k < 0 || k >= object_kind_count || kind_rows[k].kind_class != owner))
            return "discoveries";
    }

    // Every check passed: the names may be read and the table taken.
    char* names[object_kind_count] = {};
    for (int k = 0; k < object_kind_count; ++k) {
        if (!called[k])
            continue;
        // A kind marked called must store a name: an empty one is refused.
        if (read_text(in, &names[k], "called") || !names[k]) {
            // names started out all null and read_text leaves null on failure, so freeing the
            // whole array releases exactly the names read so far.
            for (char* p : names)
                std::free(p);
            return "called";
        }
    }
    // The old names must go before the rows holding their pointers are overwritten, or they would
    // leak. From here on nothing can be refused.
    for (int k = 0; k < object_kind_count; ++k)
        std::free(object_kinds[k].called);
    for (int k = 0; k < object_kind_count; ++k) {
        object_kinds[k] = table[k];
        object_kinds[k].called = names[k];
        kind_names[k] = {kind_rows[k].name, kind_rows[k].description};
    }
    object_kinds[object_kind_count] = table[object_kind_count];
    std::memcpy(class_first_kind, firsts, sizeof firsts);
    std::memcpy(discoveries, disco, sizeof disco);
    return nullptr;
}

void restore_kind_data(int fd)
{
    stored_source in{fd_read, &fd};
    if (const char* refused = load_kind_data(in))
        refuse(fd, refused);
    // Reached only when the table has been taken, since refuse does not return.
    shuffle_object_tiles();
}

// ---------------------------------------------------------------------------
// One object.

void save_object(int fd, const obj* o)
{
    // The fixed part comes to 64 bytes, the size load_object reads in one go. Only this object is
    // written: the link words say whether neighbours and contents exist, and the caller has to
    // write those.
    field_writer w;
    w.u32(o->nobj ? 1 : 0);
    w.u32(o->nexthere ? 1 : 0);
    w.u32(o->cobj ? 1 : 0);
    w.u32(o->o_id);
    w.i8(o->x);
    w.i8(o->y);
    w.i16(o->otyp);
    w.u32(o->owt);
    w.i32(o->quan);
    w.i8(o->enchant);
    w.i8(o->oclass);
    w.i8(static_cast<std::int8_t>(o->letter));
    w.i8(o->artifact);
    w.i8(o->where);
    w.i8(o->timed);
    w.u16(0);
    w.u32(o->state);
    w.i32(o->species);
    w.i32(o->use_count);
    w.u32(o->oeaten);
    w.i32(o->age);
    w.u32(o->wornmask);
    w.u32(o->extra ? 1 : 0);
    if (const obj_extra* x = o->extra) {
        write_text(w, x->given_name);
        // save_monster writes straight to the descriptor, so the buffered bytes must go out before
        // it to keep the order. The writer is then replaced, or the final write would send the
        // record and the given name a second time.
        write_buffer(fd, w);
        w = field_writer();
        save_monster(fd, x->saved_monster);
        write_attached(w, x->monster_id);
        write_attached(w, x->number);
        write_text(w, x->mail_command);
    }
    write_buffer(fd, w);
}

const char* load_object(stored_source& in, obj** out, bool* has_contents)
{
    *out = nullptr;
    *has_contents = false;
    unsigned char b[64];
    if (!in.read(in.context, b, sizeof b))
        return "object record";
    field_reader r(b, sizeof b);
    obj record{};
    // The first two link words are read only to step past them. The new object's links stay null,
    // and the caller must join it to its list.
    r.u32();
    r.u32();
    const bool contents = r.u32() != 0;
    record.o_id = r.u32();
    record.x = r.i8();
    record.y = r.i8();
    record.otyp = r.i16();
    record.owt = r.u32();
    record.quan = r.i32();
    record.enchant = r.i8();
    record.oclass = r.i8();
    record.letter = static_cast<char>(r.i8());
    record.artifact = r.i8();
    record.where = r.i8();
    record.timed = r.i8();
    r.u16();
    record.state = r.u32();
    record.species = r.i32();
    record.use_count = r.i32();
    record.oeaten = r.u32();
    record.age = r.i32();
    record.wornmask = r.u32();
    const bool has_extra = r.u32() != 0;

    // The range test must precede the class test, which uses otyp as an index into kind_rows.
    if (record.otyp < 0 || record.otyp >= object_kind_count)
        return "otyp";
    if (record.oclass != kind_rows[record.otyp].kind_class)
        return "oclass";
    if (record.where < OBJ_FREE || record.where > OBJ_ONBILL)
        return "where";
    if (record.state & ~os_used_mask)
        return "state";

    // The attached parts gather in a local, in the order save_object wrote them. Each step runs
    // only while nothing has been refused, so a failure falls through to the single cleanup below,
    // which frees whatever had been read.
    obj_extra extra{};
    if (has_extra) {
        const char* refused = read_text(in, &extra.given_name, "given name");
        if (!refused && load_monster(in, &extra.saved_monster, nullptr))
            refused = "contained monster";
        bool present = false;
        std::uint32_t value = 0;
        if (!refused) {
            refused = read_attached(in, &present, &value, "monster id");
            if (!refused && present) {
                extra.monster_id = static_cast<std::uint32_t*>(std::malloc(4));
                *extra.monster_id = value;
            }
        }
        if (!refused) {
            refused = read_attached(in, &present, &value, "attached number");
            if (!refused && present) {
                extra.number = static_cast<std::int32_t*>(std::malloc(4));
                *extra.number = static_cast<std::int32_t>(value);
            }
        }
        if (!refused)
            refused = read_text(in, &extra.mail_command, "mail command");
        if (refused) {
            free_extra_fields(extra);
            return refused;
        }
    }

    obj* o = static_cast<obj*>(std::calloc(1, sizeof(obj)));
    *o = record;
    if (has_extra) {
        // Copying the struct hands its pointers to the new object, so the local extra must not be
        // freed after this.
        o->extra = static_cast<obj_extra*>(std::calloc(1, sizeof(obj_extra)));
        *o->extra = extra;
    }
    *out = o;
    *has_contents = contents;
    return nullptr;
}

obj* read_object(int fd, bool* has_contents)
{
    // The caller owns the object returned. When has_contents is true, the contents are still
    // unread in the file and must be read next.
    stored_source in{fd_read, &fd};
    obj* o = nullptr;
    if (const char* refused = load_object(in, &o, has_contents))
        refuse(fd, refused);
    return o;
}
