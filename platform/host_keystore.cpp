// The key store as one text file per store under the per-user configuration
// folder. Every change rewrites the whole file beside the old one and renames
// it into place, so a crash leaves either the old store or the new one.
#include "platform/host_keystore.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "platform/host_files.h"
#include "platform/host_process.h"

namespace {

struct entry {
    std::string section;
    std::string key;
    std::string value;
};

// Bytewise on purpose: tab, newline and backslash are escaped wherever they
// stand, including a backslash that is the second byte of a Shift_JIS
// character, and unescaped the same way, so any bytes come back unchanged.
// A raw tab or newline in the file is therefore always a separator.
std::string escape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\\': out += "\\\\"; break;
        default:   out += c; break;
        }
    }
    return out;
}

std::string unescape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            char next = text[i + 1];
            if (next == 't' || next == 'n' || next == '\\') {
                out += next == 't' ? '\t' : next == 'n' ? '\n' : '\\';
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// Only '/' separates folders here, and it is never the second byte of a
// Shift_JIS character: a name holding "表" or "ソ" (a 0x5C byte) is a name.
bool valid_store_name(const std::string& store)
{
    return !store.empty() && store != "." && store != ".." && store.find('/') == std::string::npos;
}

std::string store_folder()
{
    std::string config = host_known_folder(host_folder::config);
    return config.empty() ? std::string() : config + "/ydelvora";
}

// Reads every well-formed line. A missing file is an empty store; any other
// failure is reported, so that a change never rewrites a store it could not read.
bool read_store(const std::string& path, std::vector<entry>& entries)
{
    entries.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    std::string text;
    char buf[4096];
    for (;;) {
        long got = host_read(fd, buf, sizeof buf);
        if (got < 0) {
            host_close(fd);
            return false;
        }
        if (got == 0)
            break;
        text.append(buf, static_cast<std::size_t>(got));
    }
    host_close(fd);

    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        std::size_t tab1 = line.find('\t');
        std::size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 == std::string::npos || line.find('\t', tab2 + 1) != std::string::npos)
            continue;
        entries.push_back({unescape(line.substr(0, tab1)),
                           unescape(line.substr(tab1 + 1, tab2 - tab1 - 1)),
                           unescape(line.substr(tab2 + 1))});
    }
    return true;
}

bool write_store(const std::string& path, const std::vector<entry>& entries)
{
    std::string text;
    for (const entry& e : entries)
        text += escape(e.section) + '\t' + escape(e.key) + '\t' + escape(e.value) + '\n';

    std::string temp = path + ".XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC); // mode 0600
    if (fd < 0)
        return false;
    bool ok = true;
    const char* p = text.data();
    std::size_t left = text.size();
    while (ok && left > 0) {
        long done = host_write(fd, p, left);
        if (done <= 0)
            ok = false;
        else {
            p += done;
            left -= static_cast<std::size_t>(done);
        }
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}

} // namespace

std::string host_keystore_path(const std::string& store)
{
    std::string folder = store_folder();
    if (folder.empty() || !valid_store_name(store))
        return {};
    return folder + "/" + store + ".keys";
}

bool host_keystore_get(const std::string& store, const std::string& section,
                       const std::string& key, std::string& value)
{
    std::string path = host_keystore_path(store);
    std::vector<entry> entries;
    if (path.empty() || !read_store(path, entries))
        return false;
    for (const entry& e : entries) {
        if (e.section == section && e.key == key) {
            value = e.value;
            return true;
        }
    }
    return false;
}

bool host_keystore_set(const std::string& store, const std::string& section,
                       const std::string& key, const std::string& value)
{
    std::string path = host_keystore_path(store);
    if (path.empty() || !host_make_dirs(store_folder(), true))
        return false;
    std::vector<entry> entries;
    if (!read_store(path, entries))
        return false;
    bool found = false;
    for (entry& e : entries) {
        if (e.section == section && e.key == key) {
            e.value = value;
            found = true;
            break;
        }
    }
    if (!found)
        entries.push_back({section, key, value});
    return write_store(path, entries);
}

bool host_keystore_delete(const std::string& store)
{
    std::string path = host_keystore_path(store);
    if (path.empty())
        return false;
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}
