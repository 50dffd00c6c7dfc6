// The version record at the head of every stored file, and the program's
// version texts: the short number, the long and edition sentences, the
// start-up banner and the version commands.
#pragma once
#include <cstdint>

// Stored as five unsigned 32-bit little-endian words, 20 bytes, no padding.
struct version_record {
    std::uint32_t version_number;  // major << 24 | minor << 16 | patch << 8 | edit level
    std::uint32_t feature_bits;
    std::uint32_t fingerprint_1;   // summaries of stored record sizes and table counts
    std::uint32_t fingerprint_2;
    std::uint32_t fingerprint_3;
};
constexpr int version_record_size = 20;

// This build's record.
version_record current_version_record();
std::uint32_t current_version_number();
void version_record_to_bytes(const version_record& record, unsigned char bytes[version_record_size]);
version_record version_record_from_bytes(const unsigned char bytes[version_record_size]);

// Writes this build's record to the descriptor.
void store_version(int fd);
// True when a file with this record may be read; with complain, a refusal
// names the file in a message.
bool check_version(const version_record& record, const char* name, bool complain);
// Reads the record from the descriptor and checks it; a non-null name is
// both shown in a refusal and the wish to see one.
bool file_is_up_to_date(int fd, const char* name);

// Major << 24 | minor << 16 | patch << 8 of an x.y.z text; 0 when the text
// is not of that form.
std::uint32_t version_from_text(const char* text);

// Each fills buf (128 bytes are enough) and returns it.
char* build_version_text(char* buf);
char* edition_version_text(char* buf);
char* short_version_text(char* buf);
// Banner line 1..4; any other number gives an empty text.
const char* banner_line(int line);

// The command-line version output, also put on the clipboard when pasting.
void print_early_version(bool paste);
// The "version" and "versionshort" commands: no time passes.
int version_command();
int versionshort_command();

// Reads one line into buf as fgets does; null at the end.
using line_reader = char* (*)(char* buf, int size, void* source);
// Writes the lines of the "options" data file as the version window shows them.
void put_options_lines(int window, line_reader next_line, void* source);
