// What the hero's current form gives him. The form's own intrinsics come
// with polymorph; for now the form sets the species of his monster record,
// which the body-part words and the sight tests read.
#include "core/frame/message.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/monsters/monst.h"
#include "core/monsters/monsters.h"

void apply_form_properties()
{
    if (hero.cur_form < 0 || hero.cur_form >= species_count) {
        impossible("apply_form_properties: bad form %d", static_cast<int>(hero.cur_form));
        return;
    }
    assign_mon_species(&hero_monst, &species_table[hero.cur_form]);
}
