// The character codes of Japanese text: which code the program's text is in,
// which code it is written and read in, how two-byte characters are found,
// and the conversions between Shift_JIS and EUC-JP.
#include "jp/kanji.h"

#include <cstring>
#include <string>

#include "platform/host_text.h"

namespace {

int output_code = kcode_sjis;
int input_code = kcode_sjis;

// The geta mark, what a character without a two-byte form becomes.
constexpr unsigned char euc_geta[2] = {0xA2, 0xAE};
constexpr unsigned char sjis_geta[2] = {0x81, 0xAC};

// Walks whole characters from the start until n bytes have been passed or
// the text ends; returns the offset reached. A lead byte right before the
// terminator still counts two bytes, so that a text cut after a lead byte
// reads as ending inside a character, but the walk never reads past the end.
int walk_characters(const char* text, int n)
{
    int i = 0;
    while (i < n && text[i]) {
        if (sjis_lead_byte(static_cast<unsigned char>(text[i]))) {
            if (!text[i + 1])
                return i + 2;
            i += 2;
        } else {
            ++i;
        }
    }
    return i;
}

bool two_byte_euc(const std::string& s)
{
    return s.size() == 2 && static_cast<unsigned char>(s[0]) >= 0xA1 &&
           static_cast<unsigned char>(s[1]) >= 0xA1;
}

} // namespace

int internal_kcode()
{
    static const int code = kcode_of_literal("漢");
    return code;
}

int output_kcode() { return output_code; }
int input_kcode() { return input_code; }

bool set_output_kcode(char letter)
{
    switch (letter) {
    case 'E': case 'e': output_code = kcode_euc; break;
    case 'S': case 's': output_code = kcode_sjis; break;
    case 'U': case 'u': return false;
    default:            output_code = internal_kcode(); break;
    }
    input_code = output_code;
    return true;
}

std::size_t sjis_cut_length(const char* text, std::size_t limit)
{
    std::size_t kept = 0;
    while (kept < limit && text[kept]) {
        const std::size_t length = sjis_char_length(text + kept);
        if (kept + length > limit)
            break;
        kept += length;
    }
    return kept;
}

void drop_cut_lead_byte(char* text)
{
    const std::size_t length = std::strlen(text);
    if (length > 0 && splits_sjis_pair(text, static_cast<int>(length)))
        text[length - 1] = '\0';
}

bool starts_sjis_pair(const char* text, int n)
{
    if (!text || n < 0)
        return false;
    return walk_characters(text, n) == n && sjis_lead_byte(static_cast<unsigned char>(text[n])) &&
           text[n + 1];
}

bool splits_sjis_pair(const char* text, int n)
{
    if (!text || n < 0)
        return false;
    return walk_characters(text, n) > n;
}

const char* sjis_find(const char* text, const char* part)
{
    const std::size_t n = std::strlen(part);
    for (const char* p = text; *p; p += sjis_char_length(p))
        if (std::strncmp(p, part, n) == 0)
            return p;
    return nullptr;
}

bool is_ascii_space(unsigned char byte)
{
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

bool sjis_pair_to_euc(unsigned char lead, unsigned char trail, unsigned char euc[2])
{
    const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    std::string out;
    if (!sjis_lead_byte(lead) || !host_cp932_to_eucjp(std::string(in, 2), out) || !two_byte_euc(out))
        return false;
    euc[0] = static_cast<unsigned char>(out[0]);
    euc[1] = static_cast<unsigned char>(out[1]);
    return true;
}

bool euc_pair_to_sjis(unsigned char lead, unsigned char trail, unsigned char sjis[2])
{
    const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    std::string out;
    if (lead < 0xA1 || trail < 0xA1 || !host_eucjp_to_cp932(std::string(in, 2), out) || out.size() != 2 ||
        !sjis_lead_byte(static_cast<unsigned char>(out[0])))
        return false;
    sjis[0] = static_cast<unsigned char>(out[0]);
    sjis[1] = static_cast<unsigned char>(out[1]);
    return true;
}

const char* sjis_to_euc(unsigned char lead, unsigned char trail)
{
    static char buffer[3];
    unsigned char euc[2];
    if (!sjis_pair_to_euc(lead, trail, euc))
        std::memcpy(euc, euc_geta, 2);
    buffer[0] = static_cast<char>(euc[0]);
    buffer[1] = static_cast<char>(euc[1]);
    return buffer;
}

const char* euc_to_sjis(unsigned char lead, unsigned char trail)
{
    static char buffer[3];
    unsigned char sjis[2];
    if (!euc_pair_to_sjis(lead, trail, sjis))
        std::memcpy(sjis, sjis_geta, 2);
    buffer[0] = static_cast<char>(sjis[0]);
    buffer[1] = static_cast<char>(sjis[1]);
    return buffer;
}

const char* to_internal_kcode(const char* text)
{
    static char buffer[1024];
    if (!text)
        return nullptr;
    std::string converted;
    if (input_code == kcode_euc && internal_kcode() == kcode_sjis)
        host_eucjp_to_cp932(text, converted); // on a bad sequence, keep what came before it
    else
        converted = text;
    const std::size_t n = sjis_cut_length(converted.c_str(), sizeof buffer - 1);
    std::memcpy(buffer, converted.data(), n);
    buffer[n] = '\0';
    return buffer;
}
