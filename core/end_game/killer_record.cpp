// The killer record and the delayed killers: the cause of a death kept from
// the moment it starts (a timer set by a hit, a spell or a meal) until it is
// cured or strikes.
#include "core/end_game/killer_record.h"

#include <cstdlib>
#include <cstring>

#include "core/frame/alloc.h"
#include "core/frame/message.h"
#include "core/options/debug_trace.h"
#include "jp/kanji.h"

killer_record current_killer = {};

namespace {

void copy_cut(char* to, std::size_t room, const char* text)
{
    const std::size_t n = sjis_cut_length(text ? text : "", room - 1);
    // The name may be copied onto itself (hero_lose_hp passes the record's
    // own name back in): memmove copes.
    std::memmove(to, text ? text : "", n);
    to[n] = '\0';
}

} // namespace

void copy_killer_name(char* name, const char* text)
{
    copy_cut(name, sizeof current_killer.name, text);
}

void append_killer_name(char* name, const char* text)
{
    const std::size_t used = std::strlen(name);
    if (used + 1 >= sizeof current_killer.name)
        return;
    copy_cut(name + used, sizeof current_killer.name - used, text);
}

void clear_current_killer()
{
    current_killer.name[0] = '\0';
    current_killer.format = 0;
}

int set_delayed_killer(int id, int format, const char* name)
{
    killer_record* record = lookup_delayed_killer(id);
    if (!record) {
        record = static_cast<killer_record*>(alloc_or_panic(sizeof(killer_record)));
        std::memset(record, 0, sizeof *record);
        record->id = id;
        record->next = current_killer.next;
        current_killer.next = record;
    }
    record->format = format;
    copy_killer_name(record->name, name);
    current_killer.name[0] = '\0';
    return 1;
}

killer_record* lookup_delayed_killer(int id)
{
    for (killer_record* k = current_killer.next; k; k = k->next)
        if (k->id == id)
            return k;
    return nullptr;
}

void dealloc_killer(killer_record* record)
{
    if (!record)
        return;
    killer_record* before = &current_killer;
    while (before->next && before->next != record)
        before = before->next;
    if (!before->next) {
        impossible("dealloc_killer (#%d) not on list", record->id);
        return;
    }
    before->next = record->next;
    const int id = record->id;
    std::free(record);
    debug_trace("core/end_game/killer_record.cpp", "freed delayed killer #%d", id);
}

void free_delayed_killers()
{
    while (killer_record* k = current_killer.next) {
        current_killer.next = k->next;
        std::free(k);
    }
}
