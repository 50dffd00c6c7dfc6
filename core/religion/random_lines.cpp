// A random line of a text data file: the random engravings, epitaphs and
// hallucinatory names are drawn this way. Every line but the first is
// stored scrambled and is unscrambled here, just before use.
#include <climits>
#include <cstring>

#include "core/frame/message.h"
#include "core/frame/program_state.h"
#include "core/frame/utilities.h"
#include "core/options/data_library.h"
#include "core/religion/religion.h"
#include "jp/kanji.h"

namespace {

constexpr int line_size = 256;

// Drops what is left of the line the handle stands in, however long.
void skip_rest_of_line(data_handle* h)
{
    char chunk[line_size];
    while (dlb_get_line(chunk, sizeof chunk, h)) {
        const std::size_t n = std::strlen(chunk);
        if (n > 0 && chunk[n - 1] == '\n')
            return;
    }
}

void report_unopened(const char* file_name)
{
    // The missing file is no fault of the game in play: saving and
    // restoring would not bring it back, so the report does not advise it.
    const bool worth_saving = program_state.save_allowed;
    if (!program_state.debug_fuzzer)
        program_state.save_allowed = false;
    impossible("'%s'ファイルが開けない．", file_name);
    program_state.save_allowed = worth_saving;
}

} // namespace

char* random_file_line(const char* file_name, char* buffer, line_draw_op draw)
{
    buffer[0] = '\0';
    data_handle* h = dlb_open_data(file_name, "r");
    if (!h) {
        report_unopened(file_name);
        return buffer;
    }
    skip_rest_of_line(h);
    const long data_start = dlb_tell_data(h);
    dlb_seek_data(h, 0, 2);
    const long size = dlb_tell_data(h) - data_start;
    if (data_start < 0 || size < 1) {
        dlb_close_data(h);
        return buffer;
    }
    dlb_seek_data(h, data_start + draw(size > INT_MAX ? INT_MAX : static_cast<int>(size)), 0);
    skip_rest_of_line(h);

    char line[line_size];
    if (!dlb_get_line(line, sizeof line, h)) {
        dlb_seek_data(h, data_start, 0);
        if (!dlb_get_line(line, sizeof line, h))
            line[0] = '\0';
    }
    dlb_close_data(h);
    // A newline or carriage return is never changed by the scrambler, so the
    // line can be cut before it is unscrambled.
    chop_newline(line);
    scramble_text(line, buffer);
    // A line longer than the buffer was read up to its last whole byte.
    drop_cut_lead_byte(buffer);
    return buffer;
}
