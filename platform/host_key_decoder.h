// Turns the bytes a terminal sends into console input records: UTF-8
// characters, control keys, xterm's cursor, keypad and function-key
// sequences, an ESC prefix as the Alt key, and SGR and X10 mouse reports.
#pragma once
#include <string>
#include <vector>

#include "platform/host_console.h"

struct host_key_decoder {
    // The start of a sequence whose end has not arrived yet.
    std::string pending;
};

// Decodes bytes, appending one record per key or mouse event; a sequence cut
// off at the end waits in the decoder for the next bytes.
void decode_terminal_bytes(host_key_decoder& decoder, const char* bytes, std::size_t n,
                           std::vector<host_input_record>& out);
// No more bytes came in time: what waits is taken for what it looks like. A
// lone ESC is the Escape key; a cut-off character is dropped.
void finish_terminal_bytes(host_key_decoder& decoder, std::vector<host_input_record>& out);
inline bool terminal_bytes_unfinished(const host_key_decoder& decoder)
{
    return !decoder.pending.empty();
}
