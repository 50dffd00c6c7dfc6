// The town watch: a watchman who sees the hero at the town's locks warns
// him once and then calls the watch on him.
#include "core/monsters/town_watch.h"

#include "core/monsters/monst.h"

void watch_on_duty(monst* /*w*/)
{
}

void mon_yells(monst* /*m*/, const char* /*text*/)
{
}
