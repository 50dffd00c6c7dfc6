// Rebuilding a crashed game from its level files.
#include "core/options/crash_recovery.h"

bool recover_crashed_game()
{
    // No save file can be written yet, so there is nothing to rebuild into:
    // the recovery fails and the old files stay for a later version.
    return false;
}
