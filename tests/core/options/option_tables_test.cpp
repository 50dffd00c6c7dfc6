// The option tables: their size and order, change status, the capability
// tables and the duplicate counters.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/frame/port.h"
#include "core/options/flags.h"
#include "core/options/option_tables.h"
#include "tests/support/option_fixture.h"

namespace {

// The tests change the status column of the global option tables, so the fixture copies both
// tables beforehand and writes them back afterwards. Without that, one test's changes would reach
// those that run later.
class OptionTables : public OptionFixture {
protected:
    void SetUp() override
    {
        OptionFixture::SetUp();
        std::memcpy(saved_booleans, boolean_options, sizeof saved_booleans);
        std::memcpy(saved_compounds, compound_options, sizeof saved_compounds);
    }
    void TearDown() override
    {
        std::memcpy(boolean_options, saved_booleans, sizeof saved_booleans);
        std::memcpy(compound_options, saved_compounds, sizeof saved_compounds);
        // The tables are restored before the base class cleans up, the reverse of the order in
        // SetUp.
        OptionFixture::TearDown();
    }
    // The extra row is the end row with the null name, so the copy covers the complete table.
    boolean_option saved_booleans[boolean_option_count + 1];
    compound_option saved_compounds[compound_option_count + 1];
};

int status_of_compound(const char* name)
{
    // The index is used unchecked, so pass a name that is in the table.
    return compound_options[compound_option_index(name)].status;
}

TEST_F(OptionTables, EachTableEndsAfterItsCountWithNamesInOrder)
{
    EXPECT_EQ(boolean_options[boolean_option_count].name, nullptr);
    EXPECT_EQ(compound_options[compound_option_count].name, nullptr);
    // Loops over a table stop at the first null name, as the defaults test below does. A gap in
    // the middle would hide the rows behind it.
    for (int i = 0; i < boolean_option_count; ++i)
        ASSERT_NE(boolean_options[i].name, nullptr) << i;
    for (int i = 0; i < compound_option_count; ++i)
        ASSERT_NE(compound_options[i].name, nullptr) << i;
    EXPECT_STREQ(boolean_options[0].name, "acoustics");
    EXPECT_STREQ(boolean_options[boolean_option_count - 1].name, "wraptext");
    EXPECT_STREQ(compound_options[compound_option_count - 1].name, "kcode");
}

TEST_F(OptionTables, DefaultsOfTheRecordsMatchTheTable)
{
    for (const boolean_option* row = boolean_options; row->name; ++row) {
        // A row without a flag pointer has no record to compare with its default.
        if (row->flag.flag) {
            EXPECT_EQ(option_flag_value(*row), row->default_on) << row->name;
        }
    }
}

TEST_F(OptionTables, ChangeStatusByNamePrefix)
{
    set_option_mod_status("color", MOD_DISPLAY);
    EXPECT_EQ(find_boolean_option("color")->status, MOD_DISPLAY);
    // Several names begin with "font", but just one row changes: font_map takes the new status
    // while font_menu keeps its own.
    set_option_mod_status("font", MOD_GAME);
    EXPECT_EQ(status_of_compound("font_map"), MOD_GAME);
    EXPECT_EQ(status_of_compound("font_menu"), MOD_DISPLAY);
    // One value lies above the accepted range and one below it. Both are reported, and the check
    // after the loop shows that the row kept its last valid status.
    for (int bad : {6, -1}) {
        recording_port.calls.clear();
        set_option_mod_status("color", bad);
        EXPECT_TRUE(saw("set_option_mod_status: status out of range " + std::to_string(bad)));
    }
    EXPECT_EQ(find_boolean_option("color")->status, MOD_DISPLAY);
}

TEST_F(OptionTables, CapabilityMasksChangeEveryRowWithTheBit)
{
    set_wc2_option_mod_status(0x8, MOD_CONFIG);
    EXPECT_EQ(status_of_compound("statushilites"), MOD_CONFIG);
    // The mask carries two bits, and the row of each is changed: tile_width and tile_height.
    set_wc_option_mod_status(0x20 | 0x40, MOD_GAME);
    EXPECT_EQ(status_of_compound("tile_width"), MOD_GAME);
    EXPECT_EQ(status_of_compound("tile_height"), MOD_GAME);
    set_wc_option_mod_status(0x1, 9);
    EXPECT_TRUE(saw("set_wc_option_mod_status: status out of range 9"));
}

TEST_F(OptionTables, PortSupportFollowsTheCapabilityWordsAndTheExactName)
{
    live_port.caps = 0;
    // Being a port option is a matter of the name alone. Being supported also needs the matching
    // bit in the capability word, which is zero here.
    EXPECT_TRUE(is_port_option("color"));
    EXPECT_FALSE(port_supports_option("color"));
    live_port.caps = 0x1;
    EXPECT_TRUE(port_supports_option("color"));
    // Here the case of the name counts, unlike in the parser, which accepts names in capitals.
    EXPECT_FALSE(port_supports_option("Color"));
    // "statuslines" belongs to the second capability word, so the first lookup does not find it.
    EXPECT_FALSE(port_supports_option("statuslines"));
    live_port.caps2 = 0x400;
    EXPECT_TRUE(port_supports_option2("statuslines"));
}

TEST_F(OptionTables, DuplicateCountersCoverEveryRowAndTheEndRow)
{
    set_duplicate_tracking(true);
    // Stopping here on a null pointer keeps the next line from reading through it.
    ASSERT_NE(iflags.opt_booldup, nullptr);
    // Indexing with the count itself is valid, because the counters also have a place for the end
    // row.
    EXPECT_EQ(iflags.opt_booldup[boolean_option_count], 0);
    EXPECT_EQ(iflags.opt_compdup[compound_option_count], 0);
    set_duplicate_tracking(true);
    EXPECT_TRUE(saw("iflags.opt_booldup already on (memory leak)"));
    // A single switch off clears both pointers although tracking was switched on twice.
    set_duplicate_tracking(false);
    EXPECT_EQ(iflags.opt_booldup, nullptr);
    EXPECT_EQ(iflags.opt_compdup, nullptr);
}

} // namespace
