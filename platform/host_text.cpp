// Code-page conversion through glibc's iconv. Each direction's converter is
// opened once and kept for the process; its shift state is reset on every
// call so one call's failure never leaks into the next.
#include "platform/host_text.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <mutex>

#include <iconv.h>

namespace {

// wchar_t is 32 bits on Linux and holds one Unicode code point, in the
// machine's byte order.
static_assert(sizeof(wchar_t) == 4, "wide text is taken as UTF-32");
constexpr const char* wide_code =
    std::endian::native == std::endian::little ? "UTF-32LE" : "UTF-32BE";

// The Microsoft variant of EUC-JP carries the NEC and IBM extensions of code
// page 932, so text goes there and back unchanged; plain EUC-JP is the
// fallback on a host whose iconv lacks it.
iconv_t open_eucjp(bool to_eucjp)
{
    for (const char* name : {"EUC-JP-MS", "EUC-JP"}) {
        iconv_t cd = to_eucjp ? ::iconv_open(name, "CP932") : ::iconv_open("CP932", name);
        if (cd != reinterpret_cast<iconv_t>(-1))
            return cd;
    }
    return reinterpret_cast<iconv_t>(-1);
}

enum direction { cp932_utf8, utf8_cp932, cp932_wide, wide_cp932, cp932_eucjp, eucjp_cp932, direction_count };

iconv_t open_direction(direction d)
{
    switch (d) {
    case cp932_utf8:  return ::iconv_open("UTF-8", "CP932");
    case utf8_cp932:  return ::iconv_open("CP932", "UTF-8");
    case cp932_wide:  return ::iconv_open(wide_code, "CP932");
    case wide_cp932:  return ::iconv_open("CP932", wide_code);
    case cp932_eucjp: return open_eucjp(true);
    case eucjp_cp932: return open_eucjp(false);
    default:          return reinterpret_cast<iconv_t>(-1);
    }
}

struct converter_cache {
    std::mutex lock;
    bool tried[direction_count] = {};
    iconv_t cd[direction_count];
};

converter_cache& cache()
{
    static converter_cache c;
    return c;
}

// Converts in to out, appending whole output chunks as they fill. On an
// undecodable, unconvertible or cut-off sequence it stops there: out keeps
// what came before it.
bool convert(direction d, const char* in, std::size_t in_size, std::string& out)
{
    out.clear();
    converter_cache& c = cache();
    std::lock_guard<std::mutex> hold(c.lock);
    if (!c.tried[d]) {
        c.cd[d] = open_direction(d);
        c.tried[d] = true;
    }
    iconv_t cd = c.cd[d];
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    ::iconv(cd, nullptr, nullptr, nullptr, nullptr);

    char chunk[1024];
    char* src = const_cast<char*>(in);
    std::size_t src_left = in_size;
    bool ok = true;
    for (;;) {
        char* dst = chunk;
        std::size_t dst_left = sizeof chunk;
        // With no input left, a last call writes any closing shift sequence.
        std::size_t r = src_left > 0 ? ::iconv(cd, &src, &src_left, &dst, &dst_left)
                                     : ::iconv(cd, nullptr, nullptr, &dst, &dst_left);
        int why = errno;
        out.append(chunk, static_cast<std::size_t>(dst - chunk));
        if (r != static_cast<std::size_t>(-1)) {
            if (src_left == 0 && dst == chunk)
                break;
            continue;
        }
        if (why == E2BIG)
            continue;
        ok = false; // EILSEQ or EINVAL
        break;
    }
    return ok;
}

} // namespace

bool host_cp932_to_utf8(const std::string& in, std::string& out)
{
    return convert(cp932_utf8, in.data(), in.size(), out);
}

bool host_utf8_to_cp932(const std::string& in, std::string& out)
{
    return convert(utf8_cp932, in.data(), in.size(), out);
}

bool host_cp932_to_wide(const std::string& in, std::wstring& out)
{
    std::string bytes;
    bool ok = convert(cp932_wide, in.data(), in.size(), bytes);
    out.assign(bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(wchar_t));
    return ok;
}

bool host_wide_to_cp932(const std::wstring& in, std::string& out)
{
    return convert(wide_cp932, reinterpret_cast<const char*>(in.data()), in.size() * sizeof(wchar_t), out);
}

bool host_cp932_to_eucjp(const std::string& in, std::string& out)
{
    return convert(cp932_eucjp, in.data(), in.size(), out);
}

bool host_eucjp_to_cp932(const std::string& in, std::string& out)
{
    return convert(eucjp_cp932, in.data(), in.size(), out);
}

long host_cp932_char_to_codepoint(const char* bytes, int length)
{
    if (!bytes || length < 1 || length > 2)
        return -1;
    std::string wide;
    if (!convert(cp932_wide, bytes, static_cast<std::size_t>(length), wide) || wide.size() != sizeof(wchar_t))
        return -1;
    wchar_t code;
    std::memcpy(&code, wide.data(), sizeof code);
    return static_cast<long>(code);
}
