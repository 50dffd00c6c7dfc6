// Code-page conversion. Code page 932 is fixed here and never taken from the
// locale: the game's text is Shift_JIS whatever the user's locale says.
#pragma once
#include <string>

// Wide text is wchar_t, 32 bits on Linux: one Unicode code point per element.
// EUC-JP is the Microsoft variant (EUC-JP-MS), which keeps the NEC and IBM
// extensions of code page 932, where the host's converter has it.

// Each returns false when the input holds a sequence the target cannot take
// or the source does not decode; out then holds what was converted before it.
bool host_cp932_to_utf8(const std::string& in, std::string& out);
bool host_utf8_to_cp932(const std::string& in, std::string& out);
bool host_cp932_to_wide(const std::string& in, std::wstring& out);
bool host_wide_to_cp932(const std::wstring& in, std::string& out);
bool host_cp932_to_eucjp(const std::string& in, std::string& out);
bool host_eucjp_to_cp932(const std::string& in, std::string& out);
// One Shift_JIS character (one or two bytes) as a code point, or -1 when the
// bytes are not exactly one valid character.
long host_cp932_char_to_codepoint(const char* bytes, int length);
