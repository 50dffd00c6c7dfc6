// The version record and the version texts.
#include "core/frame/version.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/end_game/end_game.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/stored_fields.h"
#include "core/frame/utilities.h"
#include "core/options/data_library.h"
#include "sys/windows/system_layer.h"

namespace {

// Both ends of the range are accepted: check_version takes 3.6.0 at edit level 2 up to
// this_version, which is 3.6.6 at edit level 0. Major, minor, patch and edit level sit in that
// order from the top byte, so a plain comparison orders versions.
constexpr std::uint32_t oldest_readable_version = 0x03060002;
constexpr std::uint32_t this_version = 0x03060600;
// Must share no bit with ignored_features: same_layout masks those bits out of the record but not
// out of this constant, so a shared bit would make this build refuse its own files.
constexpr std::uint32_t this_features = 0x00060000;
// Feature bits that do not change what a stored file holds.
constexpr std::uint32_t ignored_features = 0x18080000;
// The fingerprints are compared for exact equality, so a file that differs in one of them is
// refused even when its version number is in range.
constexpr std::uint32_t this_fingerprint_1 = 0x211C517D;
constexpr std::uint32_t this_fingerprint_2 = 0xF88195C4;
constexpr std::uint32_t this_fingerprint_3 = 0x00025000;

// The closing period matters: build_version_text looks for it and puts the platform text in front
// of it.
constexpr char version_sentence[] = "Windows Delvora Version 3.6.6 - last build Sun Oct 23 03:22:40 2022.";
constexpr char edition_sentence[] = "Windows Ydelvora Version 3.6.6-0.5.";
constexpr char short_version[] = "3.6.6";

constexpr const char* banner_lines[4] = {
    "          Ydelvora, a dungeon-exploration game: Japanese edition.",
    "          Copyright (c) the makers of Ydelvora.",
    "         Version 3.6.6 Windows, built Oct 23 03:22:40 2022.",
    "          Ydelvora may be freely redistributed.  See license for details.",
};

// The order of the words is the stored format. version_record_from_bytes reads them back in the
// same order, so the two must change together.
void write_record(field_writer& out, const version_record& record)
{
    out.u32(record.version_number);
    out.u32(record.feature_bits);
    out.u32(record.fingerprint_1);
    out.u32(record.fingerprint_2);
    out.u32(record.fingerprint_3);
}

// Feature bits 0x00060000 and 0x18060000 both match, since the mask takes 0x18000000 away; a
// further bit outside the mask is a mismatch.
bool same_layout(const version_record& record)
{
    return (record.feature_bits & ~ignored_features) == this_features
        && record.fingerprint_1 == this_fingerprint_1
        && record.fingerprint_2 == this_fingerprint_2
        && record.fingerprint_3 == this_fingerprint_3;
}

// Adapts dlb_get_line to line_reader, so that put_options_lines does not depend on where its lines
// come from. source must be the handle that dlb_open_data returned.
char* next_data_line(char* buf, int size, void* source)
{
    return dlb_get_line(buf, size, static_cast<data_handle*>(source));
}

// The value of the n digits at p when it fits its byte of the version
// number: a larger part would spill into its neighbour.
bool version_part(const char* p, std::size_t n, std::uint32_t& value)
{
    // all_digits refuses an empty part too, which is how "3..6" fails.
    if (!all_digits(p, n))
        return false;
    value = 0;
    for (std::size_t i = 0; i < n; ++i) {
        value = value * 10 + static_cast<std::uint32_t>(p[i] - '0');
        // Testing after each digit keeps value at 2559 or less before the test, so a long run of
        // digits cannot overflow it.
        if (value > 255)
            return false;
    }
    return true;
}

} // namespace

version_record current_version_record()
{
    return {this_version, this_features, this_fingerprint_1, this_fingerprint_2, this_fingerprint_3};
}

std::uint32_t current_version_number()
{
    return this_version;
}

