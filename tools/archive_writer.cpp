// Writes the archive directory. Every offset is counted from the start of
// the file, so the directory's own length fixes where the first member
// starts: it is laid out until its length no longer changes.
#include "tools/archive_writer.h"

#include <cstdio>

namespace {

// Any non-blank character will do; the reader keeps it and acts on none.
constexpr char handling_character = 'n';

std::string directory_text(const std::vector<archive_member>& members, std::size_t directory_length)
{
    std::size_t name_space = 0;
    std::size_t data_length = 0;
    for (const archive_member& m : members) {
        name_space += m.name.size() + 1;
        data_length += m.bytes.size();
    }
    char line[64];
    std::snprintf(line, sizeof line, "1 %zu %zu 0 %zu\n", members.size(), name_space,
                  directory_length + data_length);
    std::string text = line;
    std::size_t offset = directory_length;
    for (const archive_member& m : members) {
        text += handling_character;
        text += m.name;
        std::snprintf(line, sizeof line, " %zu\n", offset);
        text += line;
        offset += m.bytes.size();
    }
    return text;
}

} // namespace

std::string build_archive(const std::vector<archive_member>& members)
{
    std::size_t length = 0;
    std::string directory = directory_text(members, length);
    // Each pass can only lengthen the offsets, so this settles within a few
    // passes (one more digit at most per pass).
    while (directory.size() != length) {
        length = directory.size();
        directory = directory_text(members, length);
    }
    std::string archive = directory;
    for (const archive_member& m : members)
        archive += m.bytes;
    return archive;
}
