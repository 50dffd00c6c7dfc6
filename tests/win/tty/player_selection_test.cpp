// The console port's name question on the recording console: what the
// typed keys leave as the player's name, two-byte characters kept whole.
#include <gtest/gtest.h>

#include <string>

#include "core/options/file_names.h"
#include "tests/win/tty/port_fixture.h"
#include "win/tty/player_selection.h"

namespace {

struct name_case {
    const char* name;
    std::string typed;
    std::string kept;
};

class typed_name : public tty_port_test, public testing::WithParamInterface<name_case> {};

TEST_P(typed_name, becomes_the_players_name)
{
    keys(GetParam().typed);
    tty_askname();
    EXPECT_EQ(std::string(player_name), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    names, typed_name,
    testing::Values(name_case{"plain", "Ann\n", "Ann"},
                    name_case{"thirty_one_bytes_and_no_more", std::string(32, 'a') + "\n", std::string(31, 'a')},
                    name_case{"a_two_byte_character_in_the_last_two_bytes", std::string(29, 'a') + "漢\n",
                              std::string(29, 'a') + "漢"},
                    // Its first byte would be the 31st: neither byte is kept,
                    // and what is typed after it still counts.
                    name_case{"a_two_byte_character_with_one_byte_of_room_is_refused",
                              std::string(30, 'a') + "漢b\n", std::string(30, 'a') + "b"},
                    name_case{"backspace_takes_a_two_byte_character_whole", "x漢\b\n", "x"},
                    name_case{"esc_starts_again", "ab\033cd\n", "cd"}),
    [](const testing::TestParamInfo<name_case>& info) { return std::string(info.param.name); });

} // namespace
