// Counts over object lists that the selection prompts and menus ask: unpaid
// objects at any depth, objects by curse state, the contents of a container
// that matter to a shop, and the pick-up filter as a test of one object.
#pragma once

#include "core/objects/objects.h"

// Curse-state categories of count_buc_category (the same bits the category
// menu offers them by).
constexpr int buc_blessed = 0x80;
constexpr int buc_cursed = 0x100;
constexpr int buc_uncursed = 0x200;
constexpr int buc_unknown = 0x400;

using obj_accept = bool (*)(obj* o);

// Unpaid itself, or holding something unpaid at any depth.
bool has_unpaid_part(const obj* o);
// The unpaid objects of the list, those inside containers at any depth too.
int count_unpaid_items(const obj* list);
// The objects of the list that the filter (null: every one) accepts and
// that fall into the category. A priest learns each curse state first.
int count_buc_category(obj* list, int category, obj_accept filter);
// The contents that count: with nested also those of inner containers; each
// as its quan with quantity, else as 1; every one with everything, else the
// unpaid ones and, in a shop, those not free of charge.
long count_container_contents(const obj* container, bool nested, bool quantity, bool everything,
                              bool newly_dropped);
// The pick-up menus' filter (category_filter) for one object.
bool in_menu_category(obj* o);
// Counts the list's objects by what the hero knows of their curse state,
// following the square's pile when by_square. A priest learns them first;
// coins count as unknown with goldX, else as uncursed. other stays 0.
void buc_counts(obj* list, bool by_square, int* blessed, int* uncursed, int* cursed,
                int* unknown, int* other);
