// Symbol sets and glyph mapping.
#include "core/symbols.h"

#include "core/port.h"

void put_escaped_text(int window, int attr, const char* text)
{
    live_port.putstr(window, attr, text);
}
