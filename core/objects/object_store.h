// The checked readers of the stored kind data and object records, over any
// source of bytes: restoring reads a save file through the restore reader,
// the tests read bytes held in memory.
#pragma once

#include "core/objects/objects.h"

// Reads exactly n bytes into buffer; false when they are not there.
struct stored_source {
    bool (*read)(void* context, void* buffer, unsigned n);
    void* context;
};

// Each returns null once the data is taken, else the name of the field
// refused; on refusal nothing was changed or is left allocated.
const char* load_kind_data(stored_source& in);
// out receives a new free object; has_contents tells whether the stored
// record said a contents chain follows.
const char* load_object(stored_source& in, obj** out, bool* has_contents);
