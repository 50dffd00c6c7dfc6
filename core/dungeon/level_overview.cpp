// The level overview records: made when a level is created, brought up to
// date from what the hero sees, annotated by the player, and stored with the
// dungeon layout.
#include "core/dungeon/level_overview.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/display/show_square.h"
#include "core/display/vision.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/room_membership.h"
#include "core/dungeon/rooms.h"
#include "core/end_game/end_game.h"
#include "core/frame/alloc.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/stored_fields.h"
#include "core/frame/utilities.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/monsters/monst.h"
#include "jp/kanji.h"

namespace {

// The annotation the question shows is cut to this many bytes.
constexpr std::size_t shown_annotation_bytes = 30;

level_overview* current_overview()
{
    return find_level_overview(hero.cur_level);
}

// Records hold no ledger number, so it is worked out for each one along the chain; null when none
// matches.
level_overview* overview_of_ledger(int ledger)
{
    for (level_overview* r = overview_chain; r; r = r->next)
        if (ledger_number(r->level) == ledger)
            return r;
    return nullptr;
}

// The annotation belongs to the record and goes with it. branch_taken points into the shared
// branch list and must not be freed here.
void free_overview(level_overview* r)
{
    std::free(r->annotation);
    std::free(r);
}

// Counts stop at 3: a fourth fountain leaves the field alone, since a further add would carry into
// the neighbouring field.
void add_count(level_overview& r, int shift)
{
    if (overview_count(r, shift) < 3)
        r.features += 1u << shift;
}

std::uint32_t field_of(const level_overview& r, int shift, std::uint32_t mask)
{
    return (r.features >> shift) & mask;
}

// Clears the old bits before writing, and masks the value so that it cannot spill over. With shift
// 4, mask 0x3 and value 2, bits 4 and 5 become 0 and 1.
void set_field(level_overview& r, int shift, std::uint32_t mask, std::uint32_t value)
{
    r.features = (r.features & ~(mask << shift)) | ((value & mask) << shift);
}

void set_flag(level_overview& r, std::uint32_t flag, bool on)
{
    r.flags = on ? (r.flags | flag) : (r.flags & ~flag);
}

bool on_named(const level_id& named)
{
    return same_level(hero.cur_level, named);
}

// A shop or temple whose keeper is gone or stands outside it.
bool untended(const room& r, int number)
{
    const monst* keeper = r.resident;
    if (!keeper || keeper->hit_points < 1 || keeper->x == 0)
        return true;
    // rooms_at yields room numbers as characters, so finding this room's number among them means
    // the keeper stands inside.
    return std::strchr(rooms_at(keeper->x, keeper->y, 0), number) == nullptr;
}

// Works on the rooms of the hero's own square, so the untended mark of a shop or temple stays as
// last noted until he stands in it again.
void note_rooms_here(level_overview& r)
{
    for (const char* p = rooms_at(hero.x, hero.y, 0); *p; ++p) {
        const int index = static_cast<unsigned char>(*p) - room_number_base;
        // Not every number rooms_at returns has to belong to a slot of the record; those outside
        // would write past r.rooms.
        if (index < 0 || index >= room_slots)
            continue;
        const room& here = rooms[index];
        std::uint32_t& word = r.rooms[index];
        word |= ov_room_visited;
        const bool keeps = here.rtype >= shop_base || here.rtype == temple_room;
        if (keeps && untended(here, *p))
            word |= ov_room_untended;
        else
            word &= ~ov_room_untended;
    }
}

// Rebuilds the shop and temple counts and the shop type from rooms marked visited. It relies on
// features having been zeroed, or each update would add to the last.
void count_rooms(level_overview& r)
{
    bool shop_counted = false;
    for (int i = 0; i < room_slots; ++i) {
        if (!(r.rooms[i] & ov_room_visited))
            continue;
        const room& seen = rooms[i];
        if (seen.rtype == temple_room) {
            add_count(r, ov_temples);
        } else if (seen.rtype >= shop_base) {
            add_count(r, ov_shops);
            std::uint32_t type = static_cast<std::uint32_t>(seen.rtype);
            // The type field describes all visited shops together. One shop keeps its rtype, and a
            // second of another type turns the field to 0, while an untended shop overwrites
            // whatever was there.
            if (r.rooms[i] & ov_room_untended)
                type = ov_shop_untended;
            else if (shop_counted && type != field_of(r, ov_shop_type, 0x1F))
                type = 0;
            set_field(r, ov_shop_type, 0x1F, type);
            shop_counted = true;
        } else if (seen.creation_rtype == oracle_centre) {
            r.flags |= ov_oracle_seen;
        }
    }
}

// What the hero remembers of a square he sees now.
void remember_terrain(int x, int y)
{
    const map_cell& cell = level.levl[x][y];
    int typ = cell.typ;
    // A raised drawbridge is remembered as the terrain under its span, with moat as the default,
    // so a bridge over ice counts as ICE.
    if (typ == DRAWBRIDGE_UP) {
        switch (cell.feature & drawbridge_under_mask) {
        case drawbridge_under_lava: typ = LAVAPOOL; break;
        case drawbridge_under_ice: typ = ICE; break;
        case drawbridge_under_floor: typ = ROOM; break;
        default: typ = MOAT; break;
        }
    }
    last_seen_terrain[x][y] = static_cast<std::uint8_t>(typ);
}

// 1 chaotic, 2 neutral, 3 lawful, 0 unaligned.
std::uint32_t altar_alignment(const map_cell& cell)
{
    // On the astral level an altar's alignment stays 0 until seenv has all eight bits set, so the
    // overview does not give it away early.
    if (on_named(named_levels.astral) && cell.seenv != 0xFF)
        return 0;
    switch (cell.feature & altar_align_mask) {
    case 1: return 1;
    case 2: return 2;
    case 4: return 3;
    default: return 0;
    }
}

// First refreshes the remembered terrain, then counts from that memory and not from the map, so a
// fountain seen earlier still counts when out of sight.
void count_terrain(level_overview& r)
{
    const bool knox = on_named(named_levels.knox);
    const bool castle = on_named(named_levels.castle);
    bool altar_counted = false;
    for (int x = 1; x < MAP_COLUMNS; ++x) {
        for (int y = 0; y < MAP_ROWS; ++y) {
            // The hero also knows the square he stands on without seeing it, for example when
            // blind, unless he is levitating above it.
            const bool own = x == hero.x && y == hero.y && !hero_is_levitating();
            if (in_sight(x, y) || own)
                remember_terrain(x, y);
            switch (last_seen_terrain[x][y]) {
            case TREE: add_count(r, ov_trees); break;
            case FOUNTAIN: add_count(r, ov_fountains); break;
            case THRONE: add_count(r, ov_thrones); break;
            case SINK: add_count(r, ov_sinks); break;
            case GRAVE: add_count(r, ov_graves); break;
            case ALTAR: {
                add_count(r, ov_altars);
                const std::uint32_t a = altar_alignment(level.levl[x][y]);
                // The first altar sets the alignment; a later one that differs turns it to 0. With
                // a chaotic and a lawful altar the field goes from 1 to 0.
                if (!altar_counted)
                    set_field(r, ov_altar_alignment, 0x3, a);
                else if (a != field_of(r, ov_altar_alignment, 0x3))
                    set_field(r, ov_altar_alignment, 0x3, 0);
                altar_counted = true;
                break;
            }
            case DOOR:
                // The fort counts as seen once a remembered door has a throne four columns to its
                // left, in the same row or one above or below. For a door at (10, 5) that is
                // column 6, rows 4 to 6. From x 5 on, the column looked at is at least 1.
                if (knox && x >= 5) {
                    for (int dy = -1; dy <= 1; ++dy) {
                        const int ty = y + dy;
                        if (ty >= 0 && ty < MAP_ROWS && level.levl[x - 4][ty].typ == THRONE)
                            r.flags |= ov_knox_fort;
                    }
                }
                break;
            case DBWALL:
            case DRAWBRIDGE_DOWN:
                if (castle)
                    r.flags |= ov_drawbridge_seen | ov_drawbridge_tune_hint;
                break;
            default: break;
            }
        }
    }
}

} // namespace

