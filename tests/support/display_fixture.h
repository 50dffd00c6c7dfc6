// A fixture for the display suites: the recording port, a fresh hero and an
// empty current level that keeps memory, an empty glyph buffer, and small
// helpers to lay out terrain and read back what reached print_glyph.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "core/display/display.h"
#include "core/display/symbols.h"
#include "core/display/vision.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/dungeon/rooms.h"
#include "core/frame/alloc.h"
#include "core/frame/game_context.h"
#include "core/frame/port.h"
#include "core/frame/program_state.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/monsters/monsters.h"
#include "core/objects/objects.h"
#include "core/options/file_names.h"
#include "core/options/flags.h"
#include "tests/support/recording_port.h"
#include "tests/support/scratch_dir.h"

class display_fixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        install_recording_port(true);
        program_state = {};
        game_flags = game_flags_record{};
        iflags = iflags_record{};
        game_context = game_context_record{};
        game_context.warning.species_index = -1;
        hero = hero_record{};
        hero.x = 40;
        hero.y = 10;
        hero.cur_level = {0, 1};
        hero.prev_level = hero.cur_level;
        hero.xray_range = -1;
        hero.night_vision_range = 1;
        hero_monst = monst{};
        named_levels = named_levels_record{};
        level = level_record{};
        level.traits.hero_memory = 1;
        level_traps = nullptr;
        level_building = false;
        bkglyph_flag = false;
        reset_glyph_buffer();
        std::free(prefix_dirs[TROUBLEPREFIX]);
        prefix_dirs[TROUBLEPREFIX] = dup_string(trouble.prefix().c_str());
    }
    void TearDown() override
    {
        tmp_at(tmp_free_all, 0);
        level = level_record{};
        level_traps = nullptr;
        hero = hero_record{};
        std::free(prefix_dirs[TROUBLEPREFIX]);
        prefix_dirs[TROUBLEPREFIX] = nullptr;
    }

    static map_cell& cell(int x, int y) { return level.levl[x][y]; }
    // Forgets every room and subroom of the level.
    static void clear_rooms()
    {
        for (int i = 0; i < room_slots; ++i)
            rooms[i] = {};
        room_count = 0;
    }

    // Fills x0..x1 by y0..y1 with one terrain.
    static void fill(int x0, int y0, int x1, int y1, int typ, bool lit = false)
    {
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y) {
                cell(x, y).typ = static_cast<std::int8_t>(typ);
                cell(x, y).lit = lit;
            }
    }

    // A walled room with its inside at x0..x1 by y0..y1, in the rock.
    static void room(int x0, int y0, int x1, int y1, bool lit)
    {
        fill(x0 - 1, y0 - 1, x1 + 1, y1 + 1, HWALL, lit);
        fill(x0 - 1, y0, x0 - 1, y1, VWALL, lit);
        fill(x1 + 1, y0, x1 + 1, y1, VWALL, lit);
        cell(x0 - 1, y0 - 1).typ = TLCORNER;
        cell(x1 + 1, y0 - 1).typ = TRCORNER;
        cell(x0 - 1, y1 + 1).typ = BLCORNER;
        cell(x1 + 1, y1 + 1).typ = BRCORNER;
        fill(x0, y0, x1, y1, ROOM, lit);
    }

    // The print_glyph calls since the last clear.
    static std::vector<port_call> glyph_calls()
    {
        std::vector<port_call> found;
        for (const port_call& call : recording_port.calls)
            if (call.kind == port_call_kind::print_glyph)
                found.push_back(call);
        return found;
    }
    static std::vector<std::string> messages() { return recording_port.lines_on(message_window); }
    // How many message lines hold the text somewhere.
    static int lines_containing(const std::string& text)
    {
        int n = 0;
        for (const std::string& line : messages())
            n += line.find(text) != std::string::npos;
        return n;
    }
    // The lines put into windows other than the message window.
    static std::vector<std::string> window_lines()
    {
        std::vector<std::string> lines;
        for (const port_call& call : recording_port.calls)
            if (call.kind == port_call_kind::putstr && call.window != message_window)
                lines.push_back(call.text);
        return lines;
    }

    // Vision for the level as laid out now, from where the hero stands.
    static void look()
    {
        init_vision();
        reset_vision();
        recalc_vision(0);
    }

    // A living monster of the species at x, y, on the level's chain and grid.
    monst& add_monster(int x, int y, int species)
    {
        monst& m = monsters.emplace_back();
        m.data = &species_table[species];
        m.mnum = static_cast<std::int16_t>(species);
        m.x = static_cast<std::int8_t>(x);
        m.y = static_cast<std::int8_t>(y);
        m.hit_points = 10;
        m.max_hit_points = 10;
        m.base_form = -1;
        m.nmon = level.fmon;
        level.fmon = &m;
        level.monster_grid[x][y] = &m;
        return m;
    }
    // Takes the monsters add_monster laid out off the level's chain: they are
    // the fixture's own, and a level cleared after the test frees only those
    // it made itself.
    void drop_hand_made_monsters()
    {
        monst** link = &level.fmon;
        while (*link) {
            bool own = false;
            for (const monst& m : monsters)
                own = own || &m == *link;
            if (own)
                *link = (*link)->nmon;
            else
                link = &(*link)->nmon;
        }
    }
    // An object of the kind lying on top of the pile at x, y.
    obj& add_object(int x, int y, int kind)
    {
        obj& o = objects.emplace_back();
        o.otyp = static_cast<std::int16_t>(kind);
        o.quan = 1;
        o.species = -1;
        o.where = OBJ_FLOOR;
        o.x = static_cast<std::int8_t>(x);
        o.y = static_cast<std::int8_t>(y);
        o.nexthere = level.object_grid[x][y];
        level.object_grid[x][y] = &o;
        o.nobj = level.fobj;
        level.fobj = &o;
        return o;
    }
    trap& add_trap(int x, int y, int kind)
    {
        trap& t = traps.emplace_back();
        t.x = static_cast<std::int8_t>(x);
        t.y = static_cast<std::int8_t>(y);
        t.kind = static_cast<unsigned>(kind);
        t.next = level_traps;
        level_traps = &t;
        return t;
    }

    std::deque<monst> monsters;
    std::deque<obj> objects;
    std::deque<trap> traps;
    static void clear_calls() { recording_port.calls.clear(); }

    scratch_dir trouble;
};
