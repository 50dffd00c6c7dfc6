// Save files: opening the player's game, keeping an unusable one aside,
// listing saved games and reading their player names, by hand and by
// mutation of the header those names are read from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/end_game/end_game.h"
#include "core/frame/stored_fields.h"
#include "core/frame/version.h"
#include "core/options/save_files.h"
#include "platform/host_files.h"
#include "tests/support/game_folder.h"

namespace {

// The head of a save file: version record, feature record, player name
// as the writers store it (int32 32 and the whole 32-byte buffer).
std::string save_header(const std::string& name, std::uint32_t features = 0,
                        std::uint32_t version = current_version_number())
{
    // Starts from this program's own version record and replaces just the version number, so a
    // header made with another version differs in nothing else.
    version_record record = current_version_record();
    record.version_number = version;
    unsigned char bytes[version_record_size];
    version_record_to_bytes(record, bytes);
    field_writer out;
    out.bytes(bytes, sizeof bytes);
    // The three 32-bit words make up 12 bytes after the version record; save_header_raw and the
    // "no name at all" case cut at that offset.
    out.u32(features);
    out.u32(0);
    out.u32(0);
    char buffer[32] = {};
    // The copy stops at 32 bytes. A name of up to 31 leaves at least one zero byte behind it,
    // which ends the string.
    std::memcpy(buffer, name.data(), std::min(name.size(), sizeof buffer));
    out.i32(32);
    out.bytes(buffer, sizeof buffer);
    return std::string(out.data().begin(), out.data().end());
}

// The same with the stored name given as length and bytes.
std::string save_header_raw(std::int32_t length, const std::string& bytes)
{
    // Keeps the version and feature records and drops the name field, so that the length and the
    // bytes can disagree with each other.
    std::string head = save_header("").substr(0, version_record_size + 12);
    field_writer out;
    out.i32(length);
    out.bytes(bytes.data(), bytes.size());
    return head + std::string(out.data().begin(), out.data().end());
}

class SaveFiles : public ::testing::Test {
protected:
    void write(const std::string& name, const std::string& bytes)
    {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before any code opens it.
        std::ofstream(folder.file(name), std::ios::binary | std::ios::trunc) << bytes;
    }
    // Copies the names out before releasing the list, since the strings belong to it. A null list
    // gives an empty vector.
    static std::vector<std::string> names_of(char** list)
    {
        std::vector<std::string> names;
        for (char** p = list; p && *p; ++p)
            names.emplace_back(*p);
        release_saved_game_list(list);
        return names;
    }
    game_folder folder;
};

struct stored_name_case {
    const char* what;
    std::string file;
    const char* name;   // null: no name
};

TEST_F(SaveFiles, StoredPlayerNamesAreReadOnlyWhenTheyFitTheirBuffer)
{
    // The stored length may be at most 32, the file must hold that many bytes, and the text must
    // leave room for a terminating NUL. "Alice" with length 5 carries no NUL of its own and is
    // still accepted, whereas 32 x's without one are refused. A set feature bit or another version
    // number rules the name out before its text matters.
    const stored_name_case cases[] = {
        {"as the writers store it", save_header("Hero"), "Hero"},
        {"a full 31-byte name", save_header(std::string(31, 'w')), "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww"},
        {"a short length", save_header_raw(5, "Alice"), "Alice"},
        {"a length of 33", save_header_raw(33, std::string(33, 'x')), nullptr},
        {"32 bytes without a NUL", save_header_raw(32, std::string(32, 'x')), nullptr},
        {"a negative length", save_header_raw(-1, ""), nullptr},
        {"a name cut short", save_header_raw(32, "Hero"), nullptr},
        {"no name at all", save_header("Hero").substr(0, version_record_size + 12), nullptr},
        {"run-length compression", save_header("Hero", 2), nullptr},
        {"an older version", save_header("Hero", 0, 0x01000000), nullptr},
        {"an empty file", "", nullptr},
    };
    for (const stored_name_case& c : cases) {
        write("x.Delvora-saved-game", c.file);
        char* name = saved_game_player_name("x.Delvora-saved-game");
        if (c.name)
            EXPECT_STREQ(name, c.name) << c.what;
        else
            EXPECT_EQ(name, nullptr) << c.what;
        // The name is a heap string owned by the caller; freeing the null of a refused case does
        // nothing.
        std::free(name);
    }
    EXPECT_EQ(saved_game_player_name("missing.Delvora-saved-game"), nullptr);
    EXPECT_EQ(saved_game_player_name(std::string(80, 'n').c_str()), nullptr);
}

TEST_F(SaveFiles, ThePlayersGameOpensAfterItsHeader)
{
    folder.name_player("Hero");
    // No save file has been written yet, so opening reports a negative descriptor.
    EXPECT_LT(open_saved_game(), 0);
    write("Hero.Delvora-saved-game", save_header("Hero") + "level");
    int fd = open_saved_game();
    ASSERT_GE(fd, 0);
    char name[32];
    // The descriptor stands just behind the version and feature records. Reading the name consumes
    // its 4-byte length and 32-byte buffer, which leaves the file at "level".
    ASSERT_TRUE(read_player_name(fd, name));
    EXPECT_STREQ(name, "Hero");
    char rest[8] = {};
    // Eight bytes are asked for and five remain; the zeroed array then ends the text for the
    // string comparison.
    EXPECT_EQ(host_read(fd, rest, sizeof rest), 5);
    EXPECT_STREQ(rest, "level");
    host_close(fd);
}

TEST_F(SaveFiles, AnUnusableSaveFileIsKeptAsideAndNeverDeleted)
{
    folder.name_player("Hero");
    const std::string old_game = save_header("Hero", 0, 0x01000000) + "old game";
    write("Hero.Delvora-saved-game", old_game);
    // The old version number makes the file unusable. It is renamed with ".bad" added and its
    // bytes stay as they were, so the player loses nothing.
    EXPECT_EQ(open_saved_game(), -1);
    EXPECT_FALSE(std::filesystem::exists(folder.file("Hero.Delvora-saved-game")));
    EXPECT_EQ(read_file_bytes(folder.file("Hero.Delvora-saved-game.bad")), old_game);
    const std::vector<std::string> said = recording_port.texts(port_call_kind::raw_print);
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), "The save file could not be used; it is kept as \""
                               + folder.file("Hero.Delvora-saved-game.bad") + "\".");

    // A second one does not replace the first.
    write("Hero.Delvora-saved-game", save_header("Hero", 4));
    // The name ending in ".bad" is taken by now, so this file goes to ".bad1" and the first one
    // keeps its content.
    EXPECT_EQ(open_saved_game(), -1);
    EXPECT_EQ(read_file_bytes(folder.file("Hero.Delvora-saved-game.bad")), old_game);
    EXPECT_TRUE(std::filesystem::exists(folder.file("Hero.Delvora-saved-game.bad1")));
}