void add_level_overview(const level_id& id)
{
    // Done before the lookup, so a level made again also starts with no remembered terrain,
    // although its record is kept.
    std::memset(last_seen_terrain, 0, sizeof last_seen_terrain);
    // A level made again keeps its one record.
    if (find_level_overview(id))
        return;
    auto* r = static_cast<level_overview*>(alloc_or_panic(sizeof(level_overview)));
    std::memset(r, 0, sizeof *r);
    r->level = id;
    level_overview** at = &overview_chain;
    // Keeps the chain sorted by dungeon and then by level: {0, 5} goes after {0, 4} and before {1,
    // 1}. Walking the links themselves lets an insert at the head work like any other.
    while (*at
           && ((*at)->level.dnum < id.dnum || ((*at)->level.dnum == id.dnum && (*at)->level.dlevel <= id.dlevel)))
        at = &(*at)->next;
    r->next = *at;
    *at = r;
}

level_overview* find_level_overview(const level_id& id)
{
    for (level_overview* r = overview_chain; r; r = r->next)
        if (same_level(r->level, id))
            return r;
    return nullptr;
}

// Records without an annotation are skipped. When two annotations match, the one earlier in the
// dungeon and level order wins.
level_overview* find_overview_by_annotation(const char* text)
{
    for (level_overview* r = overview_chain; r; r = r->next)
        if (r->annotation && loose_match(r->annotation, text, "", true))
            return r;
    return nullptr;
}

