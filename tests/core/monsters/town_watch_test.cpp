// A monster's shout as the hero hears it, or sees it when deaf, on a lit
// room (inside 30..50 by 5..15) with the hero at 40, 10.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/hero/hero.h"
#include "core/monsters/town_watch.h"
#include "tests/support/movement_fixture.h"

namespace {

using TownWatch = movement_fixture;

struct yell_case {
    const char* what;
    bool deaf;
    bool in_view;
    std::vector<std::string> lines;
};

TEST_F(TownWatch, ShoutIsHeardOrSeen)
{
    const yell_case cases[] = {
        {"heard from a monster in view", false, true, {"見張りは叫んだ：", "「止まれ！」"}},
        {"heard from an unseen monster", false, false, {"何者かは叫んだ：", "「止まれ！」"}},
        {"seen by a deaf hero", true, true, {"見張りは怒って腕を振った！"}},
        {"lost on a deaf hero who cannot see it", true, false, {}},
    };
    for (const yell_case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_spot(44, 10);
        clear_spot(60, 18);
        hero.props[prop_deaf].intrinsic = c.deaf ? 1 : 0;
        recording_port.calls.clear();
        // Out of view means behind the room's wall.
        monst& m = c.in_view ? add("見張り", 44, 10) : add("見張り", 60, 18);
        mon_yells(&m, "止まれ！");
        EXPECT_EQ(messages(), c.lines);
    }
}

} // namespace
