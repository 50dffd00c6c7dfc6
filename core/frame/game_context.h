// The per-game context: transient state of the running game that belongs to
// no single record (the id counter, the command and movement context, status
// refresh requests, warning and timing state). It is saved first in the game
// state; the subsystems that use a field keep their own sub-records here.
#pragma once
#include <cstdint>

struct species;

// The ids of the two halves of the most recent stack split; both 0 once it
// is forgotten at the next hero action.
struct split_ids {
    std::uint32_t parent_id;
    std::uint32_t child_id;
};

// What the hero is warned of beyond the warning property.
struct warning_record {
    std::uint32_t obj_flags;        // species flag-word-2 bits warned of through an object
    std::uint32_t poly_flags;       // the same bits warned of through the current form
    std::int32_t species_index = -1;  // one warned-of species; -1 none
    const species* species_row;     // its row; rebuilt from the index after a restore
};

// The turn and movement points of the last stethoscope use: a second use in
// the same move is free.
struct stethoscope_use {
    std::int32_t turn;
    std::int32_t movement;
};

struct tribute_state {
    bool enabled;
    std::int32_t size;              // the record's size, for a check on restore
    bool novel_stocked;             // a bookstore already holds a novel
};

// Real time spent playing, kept across saves.
struct real_time_state {
    std::int64_t accumulated;       // seconds of play before start_timing
    std::int64_t start_timing;      // when the current stretch of play began
};

struct game_context_record {
    std::uint32_t next_id;          // shared by objects and monsters; never hands out 0

    // Command and movement context: written by the dispatcher and the move
    // step, read by the turn loop.
    bool time_passed;               // the last pass through the turn loop used game time
    bool monsters_moving;           // the monster phase is running
    bool keep_moving;               // a run, rush or counted walk goes on
    std::int32_t run_mode;          // 0 step, 1 run, 2 rush, 3 run to something interesting, 8 travel
    bool travel_active;
    bool travel_first_step;
    bool fight_prefix;              // attack the target square even if nothing is seen there
    bool no_pickup;                 // move without picking up or fighting
    std::uint8_t move_attempt;      // 1 walk, 2 run or rush; consumed by the move step
    bool door_opened;               // the last move test opened a door

    // Status refresh requests; the time-only request lives with the
    // interface flags.
    bool status_refresh_wanted;     // evaluate the status at the next refresh
    bool status_redraw_wanted;      // and have the port redraw all of it

    // The display holds monster redisplay back until the turn loop starts.
    bool defer_monster_redisplay;

    std::int32_t random_encoding;   // 1..9000, drawn once per new game; the glyph escape key
    std::int32_t warning_level;     // monsters of level / 4 at least this are sensed
    warning_record warning;
    std::int32_t next_attr_check;   // turn of the next attribute exercise check
    stethoscope_use stethoscope;
    tribute_state tribute;
    real_time_state real_time;

    split_ids last_split;
    std::int32_t current_fruit;     // the fruit number of the player's own fruit
    bool made_amulet;               // the real Amulet has been created
    bool skip_marks_set;            // some object may carry the skip mark
    std::int32_t arch_wizards;      // arch-wizards alive
    std::uint32_t starting_pet_id;  // mon_id of the starting pet
    bool stoning_kill;              // the hero's current kill turns the victim to stone
};

extern game_context_record game_context;

// The id of a new object or monster: the counter's value, and the counter
// moves on. A counter that wrapped to 0 is stepped past, so no id is 0.
std::uint32_t take_next_id();
