// The build's dungeon compiler program: compiles the dungeon source of data/
// into the member "dungeon" the packer puts into the data library. Every
// refusal is printed as file:line: message and fails the build.
//
//   dungeon_compile [--game] <source> <member>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/host_files.h"
#include "tools/dungeon_compiler.h"

namespace {

bool read_whole(const std::string& path, std::string& bytes)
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

// Written beside and renamed over, so a failed build never leaves half a
// member where the packer looks for one.
bool write_whole(const std::string& path, const std::string& bytes)
{
    const std::string temp = path + ".new";
    int fd = host_open(temp, host_open_mode::create);
    if (fd < 0)
        return false;
    bool ok = host_write(fd, bytes.data(), bytes.size()) == static_cast<long>(bytes.size());
    host_close(fd);
    ok = ok && host_rename(temp, path);
    if (!ok)
        host_remove(temp);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    bool game_names = false;
    if (!args.empty() && args[0] == "--game") {
        game_names = true;
        args.erase(args.begin());
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: dungeon_compile [--game] <source> <member>\n");
        return 2;
    }
    std::string source;
    if (!read_whole(args[0], source)) {
        std::fprintf(stderr, "%s: cannot read the file\n", args[0].c_str());
        return 1;
    }
    std::string member;
    std::vector<std::string> errors;
    if (!compile_dungeon_source(args[0], source, game_names, member, errors)) {
        for (const std::string& e : errors)
            std::fprintf(stderr, "%s\n", e.c_str());
        return 1;
    }
    if (!write_whole(args[1], member)) {
        std::fprintf(stderr, "%s: cannot write the member\n", args[1].c_str());
        return 1;
    }
    return 0;
}
