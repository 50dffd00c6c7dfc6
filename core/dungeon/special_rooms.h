// Special rooms: turning one ordinary room of a random level into a shop,
// throne room, zoo or another special room, and filling such rooms.
#pragma once

struct room;

// Turns a suitable ordinary room into one of that kind (shop_base for a
// shop of a random type).
void make_special_room(int kind);
// Fills a throne room, beehive, morgue, barracks, zoo, leprechaun hall,
// cockatrice nest or anthole with its sleeping monsters and treasure.
void fill_monster_room(room* r);
