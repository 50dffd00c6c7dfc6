// A fixture for the suites of the timer queue and the rot timers: the display
// fixture's level and hero on turn 100, an empty queue, corpses in the hero's
// pack made on the heap as the game makes them, and the stored timer streams
// written to and read from files of the test's own.
#pragma once
#include <cstdlib>
#include <string>
#include <vector>

#include "core/frame/alloc.h"
#include "core/frame/stored_fields.h"
#include "core/frame/turn_loop.h"
#include "core/hero/timer_queue.h"
#include "core/objects/object_names.h"
#include "core/objects/worn_slots.h"
#include "platform/host_files.h"
#include "tests/support/display_fixture.h"

class timer_fixture : public display_fixture {
protected:
    void SetUp() override
    {
        display_fixture::SetUp();
        free_queue();
        timer_id = 1;
        monster_turn_counter = 100;
        invent = nullptr;
        wielded_weapon = swap_weapon = quivered = nullptr;
        clear_calls();
    }
    void TearDown() override
    {
        free_queue();
        while (invent) {
            obj* next = invent->nobj;
            std::free(invent);
            invent = next;
        }
        wielded_weapon = swap_weapon = quivered = nullptr;
        monster_turn_counter = 0;
        display_fixture::TearDown();
    }

    static void free_queue()
    {
        while (timer_base) {
            timer_element* next = timer_base->next;
            std::free(timer_base);
            timer_base = next;
        }
    }
    static std::vector<timer_element*> queue()
    {
        std::vector<timer_element*> found;
        for (timer_element* t = timer_base; t; t = t->next)
            found.push_back(t);
        return found;
    }
    // Copies of the records, links cleared, for comparing queues.
    static std::vector<timer_element> snapshot()
    {
        std::vector<timer_element> found;
        for (const timer_element* t = timer_base; t; t = t->next) {
            found.push_back(*t);
            found.back().next = nullptr;
        }
        return found;
    }

    // A corpse of the species on top of the hero's pack, allocated as the
    // game's objects are, so that rotting may free it.
    obj* pack_corpse(int species_index)
    {
        auto* o = static_cast<obj*>(alloc_or_panic(sizeof(obj)));
        *o = obj{};
        o->otyp = KIND_CORPSE;
        o->oclass = CLASS_FOOD;
        o->quan = 1;
        o->species = species_index;
        o->o_id = next_object_id++;
        o->where = OBJ_INVENT;
        o->nobj = invent;
        invent = o;
        return o;
    }
    static std::string rot_message(obj* corpse)
    {
        return std::string("あなたの") + corpse_text(corpse, nullptr, 0) + "は腐ってしまった．";
    }

    std::string write_stream(const field_writer& file)
    {
        const std::string path = trouble.file("timers");
        const int fd = host_open(path, host_open_mode::create);
        EXPECT_GE(fd, 0);
        EXPECT_TRUE(file.write_to(fd));
        host_close(fd);
        return path;
    }
    std::string store_part(int mode, int part)
    {
        const std::string path = trouble.file("timers");
        const int fd = host_open(path, host_open_mode::create);
        EXPECT_GE(fd, 0);
        store_timers(fd, mode, part);
        host_close(fd);
        return path;
    }
    static bool load_part(const std::string& path, int part, bool ghost, long adjustment)
    {
        const int fd = host_open(path, host_open_mode::read);
        EXPECT_GE(fd, 0);
        const bool loaded = load_timers(fd, part, ghost, adjustment);
        host_close(fd);
        return loaded;
    }

    std::uint32_t next_object_id = 500;
};
