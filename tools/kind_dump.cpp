// Prints the constant object-kind rows as tab-separated text for reviewers:
// one line per kind, its name and description in UTF-8, every column, and
// the kind bits spelt out. Built with UTF-8 literals, so the rows' texts
// come out as written.
#include <cstdio>

#include "core/objects/object_kind_rows.h"

namespace {

const char* text_or_dash(const char* text) { return text ? text : "-"; }

void print_bits(std::uint32_t bits)
{
    static const char* const names[] = {"identified", "stackable", "shows_stats", "known_at_start",
                                        "magical", "has_charges", "one_of_a_kind", "unwishable",
                                        "bulky", "hard"};
    const char* sep = "";
    for (int i = 0; i < 10; ++i)
        if (bits & (1u << i)) {
            std::printf("%s%s", sep, names[i]);
            sep = ",";
        }
    std::printf("\t%u\t%u", (bits & kb_direction_mask) >> kb_direction_shift,
                (bits & kb_material_mask) >> kb_material_shift);
}

}  // namespace

int main()
{
    std::printf("kind\tname\tdescription\tbits\tdirection\tmaterial\tskill\tproperty\tclass\tdelay"
                "\tcolor\tprob\tweight\tcost\tsmall_damage\tlarge_damage\tbonus1\tbonus2"
                "\tnutrition\n");
    for (int k = 0; k < object_kind_count; ++k) {
        const kind_row& r = kind_rows[k];
        std::printf("%d\t%s\t%s\t", k, text_or_dash(r.name), text_or_dash(r.description));
        print_bits(r.kind_bits);
        std::printf("\t%d\t%u\t%d\t%d\t%u\t%d\t%u\t%d\t%d\t%d\t%d\t%d\t%u\n", r.skill, r.property,
                    r.kind_class, r.delay, r.color, r.prob, r.weight, r.cost, r.small_damage,
                    r.large_damage, r.bonus1, r.bonus2, r.nutrition);
    }
    return 0;
}