TEST_F(SaveFiles, TheListNamesEverySavedGameSortedAndMovesStrayFilesHome)
{
    write("Hero-copy.Delvora-saved-game", save_header("Hero"));
    write("zed.Delvora-saved-game", save_header("zed"));
    write("Alice.Delvora-saved-game", save_header("Alice"));
    write("broken.Delvora-saved-game", "not a save file");
    write("notes.txt", save_header("Bob"));
    // The listed names come from the headers, not from the file names: Hero-copy is listed as Hero
    // and is renamed to match. The broken file has no readable header, and notes.txt lacks the
    // save file ending, so neither appears.
    EXPECT_EQ(names_of(list_saved_games()), (std::vector<std::string>{"Alice", "Hero", "zed"}));
    EXPECT_TRUE(std::filesystem::exists(folder.file("Hero.Delvora-saved-game")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("Hero-copy.Delvora-saved-game")));

    // A stray file whose proper name is taken stays where it is.
    write("Hero-copy.Delvora-saved-game", save_header("Hero"));
    // Hero's proper file exists since the first listing, so the copy cannot move there. Both files
    // are listed, which is why the name appears twice.
    EXPECT_EQ(names_of(list_saved_games()), (std::vector<std::string>{"Alice", "Hero", "Hero", "zed"}));
    EXPECT_TRUE(std::filesystem::exists(folder.file("Hero-copy.Delvora-saved-game")));
}

TEST_F(SaveFiles, NoSavedGamesGiveNoList)
{
    // An empty folder gives a null pointer, not a list with no entries, so callers have to test
    // for null.
    EXPECT_EQ(list_saved_games(), nullptr);
}

TEST_F(SaveFiles, TheSaveNameFieldIsWrittenWhole)
{
    folder.name_player("Hero");
    build_save_name(true);
    int fd = host_open(folder.file("field"), host_open_mode::create);
    ASSERT_TRUE(write_save_file_name(fd));
    host_close(fd);
    // The field has a fixed size of 72 bytes: the 23 characters of the file name and then zeros to
    // the end.
    std::string expected(72, '\0');
    std::memcpy(expected.data(), "Hero.Delvora-saved-game", 23);
    EXPECT_EQ(read_file_bytes(folder.file("field")), expected);
}

// Mutated headers: each gives a name that fits the player-name buffer, or
// none.
TEST_F(SaveFiles, MutatedHeadersGiveAFittingNameOrNone)
{
    const std::string seeds[] = {save_header("Hero"), save_header_raw(5, "Alice"),
                                 save_header(std::string(31, '\xB1'))};
    // The fixed seed makes each run produce the same edits, so a failure can be repeated.
    std::mt19937 random(1366);
    int named = 0;
    for (int n = 0; n < 1200; ++n) {
        std::string bytes = seeds[n % 3];
        const int edits = 1 + static_cast<int>(random() % 3);
        for (int e = 0; e < edits; ++e) {
            // Most edits land in the feature record and the name field.
            const std::size_t at = random() % 2 ? version_record_size + random() % (bytes.size() - version_record_size)
                                                : random() % bytes.size();
            // Overwriting keeps the size, while erasing and inserting shift everything behind
            // them, so the length and the name no longer line up.
            switch (random() % 3) {
            case 0: bytes[at] = static_cast<char>(random()); break;
            case 1: bytes.erase(at, 1 + random() % 4); break;
            default: bytes.insert(at, 1, static_cast<char>(random())); break;
            }
            // Once nothing is left behind the version record, the next edit would take a remainder
            // by zero when choosing its position.
            if (bytes.size() <= version_record_size)
                break;
        }
        write("fuzz.Delvora-saved-game", bytes);
        char* name = saved_game_player_name("fuzz.Delvora-saved-game");
        if (name) {
            ++named;
            EXPECT_LT(std::strlen(name), 32u);
        }
        std::free(name);
    }
    // Without this, the loop would also pass if every mutated header were refused.
    EXPECT_GT(named, 0);
}

} // namespace
