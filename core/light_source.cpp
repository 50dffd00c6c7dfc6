// Light sources: the least the rest of the game needs while no light source
// can exist.
#include "core/light_source.h"

void check_light_sources()
{
}
