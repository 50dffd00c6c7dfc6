// A stored_source over bytes held in memory, for the suites of the checked
// readers of stored records.
#pragma once
#include <cstddef>
#include <cstring>
#include <vector>

#include "core/objects/object_store.h"

struct memory_source {
    const std::vector<unsigned char>* bytes;
    std::size_t at = 0;
    static bool read(void* context, void* buffer, unsigned n)
    {
        auto* self = static_cast<memory_source*>(context);
        if (self->bytes->size() - self->at < n)
            return false;
        std::memcpy(buffer, self->bytes->data() + self->at, n);
        self->at += n;
        return true;
    }
};
