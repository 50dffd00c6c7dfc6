// The hero record's stored form. One list of the record's fields serves both
// directions, so the writer and the reader can never disagree on an offset;
// the reader then checks the values that later code uses as an index, a
// count or a flag before anything reaches the live record.
#include "core/hero/hero_record_store.h"

#include <cstdint>

#include "core/monsters/monsters.h"

namespace {

// Writes each field it is shown.
struct put_fields {
    // The overload picked by a field's declared type decides how many bytes it takes, so changing
    // a type in the record also changes the stored layout.
    field_writer& out;
    void field(const std::uint8_t& v) { out.u8(v); }
    void field(const std::int8_t& v) { out.i8(v); }
    void field(const char& v) { out.u8(static_cast<std::uint8_t>(v)); }
    void field(const std::uint16_t& v) { out.u16(v); }
    void field(const std::int32_t& v) { out.i32(v); }
    void field(const std::uint32_t& v) { out.u32(v); }
    void reserved(int n)
    {
        for (; n > 0; --n)
            out.u8(0);
    }
    // A monster word: whether the record names one, never its address.
    void link(monst* const& m, int) { out.u32(m ? 1 : 0); }
};

// Reads each field it is shown; the monster words are kept aside for the
// checks, and reserved bytes mean nothing once stored.
struct get_fields {
    // These overloads take non-const references, so a field whose type has none of its own fails
    // to compile here instead of being converted silently.
    field_reader& in;
    // The raw words are kept because link nulls the pointer at once; without them refused_field
    // could not tell a 1 from a damaged value such as 7.
    std::uint32_t links[2] = {};
    void field(std::uint8_t& v) { v = in.u8(); }
    void field(std::int8_t& v) { v = in.i8(); }
    void field(char& v) { v = static_cast<char>(in.u8()); }
    void field(std::uint16_t& v) { v = in.u16(); }
    void field(std::int32_t& v) { v = in.i32(); }
    void field(std::uint32_t& v) { v = in.u32(); }
    void reserved(int n)
    {
        // The bytes are read and dropped to keep the reader in step with the zeros put_fields
        // wrote; skipping them would shift every later field.
        for (; n > 0; --n)
            in.u8();
    }
    void link(monst*& m, int which)
    {
        // The index must match the one refused_field and read_hero_record use: 0 for ustuck, 1 for
        // usteed.
        links[which] = in.u32();
        m = nullptr;
    }
};

// The array comes by reference so that N is its real length. All N elements are stored with no
// count in front, which makes the length part of the format.
template <class Codec, class T, std::size_t N>
void fields(Codec& c, T (&values)[N])
{
    for (T& v : values)
        c.field(v);
}

template <class Codec, class Level>
void level_fields(Codec& c, Level& l)
{
    c.field(l.dnum);
    c.field(l.dlevel);
}

// The record in its stored order; H is hero_record or const hero_record.
template <class Codec, class H>
void hero_fields(Codec& c, H& h)
{
    // The order of these calls is the format itself. Moving, adding or dropping one makes records
    // already stored decode wrongly, and a change in total length must be matched in
    // stored_hero_size.
    c.field(h.x);
    c.field(h.y);
    c.field(h.dx);
    c.field(h.dy);
    c.field(h.dz);
    c.reserved(1);
    c.field(h.travel_x);
    c.field(h.travel_y);
    c.field(h.prev_x);
    c.field(h.prev_y);
    level_fields(c, h.cur_level);
    level_fields(c, h.prev_level);
    level_fields(c, h.sched_level);
    c.field(h.dest_flags);
    c.field(h.moved);
    c.reserved(2);
    c.field(h.run_turn_balance);
    c.field(h.exp_level);
    c.field(h.max_exp_level);
    c.field(h.trap_turns);
    c.field(h.trap_kind);
    fields(c, h.rooms);
    fields(c, h.prev_rooms);
    fields(c, h.entered_rooms);
    fields(c, h.shops);
    fields(c, h.prev_shops);
    fields(c, h.entered_shops);
    fields(c, h.left_shops);
    c.reserved(1);
    c.field(h.nutrition);
    c.field(h.hunger_state);
    // Each property is stored whole before the next, three values at a time, and the number of
    // properties comes from the array, not from the stored bytes.
    for (auto& p : h.props) {
        c.field(p.extrinsic);
        c.field(p.blocked);
        c.field(p.intrinsic);
    }
    c.field(h.confuse_touch);
    c.field(h.sick_kind);
    c.field(h.night_vision_range);
    c.field(h.xray_range);
    c.field(h.ball_under_glyph);
    c.field(h.chain_under_glyph);
    c.field(h.ball_chain_order);
    c.field(h.ball_chain_felt);
    c.field(h.base_form);
    c.field(h.cur_form);
    c.field(h.form_hp);
    c.field(h.form_hp_max);
    c.field(h.form_turns_left);
    fields(c, h.saved_attr_base);
    fields(c, h.saved_attr_max);
    c.field(h.lycanthropy);
    c.field(h.face_blind_turns);
    c.field(h.engulfed_turns);
    c.field(h.state_bits);
    c.field(h.harass_countdown);
    c.field(h.achievements);
    c.field(h.events);
    c.field(h.carrying);
    c.field(h.conduct_meat);
    c.field(h.conduct_animal_food);
    c.field(h.conduct_food);
    c.field(h.conduct_religion);
    c.field(h.conduct_weapon_hits);
    c.field(h.conduct_kills);
    c.field(h.conduct_literacy);
    c.field(h.conduct_poly_objects);
    c.field(h.conduct_poly_self);
    c.field(h.conduct_wishes);
    c.field(h.conduct_artifact_wishes);
    c.field(h.born_blind);
    c.field(h.nudist);
    c.reserved(2);
    c.field(h.bones_loaded);
    fields(c, h.attr_base);
    fields(c, h.attr_exercise);
    fields(c, h.attr_bonus);
    fields(c, h.attr_max);
    fields(c, h.attr_temp);
    fields(c, h.attr_temp_turns);
    c.field(h.align_type);
    c.reserved(3);
    c.field(h.align_record);
    c.field(h.align_base);
    c.field(h.align_birth);
    c.field(h.luck);
    c.field(h.luck_bonus);
    c.field(h.hit_bonus);
    c.field(h.damage_bonus);
    c.field(h.armor_class);
    c.field(h.spell_protection);
    c.field(h.spell_protection_turns);
    c.field(h.spell_protection_period);
    c.reserved(2);
    c.field(h.hp);
    c.field(h.hp_max);
    c.field(h.energy);
    c.field(h.energy_max);
    fields(c, h.hp_gains);
    fields(c, h.energy_gains);
    c.field(h.god_anger);
    c.field(h.gifts);
    c.field(h.divine_protection);
    c.field(h.prayer_timeout);
    c.field(h.start_gold);
    c.reserved(4);
    c.field(h.experience);
    c.field(h.score_points);
    c.field(h.record_cleansed_turn);
    c.field(h.asleep_since);
    c.field(h.vault_turns);
    // The writer ignores the index and stores only 0 or 1; the reader uses it to choose the slot
    // in its links array.
    c.link(h.ustuck, 0);
    c.link(h.usteed, 1);
    c.field(h.gallop_turns);
    c.field(h.ride_turns);
    c.field(h.deaths);
    c.field(h.rise_as);
    c.field(h.skill_slots);
    c.field(h.skills_advanced_count);
    fields(c, h.skill_advance_order);
    // Every skill is stored, used or not, so the block has a fixed length.
    for (auto& s : h.skills) {
        c.field(s.skill_level);
        c.field(s.skill_max);
        c.field(s.skill_practice);
    }
    c.field(h.two_weapon);
    c.reserved(3);
}

constexpr int highest_exp_level = 30;
constexpr int highest_skill_level = 6;

// A list has five places, the last of which must be the terminator: 3,4,0,0,0 passes and 3,4,5,6,7
// is refused, because a scan for the zero would run off its end.
bool room_list_ended(const char (&list)[5])
{
    return list[4] == 0;
}

// The name of the first field later code could not use safely, or null.
const char* refused_field(const hero_record& h, const std::uint32_t (&links)[2])
{
    // The bounds are inclusive: x may be 79 and y may be 20.
    if (h.x > 79)
        return "x";
    if (h.y > 20)
        return "y";
    // Zero is accepted as well as 30; only values outside that span are refused.
    if (h.exp_level < 0 || h.exp_level > highest_exp_level)
        return "exp_level";
    // Pointers to the arrays keep their length of five in the type. This table and the names below
    // run in parallel, so a new list needs an entry in both and a higher loop limit.
    const char (*room_lists[])[5] = {&h.rooms, &h.prev_rooms, &h.entered_rooms, &h.shops,
                                     &h.prev_shops, &h.entered_shops, &h.left_shops};
    const char* room_list_names[] = {"rooms", "prev_rooms", "entered_rooms", "shops",
                                     "prev_shops", "entered_shops", "left_shops"};
    for (int i = 0; i < 7; ++i)
        if (!room_list_ended(*room_lists[i]))
            return room_list_names[i];
    // A form must be a valid species number from 0 to species_count - 1; unlike rise_as or
    // lycanthropy, which init_hero sets to -1, it has no "none" value.
    if (h.base_form < 0 || h.base_form >= species_count)
        return "base_form";
    if (h.cur_form < 0 || h.cur_form >= species_count)
        return "cur_form";
    // The writer produces only 0 or 1, so a word of 2 or more shows that the bytes are not a
    // stored record.
    if (links[0] > 1)
        return "ustuck";
    if (links[1] > 1)
        return "usteed";
    // This must come before the loop below, which uses the count as its limit on
    // skill_advance_order.
    if (h.skills_advanced_count < 0 || h.skills_advanced_count > max_skill_advances)
        return "skills_advanced_count";
    for (int i = 0; i < h.skills_advanced_count; ++i)
        if (h.skill_advance_order[i] >= skill_count)
            return "skill_advance_order";
    // Both the level reached and the maximum must lie in 0 to 6; they are not compared with each
    // other.
    for (const skill_entry& s : h.skills)
        if (s.skill_level < 0 || s.skill_level > highest_skill_level || s.skill_max < 0
            || s.skill_max > highest_skill_level)
            return "skills";
    if (h.two_weapon > 1)
        return "two_weapon";
    return nullptr;
}

} // namespace

