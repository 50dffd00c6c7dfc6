// The build's dungeon compiler program: compiles the dungeon source of data/
// into the member "dungeon" the packer puts into the data library. Every
// refusal is printed as file:line: message and fails the build.
//
//   dungeon_compile [--game] <source> <member>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/dungeon_compiler.h"
#include "tools/whole_file.h"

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
    if (!read_whole_file(args[0], source)) {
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
    if (!write_whole_file(args[1], member)) {
        std::fprintf(stderr, "%s: cannot write the member\n", args[1].c_str());
        return 1;
    }
    return 0;
}
