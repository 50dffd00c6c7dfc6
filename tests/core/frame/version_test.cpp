// The version record of stored files and the version texts.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <cstring>
#include <string>
#include <vector>

#include "core/frame/alloc.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/version.h"
#include "core/options/data_library.h"
#include "core/options/file_names.h"
#include "platform/host_files.h"
#include "tests/support/data_archive.h"
#include "tests/support/recording_port.h"
#include "tests/support/scratch_dir.h"

namespace {

// Checks how version records are written, read and judged, and how the version texts come out,
// with a recording port in place of a screen. The base fixture installs the port, clears the
// message history and offers a scratch folder; tests then compare bytes in a file or the lines
// recorded for a window. A derived fixture adds a data directory and an open data library, which
// the version window needs before it can look for its options file. Port, message history and data
// prefix are global state, so setup and teardown must stay paired.
class Version : public ::testing::Test {
protected:
    void SetUp() override
    {
        install_recording_port(true);
        msg_history_free();
    }
    void TearDown() override { msg_history_free(); }
    std::vector<std::string> shown() const { return recording_port.lines_on(message_window); }

    // A file holding the given bytes, opened for reading.
    int file_with(const std::string& bytes)
    {
        // The name is the same on each call, so a test closes its previous descriptor before
        // asking for another file.
        const std::string path = folder.file("stored");
        int out = host_open(path, host_open_mode::create);
        EXPECT_GE(out, 0);
        // An empty string skips the write and leaves a file of length zero, which is a case of its
        // own below.
        if (!bytes.empty()) {
            EXPECT_EQ(host_write(out, bytes.data(), bytes.size()), static_cast<long>(bytes.size()));
        }
        // Closing and opening again puts the read position at the first byte. The caller owns the
        // returned descriptor and has to close it.
        host_close(out);
        return host_open(path, host_open_mode::read);
    }

