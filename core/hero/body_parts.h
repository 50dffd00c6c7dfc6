// The words for the parts of a body: a bird has wings where a man has arms,
// a horse hooves where he has fingers. Messages name parts through these.
#pragma once

struct monst;

enum body_part : int {
    BP_ARM = 0,
    BP_EYE = 1,
    BP_FACE = 2,
    BP_FINGER = 3,
    BP_FINGERTIP = 4,
    BP_FOOT = 5,
    BP_HAND = 6,
    BP_HANDED = 7,
    BP_HEAD = 8,
    BP_LEG = 9,
    BP_LIGHT_HEADED = 10,
    BP_NECK = 11,
    BP_SPINE = 12,
    BP_TOE = 13,
    BP_HAIR = 14,
    BP_BLOOD = 15,
    BP_LUNG = 16,
    BP_NOSE = 17,
    BP_STOMACH = 18,
};
constexpr int body_part_count = 19;

// The word for the part of that monster's body (a man's for a record with
// no species yet); the empty text for a part number outside 0..18.
const char* mon_body_part(const monst* m, int part);
// hero_body_part (core/hero/hero_actions.h) asks this for the hero's own
// monster record.
