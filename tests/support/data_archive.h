// A data folder for one test: a scratch folder made the data directory,
// holding an archive written by the packer's own writer, with the data
// library opened on it for the test's length and shut down afterwards.
#pragma once
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"
#include "tools/archive_writer.h"

class data_folder {
public:
    explicit data_folder(const std::vector<archive_member>& members = {});
    ~data_folder();
    data_folder(const data_folder&) = delete;
    data_folder& operator=(const data_folder&) = delete;

    // dlb_init's answer.
    bool ready() const { return ready_; }
    // A plain file of the data folder.
    void write_plain(const std::string& name, const std::string& bytes) const;
    std::string prefix() const { return dir_.prefix(); }
    std::string file(const std::string& name) const { return dir_.file(name); }

private:
    scratch_dir dir_;
    char* saved_prefix_ = nullptr;
    bool ready_ = false;
};

// Writes an archive of members at path.
void write_archive_file(const std::string& path, const std::vector<archive_member>& members);
