// The room table as a level file stores it: the room count, then each room
// of 116 bytes followed by its subrooms, pointer words written as 0 or 1.
#pragma once
#include "core/frame/stored_fields.h"
#include "core/objects/object_store.h"

void write_room_table(field_writer& out);
// Reads the table into rooms; cave tells whether the level's traits (read
// before it) make it a cave level. Null once read, else the name of the
// field refused; a refused table leaves the rooms empty.
const char* load_room_table(stored_source& in, bool cave);
// Through the save and restore layers of the level files; a refused table is
// a corrupt level file.
void write_room_table(int fd);
void read_room_table(int fd);
