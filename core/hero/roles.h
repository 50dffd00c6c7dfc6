// The role table: the thirteen roles a hero can take, with their names, rank
// titles, gods, quest cast and the numbers a new hero is built from.
#pragma once

#include "core/hero/hero_actions.h"

constexpr int role_count = 13;
// Rows 0..12 and an end row whose English male name is null.
extern const role_entry role_table[role_count + 1];
