// Object and monster names.
#include "core/objects/object_names.h"

const char* singular_form(const char* text)
{
    return text;
}
