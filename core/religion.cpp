// Religion, shops and the quest: the least the rest of the game needs while
// none of them is built.
#include "core/religion.h"

#include "core/command_table.h"

// Commands of religion and shops: none is built yet.

int chat_command()
{
    return command_not_built();
}

int dopay()
{
    return command_not_built();
}

int offer_command()
{
    return command_not_built();
}

int pray_command()
{
    return command_not_built();
}

int turn_undead_command()
{
    return command_not_built();
}

// ---------------------------------------------------------------------------
// Alignment words, level sounds, the vault guard and the quest texts: the
// level has no special rooms and no vault, and no quest text is loaded.

const char* alignment_word(int alignment)
{
    switch (alignment) {
    case 1: return "秩序";
    case 0: return "中立";
    case -1: return "混沌";
    case -128: return "無心";
    default: return "不明";
    }
}

void level_sounds()
{
}

void vault_check()
{
}

void load_qtlist()
{
}

void com_pager(int /*number*/)
{
}
