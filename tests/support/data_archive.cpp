// The data folder of one test.
#include "tests/support/data_archive.h"

#include <cstdlib>
#include <fstream>

#include "core/frame/alloc.h"
#include "core/options/data_library.h"
#include "core/options/file_names.h"

// Makes a scratch folder the data directory while one object lives. The archive is written and the
// prefix switched before the data library opens, since opening relies on both.
void write_archive_file(const std::string& path, const std::vector<archive_member>& members)
{
    std::ofstream(path, std::ios::binary) << build_archive(members);
}

data_folder::data_folder(const std::vector<archive_member>& members)
{
    write_archive_file(dir_.file("dvdat366"), members);
    saved_prefix_ = prefix_dirs[DATAPREFIX];
    prefix_dirs[DATAPREFIX] = dup_string(dir_.prefix().c_str());
    // Closes whatever an earlier user left open, so that dlb_init starts afresh on the new prefix.
    dlb_shutdown();
    ready_ = dlb_init();
}

data_folder::~data_folder()
{
    // The library is closed while its prefix is still valid; only then is the duplicated string
    // freed and the saved pointer put back.
    dlb_shutdown();
    std::free(prefix_dirs[DATAPREFIX]);
    prefix_dirs[DATAPREFIX] = saved_prefix_;
}

void data_folder::write_plain(const std::string& name, const std::string& bytes) const
{
    std::ofstream(dir_.file(name), std::ios::binary) << bytes;
}
