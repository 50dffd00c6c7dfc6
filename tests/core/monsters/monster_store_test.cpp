// The stored form of one monster: the exact bytes of a record with a name,
// the size without extras, a table of records no game wrote, a short read,
// and a seeded run of mutated records, each read or refused with nothing
// left allocated.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "core/end_game/end_game.h"
#include "core/frame/stored_fields.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monster_store.h"
#include "core/monsters/monsters.h"
#include "tests/support/memory_source.h"
#include "tests/support/recording_port.h"
#include "tests/support/scratch_dir.h"

namespace {

// Turns monsters into bytes and back, in memory through stored() and load(), and once from a file
// with read_monster. A stored monster is a size word, a 100-byte record in which pointers are only
// words of 1 or 0 and, when it has extras, a name, five sized members and a corpse species. load
// returns null when it accepts and otherwise an error text with the output cleared; a monster it
// hands back belongs to the test, which frees it with dealloc_monst. A short read is fatal, so
// altered records are padded with zeros.
constexpr int jackal = 0;   // any ordinary species row will do

std::int32_t i32_at(const std::vector<unsigned char>& b, std::size_t at)
{
    return field_reader(b.data() + at, 4).i32();
}

// A monster with every field set to something of its own, a name and a
// corpse species: nmon and minvent set so their words are written as 1.
struct stored_monster_case {
    monst m{};
    monst other{};
    stored_monster_case()
    {
        m.nmon = &other;
        m.data = &species_table[37];
        m.mon_id = 4242;
        m.mnum = 0;                 // set again from data when written
        m.base_form = -1;
        m.move_points = 17;
        m.exp_level = 5;
        m.kill_align = -3;
        m.x = 12;
        m.y = 7;
        m.believed_x = 13;
        m.believed_y = 8;
        m.recent_track[0][0] = 11;
        m.hit_points = 30;
        m.max_hit_points = 31;
        // Accepted while the disguise kind is 0; the refusal test sets that kind to 1, and this
        // value is then beyond the symbols.
        m.disguise = 0x12345678;
        m.tameness = 10;
        m.worn_resists = 0x21;
        m.status1 = ms1_can_see | ms1_temp_lit | ms1_is_female;
        m.status2 = ms2_can_move;
        m.strategy = strat_hold_post;
        m.last_move_turn = 99;
        m.worn_mask = 0x100;
        m.weapon_check = 2;
        m.eating_turns = 4;
        set_mon_given_name(&m, "Rover");
        m.extra->corpse_species = 77;
    }
    // m is a member, so only its extras are freed, not the monster itself. Copying the struct
    // would free them twice.
    ~stored_monster_case() { free_mon_extra(&m); }
};

std::vector<unsigned char> stored(monst* m)
{
    field_writer w;
    // Writing also changes *m itself: mnum is set from data and the passing-light bit is cleared.
    // A null m gives a single zero word.
    write_monster(w, m);
    return w.data();
}

const char* load(const std::vector<unsigned char>& bytes, monst** out)
{
    memory_source src{&bytes};
    stored_source in{memory_source::read, &src};
    return load_monster(in, out, nullptr);
}

TEST(MonsterStore, NamedMonsterIsStoredFieldByFieldAndReadsBackEqual)
{
    stored_monster_case c;
    const std::vector<unsigned char> b = stored(&c.m);

    // 138 bytes in all, which fixes the offsets below: size word at 0, record at 4, name length at
    // 104, name with its NUL at 108, five member sizes from 114 and the corpse species at 134.
    ASSERT_EQ(b.size(), 4u + 100 + 4 + 6 + 5 * 4 + 4);
    EXPECT_EQ(i32_at(b, 0), 100);
    const std::size_t rec = 4;
    EXPECT_EQ(i32_at(b, rec + 0), 1) << "nmon as a presence word";
    EXPECT_EQ(i32_at(b, rec + 4), 1) << "data as a presence word";
    EXPECT_EQ(i32_at(b, rec + 8), 4242);
    EXPECT_EQ(field_reader(b.data() + rec + 12, 2).i16(), 37) << "mnum set from data";
    EXPECT_EQ(b[rec + 20], 12);
    EXPECT_EQ(i32_at(b, rec + 52), static_cast<std::int32_t>(ms1_can_see | ms1_is_female))
        << "the passing-light bit is cleared before writing";
    EXPECT_EQ(i32_at(b, rec + 76), 0) << "no inventory";
    EXPECT_EQ(b[rec + 88], 2);
    EXPECT_EQ(b[rec + 89] | b[rec + 90] | b[rec + 91], 0) << "padding";
    EXPECT_EQ(i32_at(b, rec + 92), 4);
    EXPECT_EQ(i32_at(b, rec + 96), 1) << "extra as a presence word";
    EXPECT_EQ(i32_at(b, 104), 6);
    EXPECT_EQ(std::memcmp(b.data() + 108, "Rover", 6), 0);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(i32_at(b, 114 + 4 * k), 0) << "member " << k;
    EXPECT_EQ(i32_at(b, 134), 77);

    monst* back = nullptr;
    ASSERT_EQ(load(b, &back), nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->nmon, nullptr);
    EXPECT_EQ(back->data, &species_table[37]);
    // Copied after the write, so it already holds mnum 37 and the cleared light bit. The link and
    // the extras pointer are evened out by hand, because the reader leaves nmon null and allocates
    // its own extras.
    monst expected = c.m;
    expected.nmon = nullptr;
    expected.extra = back->extra;
    EXPECT_EQ(std::memcmp(&expected, back, sizeof(monst)), 0);
    EXPECT_STREQ(back->extra->given_name, "Rover");
    EXPECT_EQ(back->extra->corpse_species, 77);
    EXPECT_EQ(back->extra->egd, nullptr);
    dealloc_monst(back);
}

TEST(MonsterStore, ExtrasKeepEveryMemberWholeAndNoExtrasIs104Bytes)
{
    monst m{};
    m.data = &species_table[jackal];
    EXPECT_EQ(stored(&m).size(), 104u);

    alloc_minion_extra(&m);
    m.extra->emin->god_align = -1;
    m.extra->egd = static_cast<egd*>(std::calloc(1, sizeof(egd)));
    // Marking the last byte of one member and the first of another shows up a block that is cut
    // short or read from the wrong offset.
    m.extra->egd->bytes[egd_size - 1] = 0x5a;
    m.extra->eshk = static_cast<eshk*>(std::calloc(1, sizeof(eshk)));
    m.extra->eshk->bytes[0] = 0xa5;
    monst* back = nullptr;
    ASSERT_EQ(load(stored(&m), &back), nullptr);
    EXPECT_EQ(back->extra->given_name, nullptr) << "length 0, no bytes";
    EXPECT_EQ(back->extra->egd->bytes[egd_size - 1], 0x5a);
    EXPECT_EQ(back->extra->eshk->bytes[0], 0xa5);
    EXPECT_EQ(back->extra->emin->god_align, -1);
    EXPECT_EQ(back->extra->epri, nullptr);
    EXPECT_EQ(back->extra->corpse_species, -1);
    dealloc_monst(back);
    free_mon_extra(&m);
}

// Each case changes one stored value of the named monster; every one is
// refused and, the sanitizer pass checks, leaves nothing allocated.
TEST(MonsterStore, RecordsNoGameWroteAreRefused)
{
    struct bad_case {
        const char* what;
        std::size_t at;
        std::int32_t value;
        int width;
    };
    // Own form -1 is in the good record and is accepted, so -2 is the nearest value below it to
    // refuse. The NUL case hits byte 113, the sixth and last of the name.
    const bad_case cases[] = {
        {"size word 99", 0, 99, 4},
        {"species 381", 4 + 12, 381, 2},
        {"species -1", 4 + 12, -1, 2},
        {"own form 381", 4 + 14, 381, 2},
        {"own form -2", 4 + 14, -2, 2},
        {"disguise kind 4", 4 + 44, 4, 1},
        {"disguise as furniture beyond the symbols", 4 + 44, 1, 1},
        {"name length 64", 104, 64, 4},
        {"name length 200", 104, 200, 4},
        {"name not ending in NUL", 108 + 5, 'x', 1},
        {"egd size 327", 114, 327, 4},
        {"edog size 41", 130, 41, 4},
        {"corpse species 381", 134, 381, 4},
    };
    stored_monster_case c;
    const std::vector<unsigned char> good = stored(&c.m);
    for (const bad_case& bc : cases) {
        std::vector<unsigned char> b = good;
        for (int k = 0; k < bc.width; ++k)
            b[bc.at + k] = static_cast<unsigned char>(static_cast<std::uint32_t>(bc.value) >> (8 * k));
        // A name length of 200 asks for more than the record holds; the zeros let the reader get
        // as far as refusing it.
        b.resize(b.size() + 512, 0);
        // Starts out non-null, and is not to be followed, so the null found afterwards proves that
        // load cleared it.
        monst* out = reinterpret_cast<monst*>(&c);
        EXPECT_NE(load(b, &out), nullptr) << bc.what;
        EXPECT_EQ(out, nullptr) << bc.what;
    }
}

TEST(MonsterStore, ContainedMonsterWordZeroIsNoMonster)
{
    const std::vector<unsigned char> b = stored(nullptr);
    ASSERT_EQ(b.size(), 4u);
    monst* out = nullptr;
    EXPECT_EQ(load(b, &out), nullptr);
    EXPECT_EQ(out, nullptr);
}

// Mutations of a monster with every extra member: each case is padded with
// zeros so no read runs short, and whatever is taken stores and reads back
// as itself.
TEST(MonsterStore, MutatedRecordsAreReadOrRefused)
{
    monst m{};
    m.data = &species_table[jackal];
    m.x = 5;
    m.y = 5;
    set_mon_given_name(&m, "Rex");
    alloc_minion_extra(&m);
    m.extra->egd = static_cast<egd*>(std::calloc(1, sizeof(egd)));
    m.extra->epri = static_cast<epri*>(std::calloc(1, sizeof(epri)));
    m.extra->edog = static_cast<edog*>(std::calloc(1, sizeof(edog)));
    const std::vector<unsigned char> good = stored(&m);
    free_mon_extra(&m);

    std::mt19937 gen(20261227);
    int taken = 0;
    for (int n = 0; n < 3000; ++n) {
        std::vector<unsigned char> b = good;
        const int flips = 1 + static_cast<int>(gen() % 4);
        // A cut can leave no bytes at all, and the modulo by the size would then divide by zero.
        for (int f = 0; f < flips && !b.empty(); ++f) {
            const std::size_t at = gen() % b.size();
            switch (gen() % 3) {
            case 0: b[at] = static_cast<unsigned char>(gen()); break;
            case 1: b[at] ^= static_cast<unsigned char>(1u << (gen() % 8)); break;
            default: b.resize(at); break;
            }
        }
        // The good record has no eshk, but a changed size word can claim one, so the padding
        // covers it with room to spare. A record cut to nothing becomes a size word of 0, which
        // loads as no monster.
        b.resize(b.size() + eshk_size + 1024, 0);
        monst* out = nullptr;
        if (load(b, &out) != nullptr) {
            EXPECT_EQ(out, nullptr);
            continue;
        }
        if (!out)
            continue;
        ++taken;
        EXPECT_GE(out->mnum, 0);
        EXPECT_LT(out->mnum, species_count);
        monst* again = nullptr;
        // Two written forms are compared, not the mutated input: b carries padding, and the writer
        // puts its own values into fields such as the presence words and the light bit.
        std::vector<unsigned char> re = stored(out);
        ASSERT_EQ(load(re, &again), nullptr);
        EXPECT_EQ(stored(again), re);
        dealloc_monst(again);
        dealloc_monst(out);
    }
    // Without this, a loader that refused everything would pass.
    EXPECT_GT(taken, 0);
}

TEST(MonsterStoreDeathTest, ShortReadIsFatal)
{
    install_recording_port(false);
    recording_port.echo_raw_to_stderr = true;
    scratch_dir dir;
    const std::string path = dir.prefix() + "short";
    stored_monster_case c;
    std::vector<unsigned char> b = stored(&c.m);
    // Leaves the size word and 56 of the record's 100 bytes, so the read fails inside the record.
    b.resize(60);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
    // The block runs in a child process that opens the file itself and dies; the pattern is
    // matched against its stderr, hence the echo set above.
    EXPECT_DEATH(
        {
            std::FILE* in = std::fopen(path.c_str(), "rb");
            monst* out = nullptr;
            read_monster(fileno(in), &out, nullptr);
            std::fclose(in);
        },
        "Error reading level file");
}

} // namespace
