// The build's data packer: turns the UTF-8 data files of data/ into Shift_JIS
// and packs them into the data library beside the program. Every refusal is
// reported as file[:line]: message, and the build stops on any.
//
//   data_packer <archive> [<data file> ...] [--as-is <built member> ...]
//   data_packer --plain <output> <data file>   (one file converted, not packed)
//
// Members after --as-is were made by the build's compilers and are packed
// byte for byte. The members the game reads through its random-line reader
// are stored scrambled, every line but the first, by the game's own
// scrambler, so that browsing the library does not give them away.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/frame/utilities.h"
#include "platform/host_text.h"
#include "tools/archive_writer.h"
#include "tools/whole_file.h"

namespace {

std::string base_name(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The game asks for its data files by plain ASCII names, and the directory
// cannot hold a name with a blank in it.
const char* name_problem(const std::string& name)
{
    if (name.empty())
        return "empty member name";
    for (unsigned char c : name) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f')
            return "the member name holds a blank";
        if (c < 0x21 || c > 0x7E)
            return "the member name is not printable ASCII";
    }
    return nullptr;
}

bool same_name_ignoring_case(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y)
            return false;
    }
    return true;
}

// Line by line, so that a refusal names its line.
bool to_shift_jis(const std::string& path, const std::string& utf8, std::string& out)
{
    std::size_t start = 0;
    int line = 1;
    while (start < utf8.size()) {
        std::size_t end = utf8.find('\n', start);
        end = end == std::string::npos ? utf8.size() : end + 1;
        std::string converted;
        if (!host_utf8_to_cp932(utf8.substr(start, end - start), converted)) {
            std::fprintf(stderr, "%s:%d: not UTF-8 text that Shift_JIS can hold\n", path.c_str(), line);
            return false;
        }
        out += converted;
        start = end;
        ++line;
    }
    return true;
}

// The members stored scrambled.
constexpr const char* scrambled_members[] = {"bogusmon"};

bool is_scrambled_member(const std::string& name)
{
    for (const char* scrambled : scrambled_members)
        if (name == scrambled)
            return true;
    return false;
}

// Every line after the first, each on its own: the reader unscrambles one
// line from its start. The scrambler never changes a newline, a carriage
// return or a byte without the 0x60 bits, so the line ends stay where they
// were.
std::string scramble_lines(const std::string& bytes)
{
    std::string out;
    std::size_t start = bytes.find('\n');
    if (start == std::string::npos)
        return bytes;
    ++start;
    out = bytes.substr(0, start);
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        // The scrambler stops at a NUL, as the reader's line does.
        std::vector<char> mixed(line.size() + 1);
        scramble_text(line.c_str(), mixed.data());
        line.replace(0, std::strlen(mixed.data()), mixed.data());
        out += line;
        if (end < bytes.size())
            out += '\n';
        start = end + 1;
    }
    return out;
}

} // namespace

// A data file the game reads as a plain file beside the program: converted
// as a member would be, written whole.
int convert_plain(const std::string& output, const std::string& path)
{
    std::string utf8, bytes;
    if (!read_whole_file(path, utf8)) {
        std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
        return 1;
    }
    if (!to_shift_jis(path, utf8, bytes))
        return 1;
    if (!write_whole_file(output, bytes)) {
        std::fprintf(stderr, "%s: cannot be written\n", output.c_str());
        return 1;
    }
    return 0;
}

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--plain")
        return convert_plain(argv[2], argv[3]);
    if (argc < 2) {
        std::fprintf(stderr, "usage: data_packer <archive> [<data file> ...] [--as-is <built member> ...]\n");
        return 2;
    }
    bool failed = false;
    bool as_is = false;
    std::vector<archive_member> members;
    for (int i = 2; i < argc; ++i) {
        const std::string path = argv[i];
        if (path == "--as-is") {
            as_is = true;
            continue;
        }
        archive_member member{base_name(path), {}};
        if (const char* problem = name_problem(member.name)) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), problem);
            failed = true;
            continue;
        }
        bool duplicate = false;
        for (const archive_member& other : members)
            duplicate = duplicate || same_name_ignoring_case(other.name, member.name);
        if (duplicate) {
            std::fprintf(stderr, "%s: a member of that name (letter case aside) is packed already\n",
                         path.c_str());
            failed = true;
            continue;
        }
        std::string utf8;
        if (!read_whole_file(path, utf8)) {
            std::fprintf(stderr, "%s: cannot read the file\n", path.c_str());
            failed = true;
            continue;
        }
        if (as_is)
            member.bytes = utf8;
        else if (!to_shift_jis(path, utf8, member.bytes)) {
            failed = true;
            continue;
        } else if (is_scrambled_member(member.name)) {
            member.bytes = scramble_lines(member.bytes);
        }
        members.push_back(std::move(member));
    }
    if (failed)
        return 1;
    if (!write_whole_file(argv[1], build_archive(members))) {
        std::fprintf(stderr, "%s: cannot write the archive\n", argv[1]);
        return 1;
    }
    return 0;
}
