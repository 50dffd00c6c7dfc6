// An object's own name, kept in its extra part as a text of exactly its
// length, and the rule that no name forges an artifact.
#include <cstdlib>
#include <cstring>

#include "core/frame/alloc.h"
#include "core/hero/hero.h"
#include "core/objects/object_names.h"
#include "jp/kanji.h"

int naming_via_command = 0;

void set_obj_name_len(obj* o, int size)
{
    if (size <= 0) {
        free_obj_name_text(o);
        return;
    }
    if (!o->extra) {
        o->extra = static_cast<obj_extra*>(alloc_or_panic(sizeof(obj_extra)));
        *o->extra = obj_extra{};
    }
    std::free(o->extra->given_name);
    o->extra->given_name = static_cast<char*>(alloc_or_panic(static_cast<std::uint32_t>(size)));
    o->extra->given_name[0] = '\0';
}

void free_obj_name_text(obj* o)
{
    if (o->extra) {
        std::free(o->extra->given_name);
        o->extra->given_name = nullptr;
    }
}

const char* obj_given_name(const obj* o)
{
    return o->extra && o->extra->given_name ? o->extra->given_name : "";
}

obj* set_obj_name(obj* o, const char* text)
{
    if (!text)
        text = "";
    char name[given_name_limit + 1];
    const std::size_t n = sjis_cut_length(text, given_name_limit);
    std::memcpy(name, text, n);
    name[n] = '\0';

    if (o->artifact || (n > 0 && artifact_exists_named(o->otyp, name)))
        return o;
    set_obj_name_len(o, n > 0 ? static_cast<int>(n) + 1 : 0);
    if (n > 0) {
        std::memcpy(o->extra->given_name, name, n + 1);
        artifact_exists(o, name, true);
    }
    // The wielding, two-weapon and bill steps of a freshly named artifact
    // come with the artifact table; no name makes one yet.
    if (o->artifact && naming_via_command)
        ++hero.conduct_literacy;
    if (o->where == OBJ_INVENT)
        refresh_inventory_window();
    return o;
}