void version_record_to_bytes(const version_record& record, unsigned char bytes[version_record_size])
{
    field_writer out;
    write_record(out, record);
    // The copy relies on write_record producing version_record_size bytes; a word added there
    // needs the constant raised as well.
    std::memcpy(bytes, out.data().data(), version_record_size);
}

version_record version_record_from_bytes(const unsigned char bytes[version_record_size])
{
    field_reader in(bytes, version_record_size);
    version_record record{};
    record.version_number = in.u32();
    record.feature_bits = in.u32();
    record.fingerprint_1 = in.u32();
    record.fingerprint_2 = in.u32();
    record.fingerprint_3 = in.u32();
    return record;
}

void store_version(int fd)
{
    field_writer out;
    write_record(out, current_version_record());
    // The record goes out unbuffered and at once, ahead of whatever the
    // writer buffers after it.
    if (!out.write_to(fd))
        panic("cannot write %u bytes to file #%d", static_cast<unsigned>(version_record_size), fd);
}

// name is used only when complain is set, so it may be null otherwise. The version is tested
// first, and a file that fails both tests gets one message. A record of 3.6.7, 0x03060700, is
// refused as newer than this build.
bool check_version(const version_record& record, const char* name, bool complain)
{
    if (record.version_number < oldest_readable_version || record.version_number > this_version) {
        if (complain)
            msg_plain("Version mismatch for file \"%s\".", name);
        return false;
    }
    if (!same_layout(record)) {
        if (complain)
            msg_plain("Configuration incompatibility for file \"%s\".", name);
        return false;
    }
    return true;
}

// The record must be the next thing at the descriptor, and reading consumes it. A null name keeps
// the refusals silent and skips the waits.
bool file_is_up_to_date(int fd, const char* name)
{
    std::vector<unsigned char> read;
    read_exact(fd, version_record_size, read);
    if (read.empty()) {
        if (name) {
            msg_plain("File \"%s\" is empty?", name);
            live_port.wait_synch();
        }
        return false;
    }
    // The bytes that did not arrive read as zero.
    unsigned char bytes[version_record_size] = {};
    std::memcpy(bytes, read.data(), read.size());
    version_record record = version_record_from_bytes(bytes);
    bool accepted = check_version(record, name, name != nullptr);
    // fingerprint_3 is stored as the bytes 00 50 02 00, so a record cut after 19 bytes still
    // compares equal once its last byte is filled with zero. Only the length shows the cut.
    if (accepted && read.size() < version_record_size) {
        // A cut record can look acceptable in the bytes that did arrive; the
        // rest of such a file cannot be trusted either.
        if (name)
            msg_plain("Configuration incompatibility for file \"%s\".", name);
        accepted = false;
    }
    // One wait covers a refusal by check_version and one for a cut record, so the message stays up
    // until the player has seen it.
    if (!accepted && name)
        live_port.wait_synch();
    return accepted;
}

// "3.6.6" and "3.6.6beta" both give 0x03060600, while "3.6" and "3.256.0" give 0. "0.0.0" also
// gives 0 and cannot be told from a malformed text.
std::uint32_t version_from_text(const char* text)
{
    if (!text)
        return 0;
    // A period is never the second byte of a two-byte character.
    const char* first = std::strchr(text, '.');
    const char* second = first ? std::strchr(first + 1, '.') : nullptr;
    if (!second)
        return 0;
    // The third part ends with its digits; whatever follows ("beta") is ignored.
    const char* third = second + 1;
    std::size_t third_length = 0;
    // The terminating NUL is no digit and ends the scan. With no digits the length stays 0 and
    // version_part refuses the text.
    while (is_digit_char(third[third_length]))
        ++third_length;
    std::uint32_t major = 0, minor = 0, patch = 0;
    if (!version_part(text, static_cast<std::size_t>(first - text), major)
        || !version_part(first + 1, static_cast<std::size_t>(second - first - 1), minor)
        || !version_part(third, third_length, patch))
        return 0;
    // The edit level stays 0 because the text has none: "3.6.0" gives 0x03060000, which is below
    // oldest_readable_version.
    return major << 24 | minor << 16 | patch << 8;
}

