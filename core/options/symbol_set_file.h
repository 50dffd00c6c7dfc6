// The symbol-set file "symbols" in the system configuration folder: named
// sets of map, object and monster symbols, loaded into the primary or the
// rogue-level slot, or listed for the options menu.
#pragma once

// One set the file offers, in file order.
struct symset_list_entry {
    symset_list_entry* next;
    char* name;
    char* description;      // the set's first description, or null
    int index;              // 0, 1, 2 ... in file order
    int handling;
    unsigned flags;         // symset_primary_only, symset_rogue_only
};
// The sets found by the last listing, or null.
extern symset_list_entry* symset_list;

// With a name in the slot's record: loads that set. True when it was found
// or the default set was asked for; false when the file is missing or does
// not hold the set. Without a name: lists every set into symset_list (true).
bool load_symbol_file(int slot);
// One statement of the file, for the slot being read.
bool handle_symbol_line(char* statement);
// Both slots cleared, names included, and the listing freed.
void clear_symbol_sets();
void free_symset_list();
// The slot's handling becomes the code of the handling name, or 0.
void set_symbol_set_handling(const char* name, int slot);
