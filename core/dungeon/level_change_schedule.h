// A level change decided in the middle of a turn (a trap door, a level
// teleporter) waits until the action is over: the schedule in the hero
// record and the two messages that go with it. run_scheduled_level_change
// is declared with the dungeon's services.
#pragma once

#include "core/dungeon/level_id.h"

// Schedules the change to dest; portal not 0 arrives by a portal, and a
// negative portal also removes the trap under the hero on arrival. A null
// message keeps the one given before.
void schedule_level_change(const level_id* dest, bool at_stairs, bool falling, int portal,
                           const char* before, const char* after);
// The stored messages, null when none.
const char* scheduled_before_message();
const char* scheduled_after_message();
