// Healing the hero, the odd feeling that stands for an effect he cannot
// perceive, the message of his vanishing, and the follow-ups of a change in
// his sight.
#pragma once

struct obj;

// Adds amount hit points (of the current form while polymorphed); past the
// maximum, the maximum grows by extra and the hit points fill it. The flags
// also cure sickness and vomiting, blindness and deafness.
void heal_hero(int amount, int extra, bool cure_sickness, bool cure_blindness);
// The strange feeling, text in place of the standard one; with an object,
// the player may name its kind and one unit is used up.
void odd_feeling(obj* o, const char* text);
void vanish_self_message();
// After the hero starts or stops seeing: the status, vision, the monsters
// he senses otherwise, the glow of a warning weapon and his inventory.
void blindness_toggled();