void write_hero_record(field_writer& out, const hero_record& h)
{
    put_fields c{out};
    hero_fields(c, h);
}

const char* read_hero_record(const unsigned char* bytes, std::size_t size, hero_record& into,
                             stored_hero_links* links)
{
    // Only the exact length is taken, so both a truncated record and one with trailing bytes are
    // turned away before decoding starts.
    if (size != stored_hero_size)
        return "hero record";
    field_reader in(bytes, size);
    get_fields c{in};
    // Decoding goes into a local record, so a refusal at any later step leaves the caller's record
    // as it was.
    hero_record h{};
    hero_fields(c, h);
    // A failed read is reported before the values are looked at, since a field name would mislead
    // when the bytes themselves could not be had.
    if (in.failed())
        return "hero record";
    if (const char* field = refused_field(h, c.links))
        return field;
    // From here nothing can refuse the record, so the copy and the links are handed over together.
    into = h;
    if (links)
        *links = {c.links[0] == 1, c.links[1] == 1};
    return nullptr;
}

const char* load_hero_record(stored_source& in, stored_hero_links* links)
{
    // The buffer has the one size read_hero_record accepts, so a source that cannot fill it is
    // refused here and the live hero stays untouched.
    unsigned char bytes[stored_hero_size];
    if (!in.read(in.context, bytes, sizeof bytes))
        return "hero record";
    return read_hero_record(bytes, sizeof bytes, hero, links);
}
