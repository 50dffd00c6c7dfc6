// The console status window: fields sent through the port's status
// procedures, the hit-point bar, the shortening order on two lines, and
// redrawing only what changed.
#include <gtest/gtest.h>

#include <string>

#include "core/display/status.h"
#include "core/frame/internal_ports.h"
#include "platform/host_console.h"
#include "tests/win/tty/port_fixture.h"
#include "win/tty/status_window.h"

namespace {

// Sends status fields to a live console port and compares the rows the recording console then
// shows. The base fixture must start the port first, because the fields are enabled on the windows
// it creates. Each test hands over a full set of fields, changes a few, and ends the batch with
// BL_FLUSH or BL_RESET before it looks at the screen. Reading a row or a cell flushes the back
// buffer first, so the checks see the finished drawing.
class StatusWindowTest : public tty_port_test {
protected:
    void SetUp() override
    {
        tty_port_test::SetUp();
        // The core enabled every field it shows; these tests send their own.
        for (int f = 0; f < status_field_count; ++f)
            tty_status_enablefield(f, status_field_name(f), generic_status[f].format,
                                   f != BL_SCORE && f != BL_HD && f != BL_TIME && f != BL_EXP);
    }
    void TearDown() override
    {
        // The status goes down while its window still stands; the base teardown then exits the
        // windows and closes the console.
        shut_down_status();
        tty_port_test::TearDown();
    }
    void send(int field, const char* text, int colour = status_no_colour, int percent = 0)
    {
        tty_status_update(field, const_cast<char*>(text), 0, percent, colour, nullptr);
    }
    // For BL_CONDITION the pointer argument carries the address of a bit mask instead of text, and
    // the last argument, null for other fields, is an array.
    void send_conditions(unsigned long mask)
    {
        unsigned long masks[21] = {};
        tty_status_update(BL_CONDITION, &mask, 0, 0, status_no_colour, masks);
    }
    void send_all(const char* dungeon_level = "地下:1")
    {
        send(BL_TITLE, "Tester 見習い");
        for (int f = BL_STR; f <= BL_CH; ++f)
            send(f, "10");
        send(BL_ALIGN, "中立");
        send(BL_CAP, "");
        send(BL_GOLD, "$:0");
        send(BL_ENE, "5");
        send(BL_ENEMAX, "5");
        send(BL_XP, "1");
        send(BL_AC, "7");
        send(BL_HUNGER, "");
        send(BL_HP, "10", status_no_colour, 45);
        send(BL_HPMAX, "10");
        send(BL_LEVELDESC, dungeon_level);
        send_conditions(0);
    }
    int status_row(int line) { return tty_window_of(status_window)->row_offset + line; }
    // The bits 0x70 of a console attribute are the background colours, so a cell on a black
    // background counts as not inverse.
    bool inverse_at(int x, int y)
    {
        flush_back_buffer();
        return (host_console_cell_at(x, y).attribute & 0x70) != 0;
    }
};

// The layout decides the order, not the sending: armour class is sent before the hit points but
// shown after them.
TEST_F(StatusWindowTest, TwoLinesShowTheFieldsInLayoutOrder)
{
    send_all();
    tty_status_update(BL_FLUSH, nullptr, 0, 0, status_no_colour, nullptr);
    EXPECT_EQ(trimmed(row(status_row(0))), utf8(u8"Tester 見習い 強:10 早:10 耐:10 知:10 賢:10 魅:10 中立"));
    EXPECT_EQ(trimmed(row(status_row(1))), utf8(u8"地下:1 $:0 体:10(10) 魔:5(5) 鎧:7 経験:1"));
}

TEST_F(StatusWindowTest, HitPointBarFillsItsShareOfThirtyColumns)
{
    iflags.hitpointbar = true;
    const struct { int percent; int filled; } cases[] = {
        {0, 0}, {1, 1}, {45, 13}, {99, 29}, {100, 30},
    };
    for (const auto& c : cases) {
        send_all();
        // This replaces the 45 percent that send_all gave the hit points.
        send(BL_HP, "10", status_no_colour, c.percent);
        tty_status_update(BL_RESET, nullptr, 0, 0, status_no_colour, nullptr);
        const int y = status_row(0);
        int filled = 0;
        // Column 0 holds the opening bracket, so the bar's thirty columns are 1 to 30.
        for (int x = 1; x <= 30; ++x)
            filled += inverse_at(x, y) ? 1 : 0;
        EXPECT_EQ(filled, c.filled) << c.percent << "%";
        EXPECT_EQ(row(y).substr(0, 1), "[");
    }
}

TEST_F(StatusWindowTest, ManyConditionsShortenToMediumThenShortNames)
{
    send_all();
    // Long names do not fit; medium ones do.
    send(BL_LEVELDESC, "地下:12");
    // Seven condition bits are set here; the second half of the test sets thirteen.
    send_conditions(0x3A7);
    tty_status_update(BL_FLUSH, nullptr, 0, 0, status_no_colour, nullptr);
    std::string line = trimmed(row(status_row(1)));
    EXPECT_NE(line.find(utf8(u8" どろ 窒息")), std::string::npos) << line;

    // With every condition even the short names and the short encumbrance
    // name are needed; "地下:" holds no "Dlvl", so that step changes nothing.
    send_conditions(0x1FFF);
    send(BL_HUNGER, "ぺこぺこ");
    tty_status_update(BL_FLUSH, nullptr, 0, 0, status_no_colour, nullptr);
    line = trimmed(row(status_row(1)));
    EXPECT_NE(line.find(utf8(u8" 石 ど")), std::string::npos) << line;
    EXPECT_NE(line.find(utf8(u8"地下:12")), std::string::npos);
}

TEST_F(StatusWindowTest, UnchangedFieldIsNotRewritten)
{
    send_all();
    tty_status_update(BL_FLUSH, nullptr, 0, 0, status_no_colour, nullptr);
    flush_back_buffer();
    // A flush with nothing new still places the cursor.
    const long before_idle = host_console_write_counts().character_writes;
    // This measures what a flush costs with nothing new, as the yardstick for the resend below.
    flush_back_buffer();
    const long idle = host_console_write_counts().character_writes - before_idle;
    const long writes = host_console_write_counts().character_writes;
    // The text is the same as before while the percentage drops from 45 to 0; the write count must
    // still equal the idle one.
    send(BL_HP, "10");
    tty_status_update(BL_FLUSH, nullptr, 0, 0, status_no_colour, nullptr);
    flush_back_buffer();
    EXPECT_EQ(host_console_write_counts().character_writes - writes, idle);

    // One column more moves every later field of the line.
    send(BL_HP, "100");
    tty_status_update(BL_FLUSH, nullptr, 0, 0, status_no_colour, nullptr);
    EXPECT_EQ(trimmed(row(status_row(1))), utf8(u8"地下:1 $:0 体:100(10) 魔:5(5) 鎧:7 経験:1"));
}

TEST_F(StatusWindowTest, ASingleBlankTakesNoColumn)
{
    send_all();
    // Alignment is the last field of the first line, so the row now ends at the sixth attribute.
    send(BL_ALIGN, " ");
    tty_status_update(BL_FLUSH, nullptr, 0, 0, status_no_colour, nullptr);
    EXPECT_EQ(trimmed(row(status_row(0))), utf8(u8"Tester 見習い 強:10 早:10 耐:10 知:10 賢:10 魅:10"));
}

} // namespace
