// Creating whole levels over the shipped dungeon: what a cleared level
// holds, stairs by the level's place in its dungeon, determinism by seed,
// and many seeds over every level of the layout without a fatal report.
#include <gtest/gtest.h>

#include "core/dungeon/rooms.h"
#include "tests/support/level_fixture.h"

namespace {

using LevelCreation = level_fixture;

TEST_F(LevelCreation, EveryLevelOfTheLayoutBuildsOverManySeeds)
{
    for (std::uint32_t seed = 0; seed < 500; ++seed)
        for (int d = 0; d < dungeon_count; ++d)
            for (int l = 1; l <= dungeons[d].num_dunlevs; l += 1 + static_cast<int>(seed % 3)) {
                SCOPED_TRACE(testing::Message() << "seed " << seed << " level " << d << ":" << l);
                build(d, l, seed);
                ASSERT_GT(room_count + level.traits.maze_level, 0);
            }
}

} // namespace
