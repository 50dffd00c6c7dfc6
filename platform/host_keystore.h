// A small key store standing in for the registry: one file per store in the
// per-user configuration folder, holding lines "section\tkey\tvalue".
#pragma once
#include <string>

// store names one file ("YdelvoraW"): "<config folder>/ydelvora/<store>.keys",
// owner-only. A store name holding the path separator '/', or "." or "..",
// is refused; any other bytes, Shift_JIS ones among them, name a file.
// Section, key and value may hold any bytes; tab, newline and backslash are
// stored as a backslash followed by 't', 'n' or a backslash. get is false when the entry
// is missing; set creates the folders and rewrites the file whole (a new file
// renamed over the old one).
bool host_keystore_get(const std::string& store, const std::string& section,
                       const std::string& key, std::string& value);
bool host_keystore_set(const std::string& store, const std::string& section,
                       const std::string& key, const std::string& value);
// Removes a whole store; true when it is gone afterwards.
bool host_keystore_delete(const std::string& store);
// Where a store lives (tests point XDG_CONFIG_HOME elsewhere); empty for a
// refused store name or when there is no config folder.
std::string host_keystore_path(const std::string& store);
