// Prints the species rows as tab-separated text for reviewers: a heading
// line, then one line per species with its index, its name in UTF-8 and
// every column; attacks as type/damage/NdS, empty slots as empty fields,
// flag words in hexadecimal.
#include <cstdio>
#include <string>

#include "core/monsters/species_rows.h"
#include "platform/host_text.h"

namespace {

void print_heading()
{
    std::printf("index\tname\tclass\tlevel\tspeed\tac\tmr\talign\tgen");
    for (int i = 1; i <= species_attack_count; ++i)
        std::printf("\tattack%d", i);
    std::printf("\tcorpse_wt\tnutrition\tvoice\tsize\tresists\tconveys\tflags1\tflags2\tflags3"
                "\tdifficulty\tcolour\n");
}

void print_row(int index, const species& sp)
{
    std::string name;
    // A name the converter refuses is shown as far as it went: the rows are
    // compiled from UTF-8 and convert back whole.
    host_cp932_to_utf8(sp.sp_name, name);
    std::printf("%d\t%s\t%d\t%d\t%d\t%d\t%d\t%d\t0x%04x", index, name.c_str(), sp.sp_class, sp.sp_level,
                sp.sp_speed, sp.sp_ac, sp.sp_mr, sp.sp_align, sp.sp_gen);
    for (const species_attack& a : sp.sp_attacks) {
        if (a.type == 0 && a.damage_type == 0 && a.dice == 0 && a.sides == 0)
            std::printf("\t");
        else
            std::printf("\t%d/%d/%dd%d", a.type, a.damage_type, a.dice, a.sides);
    }
    std::printf("\t%d\t%d\t%d\t%d\t0x%02x\t0x%02x\t0x%08x\t0x%08x\t0x%04x\t%d\t%d\n", sp.sp_corpse_wt,
                sp.sp_nutrition, sp.sp_sound, sp.sp_size, sp.sp_resists, sp.sp_conveys,
                static_cast<unsigned>(sp.sp_flags1), static_cast<unsigned>(sp.sp_flags2), sp.sp_flags3,
                sp.sp_difficulty, sp.sp_color);
}

} // namespace

int main()
{
    print_heading();
    for (int i = 0; i < species_count; ++i)
        print_row(i, species_rows[i]);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
