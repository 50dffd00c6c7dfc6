// The fruit names: every name the game's fruit has had stays on one list, so
// that a fruit made under an older name keeps showing it. The fruit option
// adds to the list; these are its look-ups and its ordering by id.
#include <cstring>

#include "core/frame/message.h"
#include "core/objects/object_names.h"

fruit_entry* fruit_chain = nullptr;
char user_fruit_name[32];
bool made_fruit = false;

namespace {

// The id of the longest entry whose name is the text up to the first blank
// at or after the name's length.
fruit_entry* longest_before_blank(const char* text)
{
    fruit_entry* best = nullptr;
    std::size_t best_length = 0;
    const std::size_t text_length = std::strlen(text);
    for (fruit_entry* f = fruit_chain; f; f = f->next) {
        const std::size_t n = std::strlen(f->name);
        if (n > text_length || n <= best_length)
            continue;
        // A blank is never the second byte of a two-byte character, so the
        // first one found from here is a real blank.
        const char* blank = std::strchr(text + n, ' ');
        char cut[name_buffer_size];
        const std::size_t cut_length = blank ? static_cast<std::size_t>(blank - text) : sizeof cut;
        if (cut_length >= sizeof cut)
            continue;
        std::memcpy(cut, text, cut_length);
        cut[cut_length] = '\0';
        const char* single = singular_form(cut);
        const bool same = std::strcmp(single, f->name) == 0;
        release_name_buffer(single);
        if (same) {
            best = f;
            best_length = n;
        }
    }
    return best;
}

} // namespace

fruit_entry* fruit_by_index(int fid)
{
    for (fruit_entry* f = fruit_chain; f; f = f->next)
        if (f->fid == fid)
            return f;
    return nullptr;
}

fruit_entry* fruit_by_name(const char* name, bool exact, int* highest)
{
    if (highest)
        *highest = 0;
    for (fruit_entry* f = fruit_chain; f; f = f->next) {
        if (highest && f->fid > *highest)
            *highest = f->fid;
        if (std::strcmp(f->name, name) == 0)
            return f;
    }
    if (!exact) {
        fruit_entry* best = nullptr;
        std::size_t best_length = 0;
        for (fruit_entry* f = fruit_chain; f; f = f->next) {
            const std::size_t n = std::strlen(f->name);
            if (n > best_length && std::strncmp(f->name, name, n) == 0
                && (name[n] == '\0' || name[n] == ' ')) {
                best = f;
                best_length = n;
            }
        }
        if (best)
            return best;
    }
    const char* single = singular_form(name);
    fruit_entry* found = nullptr;
    for (fruit_entry* f = fruit_chain; f && !found; f = f->next)
        if (std::strcmp(single, f->name) == 0)
            found = f;
    release_name_buffer(single);
    if (found || exact)
        return found;
    return longest_before_blank(name);
}

const char* pref_fruit_text(bool juice)
{
    char* buffer = next_name_buffer();
    name_writer(buffer, name_buffer_size).add(user_fruit_name).add(juice ? "ジュース" : "");
    return buffer;
}

void reorder_fruit(bool ascending)
{
    constexpr int slots = 128;
    fruit_entry* by_id[slots] = {};
    for (fruit_entry* f = fruit_chain; f; f = f->next) {
        if (f->fid < 1 || f->fid >= slots) {
            impossible("reorder_fruit: fruit index (%d) out of range", f->fid);
            return;
        }
        if (by_id[f->fid]) {
            impossible("reorder_fruit: duplicate fruit index (%d)", f->fid);
            return;
        }
        by_id[f->fid] = f;
    }
    fruit_chain = nullptr;
    for (int i = 1; i < slots; ++i) {
        fruit_entry* f = by_id[ascending ? slots - i : i];
        if (f) {
            f->next = fruit_chain;
            fruit_chain = f;
        }
    }
}