// Null stands both for a level without a record and for one without a note. The text still belongs
// to the record, so it is gone once the level is annotated anew or forgotten.
const char* level_annotation(const level_id& id)
{
    const level_overview* r = find_level_overview(id);
    return r ? r->annotation : nullptr;
}

// Brings the record of the hero's level up to date while he is on it, since rooms, map and sight
// are those of the loaded level. Without a record it does nothing.
void update_level_overview()
{
    level_overview* r = current_overview();
    if (!r)
        return;
    // The counts are rebuilt from zero below, so a fountain that has dried up drops out once the
    // hero's memory of its square changes.
    r->features = 0;
    if (r->flags & ov_unreachable) {
        r->flags &= ~ov_unreachable;
        // Being on one quest level shows that the whole quest can be reached again, so the mark is
        // lifted from all its levels and not just this one.
        if (in_quest_dungeon(r->level))
            for (level_overview* q = overview_chain; q; q = q->next)
                if (q->level.dnum == r->level.dnum)
                    q->flags &= ~ov_unreachable;
    }
    r->flags &= ~ov_bones_known;
    set_flag(*r, ov_sokoban_solved,
             r->level.dnum == named_levels.sokoban_dnum && !level.traits.sokoban_rules);
    // A blind hero cannot see the big room anew, so the flag keeps its old value unless the level
    // was forgotten. This has to run before ov_forgotten is cleared below.
    if (!hero_is_blind())
        set_flag(*r, ov_bigroom_seen, on_named(named_levels.bigrm));
    else if (r->flags & ov_forgotten)
        r->flags &= ~ov_bigroom_seen;
    set_flag(*r, ov_rogue_level, on_named(named_levels.rogue));
    // The Oracle and tune flags are set again by the counts that follow if they still hold.
    // ov_drawbridge_seen is left alone and so outlasts the update.
    r->flags &= ~(ov_oracle_seen | ov_drawbridge_tune_hint | ov_forgotten);
    // Comes before count_rooms, which reads the visited and untended bits written here.
    note_rooms_here(*r);
    count_rooms(*r);
    count_terrain(*r);
}

