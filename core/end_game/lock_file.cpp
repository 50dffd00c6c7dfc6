// The lock file and the files the game expects to find again: rewriting the
// lock at a level change, and ending a game whose files were taken away.
#include "core/end_game/lock_file.h"

#include <cstdint>
#include <cstdio>

#include "core/end_game/end_game.h"
#include "core/end_game/killer_record.h"
#include "core/frame/message.h"
#include "core/frame/stored_fields.h"
#include "core/options/flags.h"
#include "core/options/level_files.h"
#include "platform/host_process.h"

namespace {

// Whether the last rewrite stored more than the process id; true at start so
// that the first call always rewrites the lock, whatever checkpoint says.
bool had_state = true;

// Shows the reason, keeps it as the killer's text and ends the game.
void end_as_trickery(const char* reason)
{
    msg_plain("%s", reason);
    copy_killer_name(current_killer.name, reason);
    end_game(end_trickery);
}

} // namespace

void save_state_in_lock()
{
    if (!game_flags.checkpoint && !had_state)
        return;
    char reason[256] = "";
    int fd = level_file_open(0, reason, sizeof reason);
    if (lock_file_missing(fd, reason))
        return;

    unsigned char stored[4];
    restore_read_bytes(fd, stored, sizeof stored);
    const std::int32_t stored_pid = field_reader(stored, sizeof stored).i32();
    const int own_pid = host_process_id();
    if (stored_pid != own_pid) {
        std::snprintf(reason, sizeof reason, "Level #0 pid (%d) doesn't match ours (%d)!",
                      static_cast<int>(stored_pid), own_pid);
        end_as_trickery(reason);
    }

    level_file_close(fd);
    fd = level_file_create(0, reason, sizeof reason);
    if (fd < 0) {
        end_as_trickery(reason);
        return;
    }
    field_writer w;
    w.i32(own_pid);
    save_write_bytes(fd, w.data().data(), static_cast<unsigned>(w.data().size()));
    // The game state that checkpoint adds after the process id is written
    // once the save file can hold it; until then a lock holds only the id,
    // which recovery reports as a game that was not checkpointed.
    save_close(fd);
    had_state = game_flags.checkpoint;
}

bool lock_file_missing(int fd, const char* reason)
{
    if (fd >= 0)
        return false;
    msg_plain("%s", reason ? reason : "");
    msg_plain("Probably someone removed it.");
    copy_killer_name(current_killer.name, reason);
    end_game(end_trickery);
    return true;
}
