// A fresh folder for one test's files, removed with its contents afterwards,
// and the small file helpers the suites that write files share.
#pragma once
#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

class scratch_dir {
public:
    scratch_dir()
    {
        static std::atomic<unsigned> serial{0};
        std::random_device random;
        std::ostringstream name;
        name << "ydtest." << random() << '.' << serial++;
        path_ = std::filesystem::temp_directory_path() / name.str();
        std::filesystem::create_directories(path_);
    }
    ~scratch_dir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    scratch_dir(const scratch_dir&) = delete;
    scratch_dir& operator=(const scratch_dir&) = delete;

    // The folder with a trailing '/', as the prefix table keeps folders.
    std::string prefix() const { return path_.string() + "/"; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline std::string read_file_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