char* build_version_text(char* buf)
{
    std::strcpy(buf, version_sentence);
    std::size_t length = std::strlen(buf);
    bool had_period = length > 0 && buf[length - 1] == '.';
    if (had_period)
        buf[length - 1] = '\0';
    char processor[32];
    std::strcat(buf, " (");
    std::strcat(buf, platform_text(processor));
    std::strcat(buf, ")");
    if (had_period)
        std::strcat(buf, ".");
    return buf;
}

char* edition_version_text(char* buf)
{
    return std::strcpy(buf, edition_sentence);
}

char* short_version_text(char* buf)
{
    return std::strcpy(buf, short_version);
}

const char* banner_line(int line)
{
    // Lines count from 1 and the array from 0; the test keeps 0 and 5 from indexing outside it.
    if (line < 1 || line > 4)
        return "";
    return banner_lines[line - 1];
}

void print_early_version(bool paste)
{
    char text[160];
    build_version_text(text);
    // version_sentence has no " (" of its own, so the first match is the start of the platform
    // text.
    char* rest = std::strstr(text, " (");
    if (rest)
        *rest++ = '\0';
    // The blank before the parenthesis is dropped; the parenthesis begins the second line.
    raw_print_fmt("%s\n", text);
    if (rest)
        raw_print_fmt("%s\n", rest);
    if (paste) {
        char both[168];
        std::snprintf(both, sizeof both, "%s\n%s%s", text, rest ? rest : "", rest ? "\n" : "");
        copy_to_clipboard(both);
    }
}

void put_options_lines(int window, line_reader next_line, void* source)
{
    // expand_tabs may fill 256 bytes, so the buffer cannot be made smaller.
    char line[256];
    bool begun = false;
    while (next_line(line, sizeof line, source)) {
        // The newline has to go before the test for an empty line, which would otherwise never
        // succeed on a line that ends with one.
        chop_newline(line);
        expand_tabs(line);
        if (!line[0])
            continue;
        bool heading = line[0] != ' ';
        // Indented lines ahead of the first heading are left out.
        if (!begun && !heading)
            continue;
        begun = true;
        if (heading)
            live_port.putstr(window, 0, "");
        // The replacement is two bytes shorter than the placeholder, so the line cannot outgrow
        // its buffer.
        if (std::strchr(line, ':'))
            replace_first(line, ":PATMATCH:", "cppregex");
        live_port.putstr(window, 0, line);
    }
}

int version_command()
{
    char text[160];
    build_version_text(text);
    int window = live_port.create_dvwindow(WIN_TEXT);
    char* open = std::strrchr(text, '(');
    // The sentence has 68 characters, and the blank and parentheses add three, so a platform text
    // of nine characters makes 80 and the text is split. The test open > text must come before
    // open[-1] is read.
    if (std::strlen(text) > 79 && open && open > text && open[-1] == ' ') {
        std::string first(text, static_cast<std::size_t>(open - 1 - text));
        live_port.putstr(window, 0, first.c_str());
        // Starting at the blank before the parenthesis indents the second line by one column.
        live_port.putstr(window, 0, open - 1);
    } else {
        live_port.putstr(window, 0, text);
    }
    live_port.putstr(window, 0, edition_version_text(text));
    if (data_handle* options = dlb_open_data("options", "r")) {
        put_options_lines(window, next_data_line, options);
        dlb_close_data(options);
    } else {
        live_port.putstr(window, 0, "");
        char missing[64];
        std::snprintf(missing, sizeof missing, "[Configuration '%s' not available?]", "options");
        live_port.putstr(window, 0, missing);
    }
    live_port.display_dvwindow(window, true);
    live_port.destroy_dvwindow(window);
    return 0;
}

int versionshort_command()
{
    char text[160];
    msg_plain("%s", build_version_text(text));
    msg_plain("%s", edition_version_text(text));
    return 0;
}
