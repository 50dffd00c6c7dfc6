// Regular-expression patterns over wide characters. Shift_JIS text is
// converted with the fixed code page 932, never the locale, so that Japanese
// patterns match Japanese text character by character.
#include "core/frame/pattern.h"

#include <new>
#include <optional>
#include <regex>
#include <string>

#include "jp/kanji.h"
#include "platform/host_text.h"

struct regex_object {
    std::optional<std::wregex> expression;
    std::optional<std::string> error;
};

namespace {

std::regex_constants::syntax_option_type compile_options()
{
    auto options = std::regex::extended | std::regex::nosubs | std::regex::optimize;
#if defined(__GLIBCXX__)
    // The search without back-tracking: its time grows with the pattern times
    // the text, not exponentially, and its recursion depth with the pattern
    // alone, not with the text.
    options |= std::regex_constants::__polynomial;
#endif
    return options;
}

// A text is searched only this far; every character takes at most two bytes,
// so cutting the bytes here keeps at least the characters searched.
constexpr std::size_t max_text_bytes = 2 * regex_max_text_chars;

// The byte length of text cut to at most limit bytes on a character boundary;
// cut tells whether anything was left out.
std::size_t bounded_length(const char* text, std::size_t limit, bool& cut)
{
    const std::size_t n = sjis_cut_length(text, limit);
    cut = text[n] != '\0';
    return n;
}

// Text with bytes that are no character: each such character becomes the
// replacement character, the rest converts as usual.
std::wstring to_wide_by_character(const std::string& bytes)
{
    std::wstring out;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = sjis_char_length(bytes.c_str() + i);
        std::wstring one;
        if (host_cp932_to_wide(bytes.substr(i, n), one) && !one.empty())
            out += one;
        else
            out += L'\uFFFD';
        i += n;
    }
    return out;
}

void fail(regex_object* object, const char* why)
{
    object->expression.reset();
    object->error = why;
}

} // namespace

regex_object* regex_allocate()
{
    return new (std::nothrow) regex_object;
}

bool regex_build(const char* pattern, regex_object* object)
{
    if (!object)
        return false;
    if (!pattern) {
        fail(object, "no pattern given");
        return false;
    }
    bool too_long = false;
    std::size_t length = bounded_length(pattern, regex_max_pattern_bytes, too_long);
    if (too_long) {
        static_assert(regex_max_pattern_bytes == 255, "the refusal names the limit");
        fail(object, "pattern longer than 255 bytes");
        return false;
    }
    std::wstring wide;
    if (!host_cp932_to_wide(std::string(pattern, length), wide)) {
        fail(object, "pattern is not valid Shift_JIS text");
        return false;
    }
    try {
        object->expression.emplace(wide, compile_options());
    } catch (const std::regex_error& e) {
        fail(object, e.code() == std::regex_constants::error_space ? "pattern too complex" : e.what());
        return false;
    }
    object->error.reset();
    return true;
}

const char* regex_error_text(const regex_object* object)
{
    if (!object || !object->error)
        return nullptr;
    return object->error->c_str();
}

bool regex_matches(const char* text, const regex_object* object)
{
    if (!text || !object || !object->expression)
        return false;
    bool cut = false;
    std::string bytes(text, bounded_length(text, max_text_bytes, cut));
    std::wstring wide;
    if (!host_cp932_to_wide(bytes, wide))
        wide = to_wide_by_character(bytes);
    if (wide.size() > static_cast<std::size_t>(regex_max_text_chars)) {
        wide.resize(regex_max_text_chars);
        cut = true;
    }
    // The end of a cut text is not the end of the line.
    auto flags = cut ? std::regex_constants::match_not_eol : std::regex_constants::match_default;
    try {
        return std::regex_search(wide, *object->expression, flags);
    } catch (const std::regex_error&) {
        return false;
    }
}

void regex_release(regex_object* object)
{
    delete object;
}
