// The packed data library's format, as the packer writes it: a text
// directory (revision, member count, name-space size, 0, end offset; then
// one line per member with a handling character, the name and the start
// offset) followed by the members' bytes in the same order.
#pragma once
#include <string>
#include <vector>

struct archive_member {
    std::string name;       // no blanks: the directory is read as blank-separated fields
    std::string bytes;
};

// The whole archive file.
std::string build_archive(const std::vector<archive_member>& members);
