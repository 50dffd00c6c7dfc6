// The console program's entry: its port list, then the shared main routine.
#include "core/frame/port.h"
#include "sys/windows/game_main.h"
#include "win/tty/tty_port.h"

namespace {

// The graphical port exists in the console program only as a name.
port_procs named_only(const char* name)
{
    port_procs p{};
    p.name = name;
    return p;
}
const port_procs gui_stubs = named_only("-guistubs");

void tty_setup(int /*replacing*/) {}

const port_entry console_ports[] = {
    {&tty_procs, tty_setup},
    {&gui_stubs, nullptr},
    {nullptr, nullptr},
};

} // namespace

int main(int argc, char** argv)
{
    port_list = console_ports;
    game_main(argc, argv);
}
