// Rank titles: the nine titles of each role by experience level, and the way
// back from a title to the role's species.
#pragma once

// The length in bytes of the longest rank title of the hero's role, as
// max_rank_title_len last found it.
extern int rank_title_max_len;

// 0 for levels up to 2, 8 from level 30 on.
int rank_index_for_level(int level);
// The title of the role whose male or female species is species (the hero's
// role when none is), falling back to lower ranks and then the role's name.
const char* rank_title(int level, int species, bool female);
const char* hero_rank_title();
// Recomputes rank_title_max_len for the hero's role.
void max_rank_title_len();
// The species of the role whose title text begins with, or -1; the rank
// and the matched title's length are stored when asked for.
int role_from_rank_title(const char* text, int* rank, int* title_len);
