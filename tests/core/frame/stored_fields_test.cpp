// The stored-field codec: every width round trips in little-endian order,
// a short input fails without reading past its end, and buffers go whole
// to and from descriptors.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/frame/stored_fields.h"
#include "platform/host_files.h"
#include "tests/support/scratch_dir.h"

namespace {

using bytes_t = std::vector<unsigned char>;

// The two function pointers let one loop run every width. They take lambdas without captures, so
// each row has its test value written into the lambda as well as in the last two members.
struct width_case {
    const char* name;
    void (*write)(field_writer&);
    // Signed fields are widened with their sign before the conversion: -300 is stored as D4 FE and
    // comes back as 0xFFFFFFFFFFFFFED4. A read that forgot the sign would give 0xFED4 and fail.
    std::uint64_t (*read)(field_reader&);
    bytes_t stored;
    std::uint64_t value;  // what read gives, as its unsigned image
};

// Where a value has several distinct bytes, as 0x01020304 does, a swapped order shows up. The
// signed rows add the lowest 32-bit value and -1, where the sign bit is what matters.
const width_case width_cases[] = {
    {"u8", [](field_writer& w) { w.u8(0xA5); }, [](field_reader& r) -> std::uint64_t { return r.u8(); },
     {0xA5}, 0xA5},
    {"u16", [](field_writer& w) { w.u16(0xBEEF); }, [](field_reader& r) -> std::uint64_t { return r.u16(); },
     {0xEF, 0xBE}, 0xBEEF},
    {"u32", [](field_writer& w) { w.u32(0x01020304); },
     [](field_reader& r) -> std::uint64_t { return r.u32(); }, {0x04, 0x03, 0x02, 0x01}, 0x01020304},
    {"u64", [](field_writer& w) { w.u64(0x0102030405060708ULL); },
     [](field_reader& r) -> std::uint64_t { return r.u64(); },
     {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}, 0x0102030405060708ULL},
    {"i8", [](field_writer& w) { w.i8(-2); },
     [](field_reader& r) -> std::uint64_t { return static_cast<std::uint64_t>(r.i8()); }, {0xFE},
     static_cast<std::uint64_t>(-2)},
    {"i16", [](field_writer& w) { w.i16(-300); },
     [](field_reader& r) -> std::uint64_t { return static_cast<std::uint64_t>(r.i16()); }, {0xD4, 0xFE},
     static_cast<std::uint64_t>(-300)},
    {"i32", [](field_writer& w) { w.i32(INT32_MIN); },
     [](field_reader& r) -> std::uint64_t { return static_cast<std::uint64_t>(r.i32()); },
     {0x00, 0x00, 0x00, 0x80}, static_cast<std::uint64_t>(std::int64_t{INT32_MIN})},
    {"i64", [](field_writer& w) { w.i64(-1); },
     [](field_reader& r) -> std::uint64_t { return static_cast<std::uint64_t>(r.i64()); },
     bytes_t(8, 0xFF), static_cast<std::uint64_t>(-1)},
};

TEST(StoredFields, EachWidthIsStoredLowByteFirstAndReadsBack)
{
    for (const width_case& c : width_cases) {
        SCOPED_TRACE(c.name);
        field_writer w;
        c.write(w);
        EXPECT_EQ(w.data(), c.stored);

        // Exactly sized on the heap, so a read past the end is caught.
        bytes_t input = c.stored;
        field_reader r(input.data(), input.size());
        EXPECT_EQ(c.read(r), c.value);
        EXPECT_FALSE(r.failed());
        // Together with the next line this shows that the field used its full width and nothing
        // more.
        EXPECT_EQ(r.position(), input.size());
        EXPECT_EQ(r.remaining(), 0u);
    }
}

TEST(StoredFields, FieldsFollowOneAnotherWithoutPadding)
{
    field_writer w;
    w.u8(1);
    w.i16(-1);
    // The array also holds a terminating zero, but only two bytes are written and the length is
    // not stored. The reader must know it.
    const char tag[] = "ab";
    w.bytes(tag, 2);
    w.u32(7);
    // Nine bytes for fields of 1, 2, 2 and 4. The four-byte field starts at offset 5, so alignment
    // plays no part in the layout.
    const bytes_t expected = {0x01, 0xFF, 0xFF, 'a', 'b', 0x07, 0x00, 0x00, 0x00};
    ASSERT_EQ(w.data(), expected);

    field_reader r(w.data().data(), w.data().size());
    EXPECT_EQ(r.u8(), 1);
    EXPECT_EQ(r.i16(), -1);
    char back[2] = {};
    EXPECT_TRUE(r.bytes(back, 2));
    EXPECT_EQ(std::memcmp(back, tag, 2), 0);
    EXPECT_EQ(r.u32(), 7u);
    EXPECT_FALSE(r.failed());
}

TEST(StoredFields, AShortInputFailsWithoutReadingAndStaysFailed)
{
    for (const width_case& c : width_cases) {
        // Shortening a one-byte field leaves no input at all; reading from an empty input is
        // covered at the end of this test.
        if (c.stored.size() == 1)
            continue;
        SCOPED_TRACE(c.name);
        // One byte less than the field needs is the tightest case: a reader that checked too
        // loosely would run just one byte over.
        bytes_t input(c.stored.begin(), c.stored.end() - 1);
        field_reader r(input.data(), input.size());
        EXPECT_EQ(c.read(r), 0u);
        EXPECT_TRUE(r.failed());
        // A refused read does not move the position, not even over the bytes that were there.
        EXPECT_EQ(r.position(), 0u);
        EXPECT_EQ(r.remaining(), input.size());
        // A field that would fit is still refused: it would be out of step.
        EXPECT_EQ(r.u8(), 0);
        EXPECT_EQ(r.position(), 0u);
    }

    bytes_t three = {1, 2, 3};
    field_reader r(three.data(), three.size());
    // Filled with nines so that the zeros checked below must have been written by the failing
    // call. The caller never sees leftovers or a partial copy.
    unsigned char out[4] = {9, 9, 9, 9};
    EXPECT_FALSE(r.bytes(out, sizeof out));
    EXPECT_EQ(out[0] | out[1] | out[2] | out[3], 0);
    EXPECT_TRUE(r.failed());

    // A null pointer counts as an empty input whatever length comes with it.
    field_reader empty(nullptr, 5);
    EXPECT_EQ(empty.remaining(), 0u);
    EXPECT_EQ(empty.u8(), 0);
    EXPECT_TRUE(empty.failed());
}

// Any run of reads over any input stays inside it and accounts for every byte.
TEST(StoredFields, RandomReadsNeverLeaveTheInput)
{
    // The fixed seed gives the same inputs and the same reads on every run.
    std::mt19937 random(20240611);
    for (int round = 0; round < 2000; ++round) {
        // Between 0 and 23 bytes, while ten steps may ask for up to 80, so many rounds run out
        // part way and go on reading after the failure.
        bytes_t input(random() % 24);
        for (unsigned char& b : input)
            b = static_cast<unsigned char>(random());
        field_reader r(input.data(), input.size());
        std::size_t expected_position = 0;
        bool expected_failed = false;
        for (int step = 0; step < 10; ++step) {
            static constexpr std::size_t widths[] = {1, 2, 4, 8, 3};
            std::size_t width = widths[random() % 5];
            switch (width) {
            case 1: r.u8(); break;
            case 2: r.i16(); break;
            case 4: r.u32(); break;
            case 8: r.i64(); break;
            default: {
                unsigned char out[3];
                r.bytes(out, sizeof out);
            }
            }
            // The model of the reader: a field that fits moves the position, and the first that
            // does not fit freezes it for good. The expected position never passes the size, so
            // the unsigned subtraction cannot wrap.
            if (!expected_failed && width <= input.size() - expected_position)
                expected_position += width;
            else
                expected_failed = true;
            ASSERT_EQ(r.position(), expected_position);
            ASSERT_EQ(r.failed(), expected_failed);
            ASSERT_EQ(r.position() + r.remaining(), input.size());
        }
    }
}

TEST(StoredFields, BuffersGoWholeToAndFromDescriptors)
{
    scratch_dir folder;
    const std::string path = folder.file("fields");
    field_writer w;
    // 5000 values of 4 bytes make 20000 bytes, each value different, so a lost or repeated stretch
    // of the file would be noticed.
    for (std::uint32_t i = 0; i < 5000; ++i)
        w.u32(i);
    int out = host_open(path, host_open_mode::create);
    ASSERT_GE(out, 0);
    EXPECT_TRUE(w.write_to(out));
    host_close(out);
    EXPECT_FALSE(w.write_to(-1));

    int in = host_open(path, host_open_mode::read);
    ASSERT_GE(in, 0);
    bytes_t back;
    EXPECT_TRUE(read_exact(in, 16, back));
    EXPECT_EQ(back, bytes_t(w.data().begin(), w.data().begin() + 16));
    // Asking for more than is left gives what there was, and false.
    EXPECT_FALSE(read_exact(in, w.data().size(), back));
    EXPECT_EQ(back.size(), w.data().size() - 16);
    EXPECT_TRUE(std::equal(back.begin(), back.end(), w.data().begin() + 16));
    host_close(in);

    EXPECT_FALSE(read_exact(-1, 4, back));
    // The vector still held 19984 bytes from the read before; a failed read must not leave them
    // there as if they were new.
    EXPECT_TRUE(back.empty());
}

} // namespace