// Records a branch on the level it was taken from, and only in the direction from end1 to end2.
// Moves inside one dungeon, or between levels no branch joins, leave no trace.
void note_branch_taken(const level_id& from, const level_id& to)
{
    if (from.dnum == to.dnum)
        return;
    branch* taken = nullptr;
    for (branch* b = branch_list; b; b = b->next) {
        if (same_level(b->end1, from) && same_level(b->end2, to)) {
            taken = b;
            break;
        }
        // Going back from end2 to end1 adds nothing, because the branch is kept with its end1
        // level.
        if (same_level(b->end2, from) && same_level(b->end1, to))
            return;
    }
    if (!taken)
        return;
    level_overview* r = find_level_overview(from);
    if (!r) {
        impossible("Can't note branch for unseen level (%d, %d)", from.dnum, from.dlevel);
        return;
    }
    // A record has room for one branch; a different second one is reported and then replaces the
    // first.
    if (r->branch_taken && r->branch_taken != taken)
        impossible("Two branches on the same level?");
    r->branch_taken = taken;
}

void mark_dungeon_unreachable(int dnum)
{
    for (level_overview* r = overview_chain; r; r = r->next)
        if (r->level.dnum == dnum)
            r->flags |= ov_unreachable;
}

void note_room_visited(int room_index)
{
    level_overview* r = current_overview();
    if (r && room_index >= 0 && room_index < room_slots)
        r->rooms[room_index] |= ov_room_visited;
}

void note_special_temple()
{
    level_overview* r = current_overview();
    if (!r)
        return;
    if (on_named(named_levels.valley))
        r->flags |= ov_valley_temple;
    else if (on_named(named_levels.sanctum))
        r->flags |= ov_sanctum_temple;
}

// Drops the note, the branch and the room marks but keeps the record in the chain. ov_forgotten
// stays set until update_level_overview next runs for that level.
void forget_level_overview(int ledger)
{
    level_overview* r = overview_of_ledger(ledger);
    if (!r)
        return;
    r->flags |= ov_forgotten;
    r->branch_taken = nullptr;
    std::free(r->annotation);
    r->annotation = nullptr;
    r->annotation_length = 0;
    std::memset(r->rooms, 0, sizeof r->rooms);
}

void remove_level_overview(int ledger)
{
    // Holding the address of the link lets the first record be unlinked the same way as the
    // others, without a special case for overview_chain.
    for (level_overview** at = &overview_chain; *at; at = &(*at)->next) {
        if (ledger_number((*at)->level) == ledger) {
            level_overview* gone = *at;
            *at = gone->next;
            free_overview(gone);
            return;
        }
    }
}

void annotate_level()
{
    level_overview* r = current_overview();
    if (!r)
        return;
    char prompt[128];
    if (r->annotation) {
        // The cut falls between characters, so a two-byte Shift-JIS character is never split. A
        // 40-byte note shows at most 30 bytes followed by "...".
        const std::size_t shown = sjis_cut_length(r->annotation, shown_annotation_bytes);
        std::snprintf(prompt, sizeof prompt, "現在のメモ「%.*s%s」を何に書き換える？", static_cast<int>(shown),
                      r->annotation, r->annotation_length > static_cast<int>(shown_annotation_bytes) ? "..." : "");
    } else {
        std::snprintf(prompt, sizeof prompt, "%s", "この階を何と呼ぶ？");
    }
    char answer[256] = "";
    live_port.getlin(prompt, answer);
    answer[sizeof answer - 1] = '\0';
    // An empty line or Escape leaves the old annotation in place.
    if (answer[0] == '\0' || answer[0] == '\033')
        return;
    char* text = squeeze_spaces(answer);
    std::free(r->annotation);
    r->annotation = nullptr;
    r->annotation_length = 0;
    const std::size_t length = std::strlen(text);
    // An answer of blanks alone is how the player erases a note: the old text is already freed,
    // and nothing replaces it.
    if (length == 0 || std::strcmp(text, " ") == 0)
        return;
    r->annotation = static_cast<char*>(alloc_or_panic(static_cast<std::uint32_t>(length + 1)));
    std::memcpy(r->annotation, text, length + 1);
    r->annotation_length = static_cast<std::int32_t>(length);
}

