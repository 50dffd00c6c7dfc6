// The hero's own monster record: the body that stands for the hero wherever
// a monster is expected, and the disguise the hero shows.
#include "core/monsters/monst.h"

#include "core/end_game/end_game.h"
#include "core/frame/message.h"

monst hero_monst;

void save_monster(int fd, const monst* /*m*/)
{
    const unsigned char none[4] = {0, 0, 0, 0};
    save_write_bytes(fd, none, sizeof none);
}

monst* read_monster(int fd)
{
    unsigned char size[4];
    restore_read_bytes(fd, size, sizeof size);
    if (size[0] | size[1] | size[2] | size[3]) {
        raw_print_fmt("The save file holds a bad %s.", "contained monster");
        restore_failed(fd);
    }
    return nullptr;
}
