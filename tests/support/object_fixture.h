// A fixture for the object suites: the display fixture's empty level and
// recording port, the kind table of a new game, objects allocated the way
// the game allocates them, and an empty timer queue. Whatever a case leaves
// on the floor, buried, migrating or billed is freed afterwards.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/frame/turn_loop.h"
#include "core/hero/timer_queue.h"
#include "core/objects/object_lists.h"
#include "core/objects/object_weight.h"
#include "core/objects/objects.h"
#include "tests/support/display_fixture.h"

class object_fixture : public display_fixture {
protected:
    void SetUp() override
    {
        display_fixture::SetUp();
        init_object_kinds();
        drop_timers();
        monster_turn_counter = 1000;
        game_context.next_id = 1;
    }
    void TearDown() override
    {
        drop_timers();
        while (level.fobj)
            free_chain_head(level.fobj);
        for (obj** chain : {&level.buried_objects, &migrating_objects, &bill_objects})
            while (*chain)
                free_chain_head(*chain);
        save_kind_data(-1, SAVE_FREE);
        display_fixture::TearDown();
    }

    // A free object of the kind, as a new record of the game would be.
    static obj* make(int kind, long quan = 1)
    {
        auto* o = static_cast<obj*>(std::calloc(1, sizeof(obj)));
        o->otyp = static_cast<std::int16_t>(kind);
        o->oclass = object_kinds[kind].kind_class;
        o->quan = static_cast<std::int32_t>(quan);
        o->species = -1;
        o->o_id = take_next_id();
        o->age = monster_turn_counter;
        o->owt = static_cast<std::uint32_t>(object_weight(o));
        return o;
    }

    // Every text shown so far, a line each: messages, reports and raw text.
    static std::string shown_text()
    {
        std::string all;
        for (port_call_kind kind : {port_call_kind::putstr, port_call_kind::raw_print})
            for (const std::string& line : recording_port.texts(kind))
                all += line + "\n";
        return all;
    }

    // The pile at x, y, top first.
    static std::vector<const obj*> pile(int x, int y)
    {
        std::vector<const obj*> found;
        for (const obj* o = level.object_grid[x][y]; o; o = o->nexthere)
            found.push_back(o);
        return found;
    }

    // Frees an object that is on no list, with its contents.
    static void discard(obj* o)
    {
        while (o->cobj) {
            obj* inside = o->cobj;
            obj_extract_self(inside);
            discard(inside);
        }
        dealloc_obj(o);
    }

private:
    static void free_chain_head(obj* head)
    {
        obj_extract_self(head);
        discard(head);
    }
    static void drop_timers()
    {
        while (timer_base) {
            timer_element* t = timer_base;
            timer_base = t->next;
            if (t->kind == TIMER_OBJECT && t->arg.object->timed > 0)
                --t->arg.object->timed;
            std::free(t);
        }
    }
};
