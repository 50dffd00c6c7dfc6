// The console port's questions before a new game. The name is asked on the
// base window. The role tables do not exist yet, so there is nothing to
// choose among: the hero's facets stay as the command line left them.
#include "win/tty/player_selection.h"

#include <cstring>

#include "core/frame/port.h"
#include "core/options/file_names.h"
#include "jp/kanji.h"
#include "jp/typed_line.h"
#include "win/tty/console_screen.h"
#include "win/tty/tty_windows.h"

namespace {

constexpr int escape = 27;
constexpr int name_max = 31;
constexpr int tries = 10;
// The column right after "あなたは誰？ ", counted from 1.
constexpr int answer_column = 14;

void echo_byte(unsigned char byte)
{
    kanji_put_byte(byte);
    ++tty_display->cur_col;
}

void rub_out_byte(const typed_line&)
{
    --tty_display->cur_col;
    echo_byte(' ');
    --tty_display->cur_col;
}

} // namespace

void tty_askname()
{
    const int base = tty_base_window;
    tty_putstr(base, 0, "");
    char name[name_max + 1];
    for (int attempt = 0;; ++attempt) {
        if (attempt == tries)
            abandon_game("Giving up after 10 tries.\n");
        tty_window* w = tty_window_of(base);
        if (attempt > 0) {
            tty_curs(base, 1, w->cur_row - 1);
            tty_putstr(base, 0, "あなたのキャラクタの名前は？");
            tty_curs(base, 1, w->cur_row);
            clear_to_end_of_line();
        }
        tty_putstr(base, 0, "あなたは誰？ ");
        tty_curs(base, answer_column, w->cur_row - 1);

        typed_line typed{name, 0, name_max, false};
        typed_line_clear(typed);
        bool again = false;
        for (;;) {
            int key = tty_dvgetch();
            if (key == -1)
                key = escape;
            if (key == '\n' || key == '\r')
                break;
            if (key == escape) {
                again = true;
                break;
            }
            if (key == 3)
                abandon_game("^C abort.\n");
            if (key == '\b' || key == 127) {
                typed_line_erase(typed, rub_out_byte);
                continue;
            }
            if (typed_line_store(typed, key, 255))
                echo_byte(static_cast<unsigned char>(key));
        }
        if (again || typed.length == 0)
            continue;
        break;
    }
    tty_window* w = tty_window_of(base);
    tty_curs(base, 1, w->cur_row + 1);
    std::strncpy(player_name, to_internal_kcode(name), sizeof player_name - 1);
    player_name[sizeof player_name - 1] = '\0';
}

void tty_player_selection()
{
    // No role, race, gender or alignment table to offer yet.
}
