// One scratch folder made every writable prefix directory of the game, and
// the recording port live, for the suites of the per-game files.
#pragma once
#include <cstdlib>
#include <string>

#include "core/dungeon/dungeon.h"
#include "core/end_game/end_game.h"
#include "core/frame/alloc.h"
#include "core/frame/message.h"
#include "core/frame/program_state.h"
#include "core/options/file_names.h"
#include "core/options/level_files.h"
#include "tests/support/recording_port.h"
#include "tests/support/scratch_dir.h"

class game_folder {
public:
    game_folder()
    {
        install_recording_port(true);
        program_state = {};
        for (int i = 0; i < PREFIX_COUNT; ++i) {
            saved_[i] = prefix_dirs[i];
            prefix_dirs[i] = dup_string(dir.prefix().c_str());
        }
    }
    ~game_folder()
    {
        for (int i = 0; i < PREFIX_COUNT; ++i) {
            std::free(prefix_dirs[i]);
            prefix_dirs[i] = saved_[i];
        }
        player_name[0] = lock_name[0] = save_file_name[0] = '\0';
        msg_history_free();
    }
    game_folder(const game_folder&) = delete;
    game_folder& operator=(const game_folder&) = delete;

    // Names the player and sets the lock name from it, as start-up does.
    void name_player(const std::string& name) const
    {
        std::snprintf(player_name, sizeof player_name, "%s", name.c_str());
        build_lock_name();
    }
    std::string file(const std::string& name) const { return dir.file(name); }

    scratch_dir dir;

private:
    char* saved_[PREFIX_COUNT];
};

// Lets go of the held level-0 file and forgets every level file and the
// dungeon a suite laid out for them.
inline void forget_level_files()
{
    release_level0_file();
    for (std::uint8_t& info : level_info)
        info = 0;
    dungeon_count = 0;
    dungeons[0] = dungeon{};
}
