// Reading a player's text file in either encoding. The whole file is checked
// once for UTF-8 before the first line is given out, since a Shift_JIS file
// may well open with lines of plain ASCII.
#include "core/options/config_text_file.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "core/frame/alloc.h"

#include "platform/host_text.h"

struct config_text_file {
    std::FILE* stream = nullptr;
    bool utf8 = false;
    bool first_chunk = true;
    std::string carry;          // a UTF-8 sequence cut at the end of the last chunk
    std::string ready;          // converted text not yet given out
    std::size_t given = 0;      // bytes of ready already given out
};

void utf8_validator::feed(const unsigned char* bytes, std::size_t n)
{
    for (std::size_t i = 0; i < n && valid; ++i) {
        const unsigned char b = bytes[i];
        if (pending > 0) {
            if (b < low || b > high) {
                valid = false;
                break;
            }
            low = 0x80;
            high = 0xBF;
            --pending;
            continue;
        }
        if (b < 0x80)
            continue;
        // The first continuation byte's range rules out overlong forms,
        // surrogates and code points above U+10FFFF.
        if (b >= 0xC2 && b <= 0xDF) {
            pending = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            pending = 2;
            low = b == 0xE0 ? 0xA0 : 0x80;
            high = b == 0xED ? 0x9F : 0xBF;
        } else if (b >= 0xF0 && b <= 0xF4) {
            pending = 3;
            low = b == 0xF0 ? 0x90 : 0x80;
            high = b == 0xF4 ? 0x8F : 0xBF;
        } else {
            valid = false;
        }
    }
}

namespace {

constexpr int raw_chunk_size = 3072;

bool whole_file_is_utf8(std::FILE* stream)
{
    utf8_validator check;
    unsigned char chunk[4096];
    std::size_t n;
    while (check.valid && (n = std::fread(chunk, 1, sizeof chunk, stream)) > 0)
        check.feed(chunk, n);
    bool valid = check.finish() && !std::ferror(stream);
    std::rewind(stream);
    return valid;
}

// Length of the UTF-8 sequence a lead byte opens (1 for anything else).
std::size_t utf8_sequence_length(unsigned char lead)
{
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// The bytes of text up to the last whole character; the rest goes to carry.
void keep_whole_characters(std::string& text, std::string& carry)
{
    std::size_t start = text.size();
    for (std::size_t back = 0; back < 4 && start > 0; ++back) {
        --start;
        const unsigned char b = static_cast<unsigned char>(text[start]);
        if ((b & 0xC0) != 0x80) {
            if (start + utf8_sequence_length(b) > text.size()) {
                carry.assign(text, start, std::string::npos);
                text.resize(start);
            }
            return;
        }
    }
}

// A character the Shift_JIS code has no form for becomes '?', so that the
// rest of its line still reads.
void utf8_to_sjis(const std::string& text, std::string& out)
{
    if (host_utf8_to_cp932(text, out))
        return;
    out.clear();
    std::string piece;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = utf8_sequence_length(static_cast<unsigned char>(text[i]));
        if (host_utf8_to_cp932(text.substr(i, n), piece))
            out += piece;
        else
            out += '?';
        i += n;
    }
}

// Reads the next raw chunk (a line, or a part of a long one) into ready.
bool refill(config_text_file* file)
{
    file->ready.clear();
    file->given = 0;
    std::string text = file->carry;
    file->carry.clear();
    // Read by bytes rather than by fgets, which cannot tell a NUL byte in the
    // file from the end of what it read.
    int c = EOF;
    std::size_t taken = 0;
    while (taken < raw_chunk_size && (c = std::getc(file->stream)) != EOF) {
        text += c == '\0' ? ' ' : static_cast<char>(c);
        ++taken;
        if (c == '\n')
            break;
    }
    if (taken == 0) {
        if (text.empty())
            return false;
        // A sequence cut by the end of the file cannot occur in a file that
        // passed the check; kept as it is all the same.
        file->ready.swap(text);
        return true;
    }
    if (!file->utf8) {
        file->ready.swap(text);
        return true;
    }
    if (file->first_chunk && text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);
    file->first_chunk = false;
    if (text.empty() || text.back() != '\n')
        keep_whole_characters(text, file->carry);
    utf8_to_sjis(text, file->ready);
    return true;
}

} // namespace

config_text_file* config_text_open(const char* path)
{
    if (!path || !*path)
        return nullptr;
    std::FILE* stream = std::fopen(path, "r");
    if (!stream)
        return nullptr;
    auto* file = new (alloc_or_panic(sizeof(config_text_file))) config_text_file;
    file->stream = stream;
    file->utf8 = whole_file_is_utf8(stream);
    return file;
}

char* config_text_get_line(char* buffer, int size, config_text_file* file)
{
    if (!file || !buffer || size < 2)
        return nullptr;
    int n = 0;
    while (n < size - 1) {
        if (file->given >= file->ready.size() && !refill(file))
            break;
        while (n < size - 1 && file->given < file->ready.size()) {
            char c = file->ready[file->given++];
            buffer[n++] = c;
            if (c == '\n') {
                buffer[n] = '\0';
                return buffer;
            }
        }
    }
    if (n == 0)
        return nullptr;
    buffer[n] = '\0';
    return buffer;
}

bool config_text_is_utf8(const config_text_file* file)
{
    return file && file->utf8;
}

void config_text_close(config_text_file* file)
{
    if (!file)
        return;
    std::fclose(file->stream);
    file->~config_text_file();
    std::free(file);
}
