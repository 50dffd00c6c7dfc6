// The interface of a keystroke handler: the plug-in that turns the console's
// input records into the game's key codes. The console program loads one by
// name from its own folder and calls these exports; a replacement must offer
// ProcessKeystroke, DVkbhit and CheckInput with these arguments and results.
#pragma once

#include "platform/host_console.h"

extern "C" {

// Where a mouse click landed, as a map square.
struct key_position {
    signed char x;
    signed char y;
};

// number_pad is the number_pad option's value: 0 off, -1 off with the keys
// 'y' and 'z' swapped, 1..4 on (3 and 4 with the telephone digit layout).

// One record translated: the key code, 0 for none; valid tells whether the
// record made a key. A two-byte character gives its first byte here and its
// second byte on the next call of CheckInput.
int ProcessKeystroke(const host_input_source* input, host_input_record* record, bool* valid,
                     signed char number_pad, int port_debug);
// Non-zero when a key is waiting. Records that make no key are taken off the
// input on the way.
int DVkbhit(const host_input_source* input, host_input_record* record);
// The next key code, waiting for one. Mode 0 reads keys only; mode 1 also
// mouse clicks: a click on the map returns 0 with the square in position and
// the button in modifier (1 primary, 2 secondary). -1 when the input ended
// or a control event stopped the wait. count receives the number of records
// taken.
int CheckInput(const host_input_source* input, host_input_record* record, unsigned long* count,
               signed char number_pad, int mode, int* modifier, key_position* position);

void SourceWhere(const char** text);
void SourceAuthor(const char** text);
void KeyHandlerName(const char** text, int full);

using ProcessKeystroke_proc = int (*)(const host_input_source*, host_input_record*, bool*, signed char, int);
using DVkbhit_proc = int (*)(const host_input_source*, host_input_record*);
using CheckInput_proc = int (*)(const host_input_source*, host_input_record*, unsigned long*, signed char, int,
                                int*, key_position*);
using SourceWhere_proc = void (*)(const char**);
using SourceAuthor_proc = void (*)(const char**);
using KeyHandlerName_proc = void (*)(const char**, int);

} // extern "C"
