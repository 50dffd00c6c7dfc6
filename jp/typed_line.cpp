// The byte rules of a line being typed: what is stored under the limit and
// what an erase takes away, the same for every line editor.
#include "jp/typed_line.h"

#include "jp/kanji.h"

bool typed_line_store(typed_line& line, int key, int highest)
{
    const bool second_of_refused = line.refused_lead;
    line.refused_lead = false;
    if (key < ' ' || key > highest || line.length >= line.limit || second_of_refused)
        return false;
    const unsigned char byte = static_cast<unsigned char>(key);
    // A lead-byte value at a second byte's place is a second byte.
    if (sjis_lead_byte(byte) && !splits_sjis_pair(line.text, line.length) && line.length + 2 > line.limit) {
        line.refused_lead = true;
        return false;
    }
    line.text[line.length++] = static_cast<char>(byte);
    line.text[line.length] = '\0';
    return true;
}

int typed_line_erase(typed_line& line, void (*rub_out)(const typed_line& line))
{
    line.refused_lead = false;
    int removed = 0;
    while (line.length > 0) {
        --line.length;
        rub_out(line);
        line.text[line.length] = '\0';
        ++removed;
        if (!splits_sjis_pair(line.text, line.length))
            break;
    }
    return removed;
}

void typed_line_clear(typed_line& line)
{
    line.length = 0;
    line.text[0] = '\0';
    line.refused_lead = false;
}
