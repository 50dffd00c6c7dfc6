// The byte streams that carry text to the screen: each pairs a lead byte with
// its second byte and hands whole characters to the program's writers, the
// converting stream in the output code, the plain stream as stored.
#include "jp/kanji.h"

#include "core/frame/message.h"
#include "sys/windows/program_hooks.h"

namespace {

kanji_stream_state converting_stream;
kanji_stream_state plain_stream;

// The pairing both streams share. Returns 0, 1, 2 or -1 as kanji_output, and
// the pair to write in lead and trail when it returns 2.
int pair_up(unsigned char c, kanji_stream_state& state, kanji_byte_writer single, unsigned char& lead,
            unsigned char& trail)
{
    if (state.pending_count == 0) {
        if (sjis_lead_byte(c)) {
            state.pending_lead = c;
            state.pending_count = 1;
            return 0;
        }
        if (c == 0)
            return -1;
        single(c);
        return 1;
    }
    // Cleared before anything is written: a writer that reports a problem
    // prints through this same stream.
    state.pending_count = 0;
    lead = state.pending_lead;
    trail = c;
    return 2;
}

} // namespace

int kanji_output(unsigned char c, kanji_stream_state* state, kanji_byte_writer single, kanji_pair_writer pair)
{
    if (!state)
        state = &converting_stream;
    if (!single)
        single = put_byte_at_cursor;
    if (!pair)
        pair = put_pair_at_cursor;

    unsigned char lead = 0, trail = 0;
    int result = pair_up(c, *state, single, lead, trail);
    if (result != 2)
        return result;
    // A lead byte flushed alone is no character: it goes out as it is.
    if (trail != 0 && output_kcode() != internal_kcode()) {
        if (internal_kcode() == kcode_sjis && output_kcode() == kcode_euc) {
            const char* euc = sjis_to_euc(lead, trail);
            lead = static_cast<unsigned char>(euc[0]);
            trail = static_cast<unsigned char>(euc[1]);
        } else {
            impossible("Unknown kcode!");
        }
    }
    pair(lead, trail);
    return 2;
}

int kanji_put_byte(unsigned char c)
{
    return kanji_output(c, nullptr, nullptr, nullptr);
}

int plain_kanji_output(unsigned char c)
{
    unsigned char lead = 0, trail = 0;
    int result = pair_up(c, plain_stream, put_byte_at_cursor, lead, trail);
    if (result == 2)
        put_pair_at_cursor(lead, trail);
    return result;
}