    scratch_dir folder;
};

const unsigned char stored_image[20] = {0x00, 0x06, 0x06, 0x03, 0x00, 0x00, 0x06, 0x00, 0x7D, 0x51,
                                        0x1C, 0x21, 0xC4, 0x95, 0x81, 0xF8, 0x00, 0x50, 0x02, 0x00};

TEST_F(Version, TheRecordIsWrittenAsFiveLittleEndianWords)
{
    const std::string path = folder.file("save");
    int fd = host_open(path, host_open_mode::create);
    ASSERT_GE(fd, 0);
    store_version(fd);
    host_close(fd);
    const std::string bytes = read_file_bytes(path);
    // The size is asserted first because the comparison below reads 20 bytes and would run past a
    // shorter string.
    ASSERT_EQ(bytes.size(), 20u);
    EXPECT_EQ(std::memcmp(bytes.data(), stored_image, 20), 0);

    // Reading starts from the constant, not from the file just written, so the same byte-order
    // mistake in writer and reader cannot cancel out. The first four bytes 00 06 06 03, lowest
    // first, give 0x03060600.
    version_record read = version_record_from_bytes(stored_image);
    EXPECT_EQ(read.version_number, 0x03060600u);
    EXPECT_EQ(read.feature_bits, 0x00060000u);
    EXPECT_EQ(read.fingerprint_1, 0x211C517Du);
    EXPECT_EQ(read.fingerprint_2, 0xF88195C4u);
    EXPECT_EQ(read.fingerprint_3, 0x00025000u);
}

// One record to judge. The message serves twice: null also means that check_version must return
// true.
struct check_case {
    const char* name;
    version_record record;
    const char* message;  // null when accepted
};

TEST_F(Version, AcceptanceRangeFeaturesAndFingerprints)
{
    const version_record ok = current_version_record();
    // Works on a copy of the current record, so a refused case differs from an accepted one in a
    // single field.
    auto with = [&](auto change) {
        version_record r = ok;
        change(r);
        return r;
    };
    // The version cases sit on both sides of the limits: 0x03060002 passes and one less fails,
    // while 0x03060601 is one above this build's 0x03060600. For features, 0x18060000 differs from
    // 0x00060000 only in high bits that are ignored, but 0x00060001 adds a low bit that counts.
    const check_case cases[] = {
        {"this build", ok, nullptr},
        {"oldest readable", with([](version_record& r) { r.version_number = 0x03060002; }), nullptr},
        {"too old", with([](version_record& r) { r.version_number = 0x03060001; }),
         "Version mismatch for file \"save\"."},
        {"too new", with([](version_record& r) { r.version_number = 0x03060601; }),
         "Version mismatch for file \"save\"."},
        {"only ignored feature bits", with([](version_record& r) { r.feature_bits = 0x18060000; }), nullptr},
        {"another feature", with([](version_record& r) { r.feature_bits = 0x00060001; }),
         "Configuration incompatibility for file \"save\"."},
        {"another layout", with([](version_record& r) { r.fingerprint_2 ^= 1; }),
         "Configuration incompatibility for file \"save\"."},
    };
    for (const check_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Calls recorded for the previous case would otherwise be taken for this one's.
        recording_port.calls.clear();
        EXPECT_EQ(check_version(c.record, "save", true), c.message == nullptr);
        EXPECT_EQ(shown(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        recording_port.calls.clear();
        // With the last argument false a refusal must be silent: no port call of any kind, not
        // just no message.
        check_version(c.record, "save", false);
        EXPECT_TRUE(recording_port.calls.empty());
    }
}

TEST_F(Version, AFileIsUpToDateOnlyWithAWholeAcceptableRecord)
{
    // The length is passed because the image begins with a zero byte; taken as a C string it would
    // be empty.
    const std::string image(reinterpret_cast<const char*>(stored_image), 20);

    // Bytes after the record do not matter, as a real file goes on with its own contents.
    int fd = file_with(image + "rest of the file");
    EXPECT_TRUE(file_is_up_to_date(fd, "save"));
    host_close(fd);
    EXPECT_TRUE(recording_port.calls.empty());

    fd = file_with("");
    EXPECT_FALSE(file_is_up_to_date(fd, "save"));
    host_close(fd);
    EXPECT_EQ(shown(), (std::vector<std::string>{"File \"save\" is empty?"}));
    // The refusal also waits once for the player, which the message lines alone would not show.
    EXPECT_EQ(recording_port.count(port_call_kind::wait_synch), 1);

    // All but the last byte: what arrived matches, but the record is cut.
    recording_port.calls.clear();
    // The byte cut off is a zero, so a reader that cleared its buffer and ignored the count read
    // would see a perfect record. The refusal has to come from the length.
    fd = file_with(image.substr(0, 19));
    EXPECT_FALSE(file_is_up_to_date(fd, "save"));
    host_close(fd);
    EXPECT_EQ(recording_port.count(port_call_kind::wait_synch), 1);

    recording_port.calls.clear();
    std::string old_version = image;
    // Index 2 is the second highest byte of the number, so 0x03060600 becomes 0x03050600, below
    // the oldest readable 0x03060002.
    old_version[2] = 0x05;  // 3.5.6
    fd = file_with(old_version);
    // A null name still gives the verdict but shows nothing and does not wait, unlike the named
    // calls above.
    EXPECT_FALSE(file_is_up_to_date(fd, nullptr));
    host_close(fd);
    EXPECT_TRUE(recording_port.calls.empty());
}

// A text and the number it packs into; zero is the answer for a text that is refused.
struct text_case {
    const char* text;
    std::uint32_t number;
};

TEST_F(Version, VersionFromText)
{
    // The three parts fill the upper three bytes and the lowest stays zero: 10.2.30 gives 0x0A,
    // 0x02, 0x1E, so 0x0A021E00. A part of 256 is refused instead of spilling into its neighbour,
    // and a very long run of digits must not wrap round to a small value. Signs and leading
    // spaces, which the C number parsers would take, are refused too.
    const text_case cases[] = {
        {"3.6.0", 0x03060000}, {"3.6.6", 0x03060600}, {"3.6", 0},
        {"3.x.0", 0},          {"3.6.0beta", 0x03060000}, {"10.2.30", 0x0A021E00},
        // Each part is digits worth a byte; anything after the third part's
        // digits is ignored.
        {"255.255.255", 0xFFFFFF00}, {"003.06.0", 0x03060000}, {"3.6.0.1", 0x03060000},
        {"256.0.0", 0},        {"3.256.0", 0},             {"3.6.256", 0},
        {"3.6.-1", 0},         {"3.6.+1", 0},              {"3.6.", 0},
        {"3..0", 0},           {".6.0", 0},                {" 3.6.0", 0},
        {"99999999999999999999.0.0", 0}, {"", 0},
    };
    for (const text_case& c : cases)
        EXPECT_EQ(version_from_text(c.text), c.number) << c.text;
    EXPECT_EQ(version_from_text(nullptr), 0u);
}

TEST_F(Version, TheTexts)
{
    char buf[128];
    EXPECT_STREQ(build_version_text(buf),
                 "Windows Delvora Version 3.6.6 - last build Sun Oct 23 03:22:40 2022 (x86).");
    // Measured on buf and not on the returned pointer, which shows that the caller's buffer was
    // filled. It has to come before the next call, which overwrites buf.
    EXPECT_EQ(std::strlen(buf), 74u);
    EXPECT_STREQ(edition_version_text(buf), "Windows Ydelvora Version 3.6.6-0.5.");
    EXPECT_STREQ(short_version_text(buf), "3.6.6");
    EXPECT_STREQ(banner_line(3), "         Version 3.6.6 Windows, built Oct 23 03:22:40 2022.");
    EXPECT_STRNE(banner_line(1), "");
    // Numbers just outside the banner, 0 and 5, give an empty string and not null, so a caller can
    // print the result unchecked.
    EXPECT_STREQ(banner_line(0), "");
    EXPECT_STREQ(banner_line(5), "");
}

TEST_F(Version, EarlyVersionOutputSplitsBeforeTheProcessor)
{
    print_early_version(false);
    // The same sentence as build_version_text, but the space before the processor has become a
    // line break, and both halves go out as raw prints instead of window lines.
    EXPECT_EQ(recording_port.texts(port_call_kind::raw_print),
              (std::vector<std::string>{"Windows Delvora Version 3.6.6 - last build Sun Oct 23 03:22:40 2022\n",
                                        "(x86).\n"}));
}

TEST_F(Version, VersionShortShowsBothSentencesAndTakesNoTime)
{
    // The zero result is what tells the caller that no game time was used.
    EXPECT_EQ(versionshort_command(), 0);
    EXPECT_EQ(shown(), (std::vector<std::string>{
                           "Windows Delvora Version 3.6.6 - last build Sun Oct 23 03:22:40 2022 (x86).",
                           "Windows Ydelvora Version 3.6.6-0.5."}));
}

// Lines handed out one at a time, as the data library's line reader does.
struct line_source {
    std::vector<std::string> lines;
    // Index of the next line to hand out; equal to the number of lines once the source is used up.
    std::size_t next = 0;
};

// Follows the shape of a line reader: fills buf and returns it, or returns null at the end and
// leaves buf alone. The source must point to a line_source. A line that does not fit is cut to
// size - 1 characters and its rest is lost, since the index moves on regardless.
char* next_source_line(char* buf, int size, void* source)
{
    auto* s = static_cast<line_source*>(source);
    if (s->next == s->lines.size())
        return nullptr;
    std::snprintf(buf, static_cast<std::size_t>(size), "%s", s->lines[s->next++].c_str());
    return buf;
}

TEST_F(Version, OptionsFileLinesSkipTheLeadAndSetHeadingsApart)
{
    // The indented first line comes before any heading and is dropped, while the indented last one
    // follows a heading and stays. Tabs go to the next multiple of eight: "color," ends at column
    // 14, so two spaces lead to 16. Both kinds of line ending are removed.
    line_source options{{"  before any heading\n", "Options compiled in:\n", "\tcolor,\tsound\n", "\n",
                         "Pattern matching via :PATMATCH:.\n", "  regex :PATMATCH:\r\n"}};
    // The window number 7 has no meaning beyond being the one the lines are read back from.
    put_options_lines(7, next_source_line, &options);
    EXPECT_EQ(recording_port.lines_on(7), (std::vector<std::string>{
                                              "",
                                              "Options compiled in:",
                                              "        color,  sound",
                                              "",
                                              "Pattern matching via cppregex.",
                                              "  regex cppregex",
                                          }));
}

// The version window reads the "options" data file of the data directory.
class VersionCommand : public Version {
protected:
    void SetUp() override
    {
        Version::SetUp();
        saved_data_prefix = prefix_dirs[DATAPREFIX];
        // The prefix becomes a heap copy that this fixture owns; the former pointer is kept aside
        // and not freed.
        prefix_dirs[DATAPREFIX] = dup_string(data.prefix().c_str());
        // Data files are read through the data library, which opens on an
        // archive; with no members every file is a plain one.
        write_archive_file(data.file("dvdat366"), {});
        ASSERT_TRUE(dlb_init());
    }
    // Undoes the setup backwards: the library is shut while its directory is still set, then the
    // copy is freed and the former prefix put back for later tests.
    void TearDown() override
    {
        dlb_shutdown();
        std::free(prefix_dirs[DATAPREFIX]);
        prefix_dirs[DATAPREFIX] = saved_data_prefix;
        Version::TearDown();
    }
    // The lines of the one text window the command made, after it was shown
    // and taken down.
    std::vector<std::string> window_lines() const
    {
        const std::vector<port_call>& calls = recording_port.calls;
        EXPECT_EQ(recording_port.count(port_call_kind::create_dvwindow), 1);
        // Guards front() on an empty list. The empty result then also fails the caller's
        // comparison.
        if (calls.empty() || calls.front().kind != port_call_kind::create_dvwindow)
            return {};
        EXPECT_EQ(calls.front().attr, WIN_TEXT);
        // The number is taken from the recorded creation, so the test need not know which one the
        // port hands out.
        const int window = calls.front().window;
        EXPECT_EQ(recording_port.count(port_call_kind::display_dvwindow), 1);
        EXPECT_EQ(calls.back().kind, port_call_kind::destroy_dvwindow);
        EXPECT_EQ(calls.back().window, window);
        // The recorded lines can still be read after the window has been destroyed.
        return recording_port.lines_on(window);
    }

    scratch_dir data;
    char* saved_data_prefix = nullptr;
};

TEST_F(VersionCommand, ShowsTheSentencesAndTheOptionsFile)
{
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the command reads it.
    std::ofstream(data.file("options"), std::ios::binary)
        << "  lead\n" << "Options compiled in:\n" << "\tcolor\n" << "\n" << "Regex :PATMATCH:\n";
    EXPECT_EQ(version_command(), 0);
    EXPECT_EQ(window_lines(), (std::vector<std::string>{
                                  "Windows Delvora Version 3.6.6 - last build Sun Oct 23 03:22:40 2022 (x86).",
                                  "Windows Ydelvora Version 3.6.6-0.5.",
                                  "",
                                  "Options compiled in:",
                                  "        color",
                                  "",
                                  "Regex cppregex",
                              }));
}

TEST_F(VersionCommand, AMissingOptionsFileIsSaidSo)
{
    // No options file was written here. The two sentences must still appear, with the notice in
    // place of the file's lines.
    EXPECT_EQ(version_command(), 0);
    EXPECT_EQ(window_lines(), (std::vector<std::string>{
                                  "Windows Delvora Version 3.6.6 - last build Sun Oct 23 03:22:40 2022 (x86).",
                                  "Windows Ydelvora Version 3.6.6-0.5.",
                                  "",
                                  "[Configuration 'options' not available?]",
                              }));
}

} // namespace
