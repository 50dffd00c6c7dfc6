// Healing the hero and the messages of what he cannot perceive.
#include "core/item_use/healing.h"

void heal_hero(int /*amount*/, int /*extra*/, bool /*cure_sickness*/, bool /*cure_blindness*/) {}
void odd_feeling(obj* /*o*/, const char* /*text*/) {}
void vanish_self_message() {}
void blindness_toggled() {}
