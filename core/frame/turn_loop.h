// The turn loop: game time in movement points, the monster phase and the
// once-per-turn processes of a new game turn, then the hero's action (an
// occupation, a repeated command or one command read and dispatched). Also
// the hero's hit-point regeneration and the two ways any code stops a
// repeated command or a multi-turn activity.
#pragma once
#include <cstdint>

// Movement points the hero has; an action costs 12.
constexpr int NORMAL_SPEED = 12;
extern std::int16_t hero_movement;

// Game turns: both count up together once per new turn.
extern std::int32_t turn_counter;
extern std::int32_t monster_turn_counter;

// Negative: the hero is helpless for that many more turns. Positive: the
// repetitions left of a counted command or the steps left of a multi-square
// move. Zero: the hero acts normally.
extern std::int32_t multi_count;

// The hero's multi-turn activity: called once per action, it returns 0 when
// the activity is finished. occupation_text names it in the interruption
// message ("%sのを中断した．").
using occupation_proc = int (*)();
extern occupation_proc occupation;
extern const char* occupation_text;
extern std::int32_t occupation_ticks;

// Enters the turn loop at the end of start-up. Never returns: the game ends
// inside a command (saving, quitting, dying), and those paths end the process.
[[noreturn]] void turn_loop(bool resumed);

// The two halves of turn_loop: what runs once when it is entered, and one
// pass of the loop (at most one action of the hero).
void turn_loop_start(bool resumed);
void turn_loop_pass();

// The moon and calendar at the start of play: the phase and Friday the 13th
// go into the game flags, with their messages and luck.
void note_moon_and_calendar(int phase, bool friday_13th);

// The chance of a random monster in a new turn is one in this.
int random_monster_odds();

// The hero's movement points for a new turn at encumbrance level load.
int hero_turn_movement(int load);

// One new game turn: movement for the monsters and the hero and every
// once-per-turn process, at the hero's encumbrance level load.
void run_new_turn(int load);

// The hero's hit-point regeneration for one turn at encumbrance level load.
void regenerate_hp(int load);

// Ends the current occupation with its interruption message, or a counted
// command; helplessness is left alone.
void stop_current_occupation();

// Stops a counted command (not a run or travel) when its reason to go on is
// gone; shows text when the option verbose is on and text is not null.
void interrupt_repeat(const char* text);
