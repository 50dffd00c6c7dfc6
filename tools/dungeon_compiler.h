// The dungeon compiler: turns the readable dungeon source (UTF-8, one
// statement a line) into the member "dungeon" the game reads at the start of
// every game, and refuses every source the game could not lay out safely.
#pragma once
#include <string>
#include <vector>

// Compiles source (the text of the file named file_name) into member.
// Every refusal is one "file:line: message" line in errors; false when there
// is any, and member is then empty. With game_names the source must also
// hold every dungeon and special level the game looks up by name.
bool compile_dungeon_source(const std::string& file_name, const std::string& source, bool game_names,
                            std::string& member, std::vector<std::string>& errors);
