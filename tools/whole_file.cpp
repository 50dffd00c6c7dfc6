// Whole-file reading and writing for the build's tools, on the host layer.
#include "tools/whole_file.h"

#include "platform/host_files.h"

bool read_whole_file(const std::string& path, std::string& bytes)
{
    int fd = host_open(path, host_open_mode::read);
    if (fd < 0)
        return false;
    char block[65536];
    long got;
    while ((got = host_read(fd, block, sizeof block)) > 0)
        bytes.append(block, static_cast<std::size_t>(got));
    host_close(fd);
    return got == 0;
}

bool write_whole_file(const std::string& path, const std::string& bytes)
{
    const std::string temp = path + ".new";
    int fd = host_open(temp, host_open_mode::create);
    if (fd < 0)
        return false;
    // The host may take fewer bytes than it is given without failing.
    std::size_t done = 0;
    while (done < bytes.size()) {
        long put = host_write(fd, bytes.data() + done, bytes.size() - done);
        if (put <= 0)
            break;
        done += static_cast<std::size_t>(put);
    }
    bool ok = done == bytes.size();
    host_close(fd);
    ok = ok && host_rename(temp, path);
    if (!ok)
        host_remove(temp);
    return ok;
}
