// The stairs and wait commands: going down and up stairs and ladders, with
// every reason the hero cannot, and letting one move pass. Each returns 1
// when the hero's move was used and 0 when it was not.
#pragma once

int stairs_down_command();
int stairs_up_command();
int wait_command();