void free_overview_list(level_overview* list)
{
    while (level_overview* r = list) {
        // The next link is read before the record is freed, as it lives inside it.
        list = r->next;
        free_overview(r);
    }
}

void free_level_overviews()
{
    free_overview_list(overview_chain);
    // The head is reset so that no later lookup walks freed records.
    overview_chain = nullptr;
}

// The field order here is the format read_level_overview expects; a change to one needs the same
// change in the other.
void write_level_overview(field_writer& out, const level_overview& r)
{
    // The branch is stored as its position in branch_list, since a pointer means nothing in a
    // later run. With no branch taken the loop runs to the end: for 4 branches it stores 4, one
    // past the last position.
    std::int32_t index = 0;
    for (const branch* b = branch_list; b && b != r.branch_taken; b = b->next)
        ++index;
    out.i32(index);
    out.i8(r.level.dnum);
    out.i8(r.level.dlevel);
    out.u32(r.features);
    out.u32(r.flags);
    out.i32(r.annotation_length);
    // The text goes out without its terminating zero, which the reader puts back.
    if (r.annotation_length > 0)
        out.bytes(r.annotation, static_cast<std::size_t>(r.annotation_length));
    for (std::uint32_t word : r.rooms)
        out.u32(word);
    // No grave entries are copied yet: the cemetery writer's empty form.
    out.i32(-1);
}

// Rebuilds one record and hands it to the caller, who links it and owns it. Null means the stored
// data was refused.
level_overview* read_level_overview(int fd, branch* branches)
{
    // The fixed part is 4 + 1 + 1 + 4 + 4 + 4 = 18 bytes, up to and including the annotation
    // length, which decides how much to read next.
    unsigned char head[18];
    restore_read_bytes(fd, head, sizeof head);
    field_reader in(head, sizeof head);
    const std::int32_t index = in.i32();
    level_id id;
    id.dnum = in.i8();
    id.dlevel = in.i8();
    const std::uint32_t features = in.u32();
    const std::uint32_t flags = in.u32();
    const std::int32_t length = in.i32();
    // Checked before anything is allocated, so a bad length can neither drive the allocation nor
    // the read after it.
    if (length < 0 || length > max_annotation_length || id.dnum < 0 || id.dlevel < 1)
        return nullptr;

    auto* r = static_cast<level_overview*>(alloc_or_panic(sizeof(level_overview)));
    std::memset(r, 0, sizeof *r);
    r->level = id;
    r->features = features;
    r->flags = flags;
    if (length > 0) {
        r->annotation = static_cast<char*>(alloc_or_panic(static_cast<std::uint32_t>(length + 1)));
        restore_read_bytes(fd, r->annotation, static_cast<unsigned>(length));
        r->annotation[length] = '\0';
        r->annotation_length = length;
    }
    // One 32-bit word for each room slot, and one more for the cemetery mark that closes the
    // record.
    unsigned char words[4 * room_slots + 4];
    restore_read_bytes(fd, words, sizeof words);
    field_reader room_in(words, sizeof words);
    for (std::uint32_t& word : r->rooms)
        word = room_in.u32();
    // Grave copies are not kept yet, so only the empty cemetery is a record
    // this game wrote.
    if (room_in.i32() == 0) {
        free_overview(r);
        return nullptr;
    }
    if (index >= 0) {
        // Walks the given list, which must be in the order it had when written. A position past
        // the end leaves b null, so the 4 stored for "no branch" among 4 branches comes back as
        // none.
        branch* b = branches;
        for (std::int32_t k = 0; b && k < index; ++k)
            b = b->next;
        r->branch_taken = b;
    }
    return r;
}
