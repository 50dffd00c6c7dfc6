// Names made safe to show keep their Japanese characters whole.
#include <gtest/gtest.h>

#include <string>

#include "core/end_game/end_game.h"
#include "core/frame/port.h"
#include "core/options/flags.h"
#include "tests/support/recording_port.h"

namespace {

TEST(CleanNameChars, ControlBytesAndBrokenPairsBecomeDotsWholePairsStay)
{
    install_recording_port(false);
    struct row {
        const char* port;
        bool eight_bit;
        std::string name;
        std::string cleaned;
    };
    const row rows[] = {
        // Lead bytes 0x81..0x9F would look like control bytes one by one.
        {"tty", false, "ポチ", "ポチ"},
        {"tty", false, "a\tb\x7F" "c", "a.b.c"},
        // A lead byte without a second byte, and one before a control byte.
        {"tty", false, "x\x82", "x."},
        {"tty", false, "\x82\x01z", "..z"},
        // Single bytes with the high bit: half-width kana and 0xFD.
        {"tty", false, "\xB1\xFD", "__"},
        {"tty", true, "\xB1\xFD", "\xB1\xFD"},
        {"mswin", false, "\xB1", "\xB1"},
        {"tty", false, "\x80\xFF", ".."},
    };
    for (const row& r : rows) {
        live_port.name = r.port;
        iflags.eight_bit_tty = r.eight_bit;
        std::string name = r.name;
        clean_name_chars(name.data());
        EXPECT_EQ(name, r.cleaned) << testing::PrintToString(r.name);
    }
    iflags.eight_bit_tty = false;
    clean_name_chars(nullptr);
}

} // namespace
