// The console window port's procedure table.
#include "win/tty/tty_port.h"

namespace {

port_procs tty_record()
{
    port_procs p{};
    p.name = "tty";
    p.caps = WC_COLOR | WC_HILITE_PET | WC_INVERSE | WC_EIGHT_BIT_IN | WC_MOUSE_SUPPORT;
    p.caps2 = 0x85F8;
    for (auto& flag : p.colour_flags)
        flag = 1;
    return p;
}

} // namespace

const port_procs tty_procs = tty_record();
