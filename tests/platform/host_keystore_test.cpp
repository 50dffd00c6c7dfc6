// The key store: values kept per section and key in a text file under the
// configuration folder, any bytes surviving the trip, and removal.
#include "platform/host_keystore.h"

#include <random>
#include <string>

#include <sys/stat.h>

#include "platform/host_files.h"
#include "tests/platform/scratch.h"

namespace {

// Points the configuration folder at a scratch folder, so the tests do not touch the user's own
// stores. The order of the members matters: the folder is made before the variable names it, and
// is removed after the variable has been put back.
class HostKeystore : public ::testing::Test {
protected:
    scratch_folder config;
    env_override xdg{"XDG_CONFIG_HOME", config.path().c_str()};
};

TEST_F(HostKeystore, LivesUnderTheConfigFolder)
{
    EXPECT_EQ(host_keystore_path("YdelvoraW"), config / "ydelvora/YdelvoraW.keys");
    // These names would lead out of the folder or name no file. Their path is empty, and a set
    // refuses them too. In "表/x" the slash is a real separator after a two-byte character, so
    // skipping second bytes must not hide it.
    for (const char* bad : {"a/b", "..", "", "表/x"}) {
        EXPECT_EQ(host_keystore_path(bad), "") << bad;
        EXPECT_FALSE(host_keystore_set(bad, "s", "k", "v")) << bad;
    }
}

TEST_F(HostKeystore, ShiftJisNamesEndingInABackslashByteAreStores)
{
    // "表" is 0x95 0x5C and "ソ" 0x83 0x5C: the 0x5C is a second byte, not a separator.
    for (const std::string store : {"表", "ソフト", "設定表", "a\\b"}) {
        // The 0x5C byte comes at the end, in the middle and, in "a\\b", as a character of its own;
        // in each case it stays in the file name unchanged.
        ASSERT_EQ(host_keystore_path(store), config / ("ydelvora/" + store + ".keys"));
        // The name is stored as the value too, so the same bytes also pass through the escaping
        // inside the file.
        ASSERT_TRUE(host_keystore_set(store, "Settings", "Width", store));
        std::string got;
        ASSERT_TRUE(host_keystore_get(store, "Settings", "Width", got)) << store;
        EXPECT_EQ(got, store);
        EXPECT_TRUE(host_file_exists(host_keystore_path(store)));
        EXPECT_TRUE(host_keystore_delete(store));
    }
}

TEST_F(HostKeystore, SetGetAndReplace)
{
    std::string value = "untouched";
    // A failed get leaves the caller's string alone, so a default placed there beforehand
    // survives.
    EXPECT_FALSE(host_keystore_get("YdelvoraW", "Settings", "MapColor", value));
    EXPECT_EQ(value, "untouched");

    ASSERT_TRUE(host_keystore_set("YdelvoraW", "Settings", "MapColor", "7"));
    ASSERT_TRUE(host_keystore_set("YdelvoraW", "Settings", "Width", "80"));
    ASSERT_TRUE(host_keystore_set("YdelvoraW", "Window", "MapColor", "3"));
    // Sets the first key a second time. The file compared below still has that entry in first
    // place and once only, so the value is replaced where it stands and not added at the end.
    ASSERT_TRUE(host_keystore_set("YdelvoraW", "Settings", "MapColor", "12"));

    struct expected_entry {
        const char* section;
        const char* key;
        const char* value;
    };
    for (const expected_entry& e : {expected_entry{"Settings", "MapColor", "12"},
                                    expected_entry{"Settings", "Width", "80"},
                                    expected_entry{"Window", "MapColor", "3"}}) {
        ASSERT_TRUE(host_keystore_get("YdelvoraW", e.section, e.key, value)) << e.section << e.key;
        EXPECT_EQ(value, e.value);
    }
    // "Width" exists, but in another section: a key is found only together with its section.
    EXPECT_FALSE(host_keystore_get("YdelvoraW", "Window", "Width", value));
    EXPECT_FALSE(host_keystore_get("Other", "Settings", "MapColor", value));

    // One line for each entry, with section, key and value parted by tabs, which is why a tab
    // inside any of them has to be escaped.
    EXPECT_EQ(read_text_file(host_keystore_path("YdelvoraW")),
              "Settings\tMapColor\t12\nSettings\tWidth\t80\nWindow\tMapColor\t3\n");
    struct stat st {};
    ASSERT_EQ(::stat(host_keystore_path("YdelvoraW").c_str(), &st), 0);
    // Only the owner may read or write the store.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Only the store itself is left: no temporary files.
    EXPECT_EQ(host_list_files(config / "ydelvora", "*"), std::vector<std::string>{"YdelvoraW.keys"});
}

TEST_F(HostKeystore, EscapedBytesComeBackUnchanged)
{
    // "表" ends in 0x5C: it must come back as it went, not as a broken escape.
    const std::string section = "sec\ttion";
    // This is a backslash and an 'n', two characters. Stored without doubling the backslash, they
    // would come back as a line break.
    const std::string key = "key\\n";
    const std::string value = "line1\nline2\ttab\\ 表 \\t";
    ASSERT_TRUE(host_keystore_set("YdelvoraW", section, key, value));
    ASSERT_TRUE(host_keystore_set("YdelvoraW", "plain", "k", "表"));

    std::string got;
    ASSERT_TRUE(host_keystore_get("YdelvoraW", section, key, got));
    EXPECT_EQ(got, value);
    ASSERT_TRUE(host_keystore_get("YdelvoraW", "plain", "k", got));
    EXPECT_EQ(got, std::string("\x95\x5c"));
    // If the tab inside the section were written as it is, the line would split into section "sec"
    // and key "tion", and this lookup would find it.
    EXPECT_FALSE(host_keystore_get("YdelvoraW", "sec", "tion", got));

    // Tab and newline become a backslash and a letter, and a backslash is doubled. This is done
    // byte by byte: the 0x5C of "表" is doubled like any other, giving 0x95 0x5C 0x5C, and reading
    // halves it again.
    EXPECT_EQ(read_text_file(host_keystore_path("YdelvoraW")),
              "sec\\ttion\tkey\\\\n\tline1\\nline2\\ttab\\\\ \x95\\\\ \\\\t\n"
              "plain\tk\t\x95\\\\\n");
}

TEST_F(HostKeystore, WellFormedHandEditedLinesSurviveASet)
{
    // The first set creates the folder, so that the file can then be replaced by hand.
    ASSERT_TRUE(host_keystore_set("YdelvoraW", "a", "b", "c"));
    // The middle line has no tabs and so is no entry. It must not stop the reading, or "x" after
    // it would be lost when the next set rewrites the file.
    write_text_file(host_keystore_path("YdelvoraW"), "a\tb\tc\nbroken line\nx\ty\tz\n");
    ASSERT_TRUE(host_keystore_set("YdelvoraW", "a", "b", "d"));
    std::string got;
    ASSERT_TRUE(host_keystore_get("YdelvoraW", "x", "y", got));
    EXPECT_EQ(got, "z");
    ASSERT_TRUE(host_keystore_get("YdelvoraW", "a", "b", got));
    EXPECT_EQ(got, "d");
}

TEST_F(HostKeystore, DeleteRemovesTheStore)
{
    ASSERT_TRUE(host_keystore_set("YdelvoraW", "Settings", "Width", "80"));
    ASSERT_TRUE(host_keystore_set("Kept", "Settings", "Width", "40"));
    EXPECT_TRUE(host_keystore_delete("YdelvoraW"));
    EXPECT_FALSE(host_file_exists(host_keystore_path("YdelvoraW")));
    std::string got;
    EXPECT_FALSE(host_keystore_get("YdelvoraW", "Settings", "Width", got));
    // Deleting a store that does not exist is a success, since the result is the same.
    EXPECT_TRUE(host_keystore_delete("YdelvoraW")); // already gone
    EXPECT_TRUE(host_keystore_get("Kept", "Settings", "Width", got));
    EXPECT_EQ(got, "40");
    // The name is refused although a store called "Kept" exists, so a delete cannot follow a path
    // out of the folder.
    EXPECT_FALSE(host_keystore_delete("../Kept"));
}

// A store file damaged in any way: reading it never crashes, a set still
// works and is read back, and the file it rewrites is stable, so a second
// rewrite loses nothing of the first.
TEST_F(HostKeystore, DamagedStoreFilesAreReadAndRewrittenWithoutLoss)
{
    // The last line is damaged from the start: its 0x5C bytes are not doubled, so one stands right
    // before a tab and one before the line's end.
    const std::string seed_text = "Settings\tMapColor\t12\nSettings\tWidth\t80\n"
                                  "sec\\ttion\tkey\\\\n\tline1\\nline2\\ttab\\\\ \x95\\\\ \\\\t\n"
                                  "Window\t\x95\x5c\t\x83\x5c\n";
    // The bytes that give the format its structure, with a Shift-JIS lead byte, a NUL and a
    // carriage return. The backslash is listed twice under two spellings and is therefore drawn
    // twice as often.
    const char interesting[] = {'\t', '\n', '\\', 't', 'n', '\x95', '\x5c', '\0', '\r'};
    std::mt19937 random(1227);
    const std::string path = host_keystore_path("YdelvoraW");
    for (int round = 0; round < 100; ++round) {
        std::string text = seed_text;
        // One to six edits, stopping early if the text is used up, because the modulo below needs
        // a size above zero.
        for (int e = 1 + static_cast<int>(random() % 6); e > 0 && !text.empty(); --e) {
            std::size_t at = random() % text.size();
            switch (random() % 3) {
            case 0: text[at] = interesting[random() % sizeof interesting]; break;
            case 1: text.insert(at, 1, static_cast<char>(random() % 256)); break;
            default: text.erase(at, 1 + random() % 8); break;
            }
        }
        ASSERT_TRUE(host_keystore_set("YdelvoraW", "x", "y", "z"));   // makes the folder
        write_text_file(path, text);

        std::string got;
        // The result is not checked, as the damage may have hit this very entry; the call only has
        // to return.
        host_keystore_get("YdelvoraW", "Settings", "Width", got);
        ASSERT_TRUE(host_keystore_set("YdelvoraW", "Fuzz", "Round", std::to_string(round))) << round;
        ASSERT_TRUE(host_keystore_get("YdelvoraW", "Fuzz", "Round", got)) << round;
        EXPECT_EQ(got, std::to_string(round));
        std::string first = read_text_file(path);
        // Sets the value that is already there, so any difference in the file could only come from
        // the store misreading what it wrote itself.
        ASSERT_TRUE(host_keystore_set("YdelvoraW", "Fuzz", "Round", std::to_string(round)));
        EXPECT_EQ(read_text_file(path), first) << "round " << round;
    }
}

} // namespace
