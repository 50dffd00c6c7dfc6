// Symbol sets and glyph mapping: the characters, colours and special bits of
// each glyph range, the rogue-level set, the accessibility overrides, and the
// glyph escapes of texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/display/default_symbols.h"
#include "core/display/glyphs.h"
#include "core/display/symbols.h"
#include "core/options/system_options.h"
#include "tests/support/display_fixture.h"

namespace {

constexpr int dog = 5;          // a species made a 'd' for these tests
constexpr int dog_colour = CLR_BROWN;
constexpr int sword = 10;       // an object kind made a weapon
constexpr int sword_colour = CLR_CYAN;

// Gives a few species and object kinds known classes and colours, and starts each test with both
// symbol sets at their defaults, the primary set active and a port that draws in colour. The
// tables are global, so the entries changed here are saved first and put back in TearDown().
class Symbols : public display_fixture {
protected:
    void SetUp() override
    {
        display_fixture::SetUp();
        // The copies are taken before the first write below; taken later, they would carry the
        // test values on into other tests.
        saved_species = species_table[dog];
        saved_sword = object_kinds[sword];
        saved_corpse = object_kinds[KIND_CORPSE];
        saved_statue = object_kinds[KIND_STATUE];
        saved_boulder = object_kinds[KIND_BOULDER];
        // Monster symbols start after index 114, so class 4 maps to symbol 118, the 'd' the tests
        // expect.
        species_table[dog].sp_class = 4;
        species_table[dog].sp_color = dog_colour;
        object_kinds[sword].kind_class = CLASS_WEAPON;
        object_kinds[sword].color = sword_colour;
        object_kinds[KIND_CORPSE].kind_class = CLASS_FOOD;
        object_kinds[KIND_CORPSE].color = CLR_BROWN;
        object_kinds[KIND_STATUE].kind_class = CLASS_ROCK;
        object_kinds[KIND_STATUE].color = CLR_WHITE;
        object_kinds[KIND_BOULDER].kind_class = CLASS_ROCK;
        object_kinds[KIND_BOULDER].color = CLR_GRAY;
        system_options.accessibility = 0;
        // The entries are cleared with their names, then the defaults are loaded and forgotten
        // overrides go with them, and last the primary set is made the shown one. Activating
        // before loading would leave the shown table with what an earlier test had put there.
        clear_symset_entry(symset_primary, true);
        clear_symset_entry(symset_rogue, true);
        init_symbol_sets();
        activate_symbol_set(symset_primary);
        colour_port();
        // 291 is 0x123, the key in the escapes that begin with 0123 in the tests below.
        game_context.random_encoding = 291;
    }
    void TearDown() override
    {
        // The global tables and sets are put back before the base class takes down its own part,
        // the reverse of the order in SetUp().
        species_table[dog] = saved_species;
        object_kinds[sword] = saved_sword;
        object_kinds[KIND_CORPSE] = saved_corpse;
        object_kinds[KIND_STATUE] = saved_statue;
        object_kinds[KIND_BOULDER] = saved_boulder;
        system_options.accessibility = 0;
        clear_symset_entry(symset_primary, true);
        clear_symset_entry(symset_rogue, true);
        init_symbol_sets();
        activate_symbol_set(symset_primary);
        display_fixture::TearDown();
    }

    // The recording port draws in every colour.
    static void colour_port()
    {
        live_port.caps |= WC_COLOR;
        for (std::uint8_t& flag : live_port.colour_flags)
            flag = 1;
    }

    // The results of one glyph_to_symbol call: the returned symbol index, and the character,
    // colour and special bits it stores through its pointers.
    struct mapped {
        int index, ch, colour;
        unsigned special;
    };
    // Maps a glyph as if it stood on the given square. The square matters: piles are looked up
    // there, and the hero's own square has its own colour and override. Tests that depend on
    // either pass it; the others use 1, 1.
    static mapped map(int glyph, int x = 1, int y = 1, unsigned flags = 0)
    {
        mapped m{};
        m.index = glyph_to_symbol(glyph, &m.ch, &m.colour, &m.special, x, y, flags);
        return m;
    }

    // The result is copied into a string before the local buffer goes, so it may be kept. The
    // expanded text has to fit 512 bytes with its terminator.
    static std::string expand(const char* text)
    {
        char out[512];
        return expand_glyph_escapes(out, text);
    }

    // Makes the level the hero is on count as the rogue level and shows the rogue set. Tests that
    // alter the set's entry do so before this call.
    static void enter_rogue_level()
    {
        named_levels.rogue = hero.cur_level;
        activate_symbol_set(symset_rogue);
    }

    species saved_species{};
    object_kind saved_sword{}, saved_corpse{}, saved_statue{}, saved_boulder{};
};

// Looks the name up from the start of the table to its end entry. An unknown name fails the test
// but still gives a valid entry, so the caller can go on without a null check.
const symbol_name_entry& named(const char* name)
{
    for (const symbol_name_entry* e = symbol_names; e->range != symrange_end; ++e)
        if (std::strcmp(e->name, name) == 0)
            return *e;
    ADD_FAILURE() << "no symbol named " << name;
    return symbol_names[0];
}

TEST_F(Symbols, EachGlyphRangeMapsToItsDefaultSymbolAndColour)
{
    struct range_case {
        const char* what;
        int glyph;
        int index;
        char ch;
        int colour;
        unsigned special;
    };
    // The indices follow from the layout of the table: map symbols from 0, object classes from 96,
    // monster classes from 114 and warnings from 175. A weapon is 96 plus its class, the dog 114 +
    // 4 = 118, and warning 5 is 175 + 5 = 180. A corpse takes the food symbol with the colour of
    // its species; a statue takes the letter of its species with the white of the statue kind.
    // Beams have four segments to a kind, so 7 * 4 + 3 is the last segment of kind 7.
    const range_case cases[] = {
        {"monster", glyph_monster_first + dog, 114 + 4, 'd', dog_colour, 0},
        {"pet", glyph_pet_first + dog, 114 + 4, 'd', dog_colour, special_pet},
        {"unseen marker", glyph_invisible, symbol_invisible, 'I', NO_COLOR, special_invisible},
        {"detected", glyph_detected_first + dog, 114 + 4, 'd', dog_colour, special_detected},
        {"corpse", glyph_corpse_first + dog, 96 + CLASS_FOOD, '%', dog_colour, special_corpse},
        {"ridden", glyph_ridden_first + dog, 114 + 4, 'd', dog_colour, special_ridden},
        {"object", glyph_object_first + sword, 96 + CLASS_WEAPON, ')', sword_colour, 0},
        {"boulder", glyph_object_first + KIND_BOULDER, symbol_boulder, '`', CLR_GRAY, 0},
        {"stone", cmap_to_glyph(S_stone), S_stone, ' ', NO_COLOR, 0},
        {"fountain", cmap_to_glyph(S_fountain), S_fountain, '{', CLR_BRIGHT_BLUE, 0},
        {"throne", cmap_to_glyph(S_throne), S_throne, '\\', CLR_YELLOW, 0},
        {"arrow trap", trap_kind_to_glyph(1), S_arrow_trap, '^', CLR_CYAN, 0},
        {"web", trap_kind_to_glyph(18), S_web, '"', CLR_GRAY, 0},
        {"vibrating square", trap_kind_to_glyph(23), S_vibrating_square, '~', CLR_MAGENTA, 0},
        {"swallow top left", swallow_to_glyph(dog, S_sw_tl), S_sw_tl, '/', dog_colour, 0},
        {"explosion centre", explosion_to_glyph(1, S_explode5), S_explode5, ' ', CLR_GREEN, 0},
        {"explosion corner", explosion_to_glyph(6, S_explode9), S_explode9, '/', CLR_WHITE, 0},
        {"beam", glyph_zap_first + 1 * 4 + 1, S_hbeam, '-', CLR_ORANGE, 0},
        {"beam diagonal", glyph_zap_first + 7 * 4 + 3, S_rslant, '/', CLR_YELLOW, 0},
        {"warning 0", warning_to_glyph(0), 175, '0', CLR_WHITE, 0},
        {"warning 5", warning_to_glyph(5), 180, '5', CLR_BRIGHT_MAGENTA, 0},
        {"statue", glyph_statue_first + dog, 114 + 4, 'd', CLR_WHITE, special_statue},
    };
    for (const range_case& c : cases) {
        // Puts the name of the case into a failure message, since the checks below sit in a loop
        // and share their line numbers.
        SCOPED_TRACE(c.what);
        mapped m = map(c.glyph);
        EXPECT_EQ(m.index, c.index);
        // The mapped character is an int without a sign; the cast keeps a char above 127 from
        // comparing as a negative number.
        EXPECT_EQ(m.ch, static_cast<unsigned char>(c.ch));
        EXPECT_EQ(m.colour, c.colour);
        EXPECT_EQ(m.special, c.special);
    }
}

TEST_F(Symbols, ColourComesOffWithTheOptionOrWhenThePortLacksIt)
{
    // With the option off, the port's own ability does not matter: monsters, map symbols and
    // warnings alike come out without colour.
    iflags.color = false;
    EXPECT_EQ(map(glyph_monster_first + dog).colour, NO_COLOR);
    EXPECT_EQ(map(cmap_to_glyph(S_fountain)).colour, NO_COLOR);
    EXPECT_EQ(map(warning_to_glyph(5)).colour, NO_COLOR);

    iflags.color = true;
    // One colour is taken from the port. The fountain, which uses it, gets no colour at all and
    // not a near one, while the pool in plain blue is untouched.
    live_port.colour_flags[CLR_BRIGHT_BLUE] = 0;
    EXPECT_EQ(map(cmap_to_glyph(S_fountain)).colour, NO_COLOR);
    EXPECT_EQ(map(cmap_to_glyph(S_pool)).colour, CLR_BLUE);
}

TEST_F(Symbols, PilesAreMarkedButNeverOnBouldersOrWhileHallucinating)
{
    // Two swords on one square make a pile, the single sword beside it does not, and the third
    // square holds two boulders.
    add_object(10, 5, sword);
    add_object(10, 5, sword);
    add_object(11, 5, sword);
    add_object(12, 5, KIND_BOULDER);
    add_object(12, 5, KIND_BOULDER);

    EXPECT_EQ(map(glyph_object_first + sword, 10, 5).special, special_pile);
    EXPECT_EQ(map(glyph_object_first + sword, 11, 5).special, 0u);
    // The pile bit is added to the bit of the glyph's range and does not replace it.
    EXPECT_EQ(map(glyph_statue_first + dog, 10, 5).special, special_statue | special_pile);
    EXPECT_EQ(map(glyph_corpse_first + dog, 10, 5).special, special_corpse | special_pile);
    // Two objects lie here, but a boulder glyph is never marked.
    EXPECT_EQ(map(glyph_object_first + KIND_BOULDER, 12, 5).special, 0u);

    // Hallucination takes away the pile bit alone; a corpse glyph keeps its own bit.
    hero.props[prop_hallucination].intrinsic = 100;
    EXPECT_EQ(map(glyph_object_first + sword, 10, 5).special, 0u);
    EXPECT_EQ(map(glyph_corpse_first + dog, 10, 5).special, special_corpse);
}

TEST_F(Symbols, LitCorridorsDrawnLikeDarkOnesAreWhite)
{
    // Both corridors share one character by default, so colour has to tell them apart and the lit
    // one turns white.
    EXPECT_EQ(map(cmap_to_glyph(S_litcorr)).colour, CLR_WHITE);
    EXPECT_EQ(map(cmap_to_glyph(S_corr)).colour, CLR_GRAY);

    set_primary_override(named("S_litcorr"), '%');
    // An override reaches the shown symbols through this call; setting it does not change what is
    // drawn by itself. With '%' the lit corridor has its own character and goes back to its own
    // gray.
    set_shown_symbols(1);
    EXPECT_EQ(map(cmap_to_glyph(S_litcorr)).colour, CLR_GRAY);
    EXPECT_EQ(map(cmap_to_glyph(S_litcorr)).ch, '%');
}

TEST_F(Symbols, LavaDrawnLikeWaterWithoutColourIsFlagged)
{
    // Without colour, nothing but the special bit can tell lava from water that has the same
    // character.
    iflags.color = false;
    // The defaults already draw lava and pools alike.
    mapped lava = map(cmap_to_glyph(S_lava));
    EXPECT_EQ(lava.special, special_lava_as_water);
    EXPECT_EQ(lava.colour, NO_COLOR);

    // The characters differ now, so the bit is no longer needed.
    set_primary_override(named("S_lava"), '~');
    set_shown_symbols(1);
    EXPECT_EQ(map(cmap_to_glyph(S_lava)).special, 0u);

    // Red sets lava apart here, so the bit stays off with colour on.
    iflags.color = true;
    set_shown_symbols(0);
    EXPECT_EQ(map(cmap_to_glyph(S_lava)).special, 0u);
    EXPECT_EQ(map(cmap_to_glyph(S_lava)).colour, CLR_RED);
}

TEST_F(Symbols, TheHeroIsWhiteWithShowraceInHisOwnForm)
{
    hero.x = 20;
    hero.y = 7;
    EXPECT_EQ(map(glyph_monster_first + dog, 20, 7).colour, dog_colour);
    // The white needs three things at once: the option, the hero's own square and his own form.
    // The checks round it take them away one at a time.
    game_flags.showrace = true;
    EXPECT_EQ(map(glyph_monster_first + dog, 20, 7).colour, CLR_WHITE);
    EXPECT_EQ(map(glyph_monster_first + dog, 21, 7).colour, dog_colour);
    // A current form of 5 against a base form of 0 means that the hero has changed shape, and the
    // glyph goes back to the species' colour.
    hero.cur_form = dog;
    hero.base_form = 0;
    EXPECT_EQ(map(glyph_monster_first + dog, 20, 7).colour, dog_colour);
}

TEST_F(Symbols, TheDefaultRogueSetHasItsOwnCharactersAndNoColour)
{
    enter_rogue_level();
    EXPECT_EQ(active_symbol_set, symset_rogue);
    // The default rogue set carries this flag from the start, which is why the glyphs further down
    // have no colour on a port that could draw them.
    EXPECT_NE(symset[symset_rogue].flags & symset_no_colour, 0u);

    // Both stairs share one character and so do the doors, so on this level the character does not
    // tell which one it is.
    EXPECT_EQ(map(cmap_to_glyph(S_upstair)).ch, '%');
    EXPECT_EQ(map(cmap_to_glyph(S_dnstair)).ch, '%');
    EXPECT_EQ(map(cmap_to_glyph(S_ndoor)).ch, '+');
    EXPECT_EQ(map(cmap_to_glyph(S_hodoor)).ch, '+');
    EXPECT_EQ(map(glyph_object_first + sword).ch, ')');
    EXPECT_EQ(map(glyph_corpse_first + dog).ch, ':');
    // Classes without a prepared object kind are read straight from the shown table, at 96 plus
    // the class.
    EXPECT_EQ(shown_symbols[96 + CLASS_AMULET], ',');
    EXPECT_EQ(shown_symbols[96 + CLASS_COIN], '*');
    EXPECT_EQ(shown_symbols[96 + CLASS_ARMOR], ']');
    // One glyph each from walls, floor, monsters, objects and warnings, to show that the flag
    // reaches past the map symbols.
    for (int glyph : {cmap_to_glyph(S_vwall), cmap_to_glyph(S_room), glyph_monster_first + dog,
                      glyph_object_first + sword, warning_to_glyph(3)})
        EXPECT_EQ(map(glyph).colour, NO_COLOR) << glyph;

    // The hero's level still counts as the rogue level here; it is the activated set that decides
    // which characters are shown.
    activate_symbol_set(symset_primary);
    EXPECT_EQ(map(cmap_to_glyph(S_upstair)).ch, '<');
    EXPECT_EQ(active_symbol_set, symset_primary);
}

TEST_F(Symbols, AColouredIbmRogueSetUsesTheRogueColours)
{
    // The colours below need both changes: the IBM handling and the no-colour flag taken off. The
    // other flags of the set are kept.
    symset[symset_rogue].handling = handling_ibm;
    symset[symset_rogue].flags &= ~symset_no_colour;
    enter_rogue_level();
    hero.x = 20;
    hero.y = 7;

    struct colour_case {
        int glyph, colour;
    };
    // The rogue colours replace the usual ones: the dog's brown and the sword's cyan are gone.
    // Doors go with the walls in brown, stairs and water with the floor in green, and the arrow
    // trap is magenta. Food is red and so is a statue. Monsters, pets, warnings and beams have no
    // colour, and neither do stone and the vibrating square.
    const colour_case cases[] = {
        {cmap_to_glyph(S_vwall), CLR_BROWN},
        {cmap_to_glyph(S_hcdoor), CLR_BROWN},
        {cmap_to_glyph(S_room), CLR_GREEN},
        {cmap_to_glyph(S_upstair), CLR_GREEN},
        {cmap_to_glyph(S_water), CLR_GREEN},
        {cmap_to_glyph(S_corr), CLR_GRAY},
        {cmap_to_glyph(S_litcorr), CLR_GRAY},
        {trap_kind_to_glyph(1), CLR_MAGENTA},
        {cmap_to_glyph(S_stone), NO_COLOR},
        {cmap_to_glyph(S_vibrating_square), NO_COLOR},
        {glyph_corpse_first + dog, CLR_RED},
        {glyph_object_first + sword, CLR_BRIGHT_BLUE},
        {glyph_statue_first + dog, CLR_RED},
        {glyph_monster_first + dog, NO_COLOR},
        {glyph_pet_first + dog, NO_COLOR},
        {warning_to_glyph(5), NO_COLOR},
        {glyph_zap_first + 4, NO_COLOR},
    };
    for (const colour_case& c : cases)
        EXPECT_EQ(map(c.glyph).colour, c.colour) << c.glyph;
    // The same monster glyph had no colour on square 1, 1; on the hero's square it is yellow.
    EXPECT_EQ(map(glyph_monster_first + dog, 20, 7).colour, CLR_YELLOW);
}

TEST_F(Symbols, AccessibilityOverridesMarkPetsAndTheHero)
{
    hero.x = 20;
    hero.y = 7;
    set_primary_override(named("S_pet_override"), 'P');
    set_primary_override(named("S_hero_override"), 'Y');
    set_shown_symbols(1);

    // Off by default: the overrides sit in the table but are not used.
    EXPECT_EQ(map(glyph_pet_first + dog).ch, 'd');

    system_options.accessibility = 1;
    mapped pet = map(glyph_pet_first + dog);
    // The index changes with the character, so a port that draws by index gets the override too.
    // The pet bit stays, as the range of the glyph has not changed.
    EXPECT_EQ(pet.index, symbol_pet_override);
    EXPECT_EQ(pet.ch, 'P');
    EXPECT_EQ(pet.special, special_pet);
    // The hero has no glyph range of his own here; the override goes by his square, and the same
    // glyph elsewhere stays a 'd'.
    EXPECT_EQ(map(glyph_monster_first + dog, 20, 7).ch, 'Y');
    EXPECT_EQ(map(glyph_monster_first + dog).ch, 'd');
    // The flag turns the overrides off for a single call while the system option stays on.
    EXPECT_EQ(map(glyph_pet_first + dog, 1, 1, g2s_no_accessibility).ch, 'd');
    EXPECT_EQ(map(glyph_monster_first + dog, 20, 7, g2s_no_accessibility).ch, 'd');

    // The rogue level asks the rogue set's overrides, which are unset.
    enter_rogue_level();
    // Back to 118, the plain monster symbol, although the primary override is still set.
    EXPECT_EQ(map(glyph_pet_first + dog).index, 114 + 4);
}

TEST_F(Symbols, OtherSymbolsFallBackToTheBoulderAndMarkerDefaults)
{
    // The lookup goes from the user's override to the set's own symbol and then to the default.
    // The boulder and the marker have a default; the pet and hero overrides have none, and 0 says
    // that they are unset.
    EXPECT_EQ(other_symbol_of(other_boulder, symset_primary), '`');
    EXPECT_EQ(other_symbol_of(other_invisible, symset_rogue), 'I');
    EXPECT_EQ(other_symbol_of(other_pet, symset_primary), 0);
    EXPECT_EQ(other_symbol_of(other_hero, symset_primary), 0);

    // The set's own symbol is tried first, then an override on top of it. The override wins
    // without removing the '0' below it, and the rogue set sees neither.
    set_primary_symbol(named("S_boulder"), '0');
    EXPECT_EQ(other_symbol_of(other_boulder, symset_primary), '0');
    set_primary_override(named("S_boulder"), 'B');
    EXPECT_EQ(other_symbol_of(other_boulder, symset_primary), 'B');
    EXPECT_EQ(other_symbol_of(other_boulder, symset_rogue), '`');
    set_shown_symbols(1);
    EXPECT_EQ(map(glyph_object_first + KIND_BOULDER).ch, 'B');

    // The defaults of a set keep the user's override but not the boulder of
    // the set loaded before.
    load_primary_defaults();
    EXPECT_EQ(primary_symbols[symbol_boulder], 'B');
    // With the override gone, the '0' put in next stands for a boulder that came from a loaded
    // set, and loading the defaults has to drop it.
    clear_primary_overrides();
    set_primary_symbol(named("S_boulder"), '0');
    load_primary_defaults();
    EXPECT_EQ(primary_symbols[symbol_boulder], '`');

    // A fresh start forgets the overrides.
    set_primary_override(named("S_boulder"), 'B');
    init_symbol_sets();
    EXPECT_EQ(primary_overrides[symbol_boulder], 0);
    // Mapped without another call of set_shown_symbols, so the shown boulder has gone back to its
    // default as well.
    EXPECT_EQ(map(glyph_object_first + KIND_BOULDER).ch, '`');
}

TEST_F(Symbols, ControlKeywordsChangeNoSymbol)
{
    // Control words share the name table with the symbols, but their index is no place in the
    // symbol tables. Used as one it would overwrite some other symbol, so the whole table is
    // compared with a copy made before.
    unsigned char before[symbol_count];
    std::memcpy(before, primary_symbols, sizeof before);
    set_primary_symbol(named("start"), 'x');
    set_primary_override(named("finish"), 'x');
    EXPECT_EQ(std::memcmp(before, primary_symbols, sizeof before), 0);
    // SetUp() left no override behind, so a single non-zero entry here would come from the calls
    // above.
    for (unsigned char ov : primary_overrides)
        EXPECT_EQ(ov, 0);
}

TEST_F(Symbols, ClearingASetKeepsItsNameUnlessAsked)
{
    symset[symset_primary].name = dup_string("Curses");
    symset[symset_primary].description = dup_string("a description");
    symset[symset_primary].handling = handling_curs;
    // Two flags that belong to a definition and one that tells the state of the set; only the last
    // is to survive the reload.
    symset[symset_primary].flags = symset_no_colour | symset_rogue_only | symset_loaded;

    load_primary_defaults();
    // The name outlives the defaults while the description and the handling are reset. The check
    // for null stops the test before the string comparison reads through it.
    ASSERT_NE(symset[symset_primary].name, nullptr);
    EXPECT_STREQ(symset[symset_primary].name, "Curses");
    EXPECT_EQ(symset[symset_primary].description, nullptr);
    EXPECT_EQ(symset[symset_primary].handling, handling_unknown);
    EXPECT_EQ(symset[symset_primary].flags, symset_loaded);

    // With true the name goes as well, which is how the fixture gets an empty entry.
    clear_symset_entry(symset_primary, true);
    EXPECT_EQ(symset[symset_primary].name, nullptr);
}

TEST_F(Symbols, ClassesAreFoundByTheirDefaultCharacters)
{
    // The search uses default characters and not the shown ones. The same character can mean
    // different things in the two tables: ']' is the strange class among objects and class 60
    // among monsters.
    EXPECT_EQ(char_to_object_class('['), CLASS_ARMOR);
    EXPECT_EQ(char_to_object_class(']'), CLASS_STRANGE);
    EXPECT_EQ(char_to_object_class('$'), CLASS_COIN);
    EXPECT_EQ(char_to_object_class('.'), CLASS_VENOM);
    // Venom is class 17, the last one, so 18 means that no class was found. The terminator
    // character gives the same answer.
    EXPECT_EQ(char_to_object_class('x'), 18);
    EXPECT_EQ(char_to_object_class(0), 18);
    EXPECT_EQ(char_to_monster_class('a'), 1);
    // Small letters are classes 1 to 26 and capitals follow: 'H' is 26 + 8 = 34 and 'J' is 36.
    EXPECT_EQ(char_to_monster_class('H'), 34);
    EXPECT_EQ(char_to_monster_class('J'), 36);
    EXPECT_EQ(char_to_monster_class(']'), 60);
    // By its place 'I' would be 35, but that character marks an unseen monster and finds no class.
    // 61 is one past the last class, 60.
    EXPECT_EQ(char_to_monster_class('I'), 61);
    EXPECT_EQ(char_to_monster_class(0), 61);
}

TEST_F(Symbols, TheNameTableNamesEverySymbolAtItsIndex)
{
    const char* map_names[] = {"S_stone", "S_vwall", "S_ndoor", "S_litcorr", "S_water",
                               "S_arrow_trap", "S_vibrating_square", "S_sw_br", "S_explode9"};
    // Spot checks at the ends of the groups: 0 and 95 are the first and last map symbols. Trap
    // kinds count from 1 and start at 42, so kind 23 lands on 64.
    const int map_indices[] = {0, 1, 12, 22, 41, 42, 64, 86, 95};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(named(map_names[i]).range, symrange_map);
        EXPECT_EQ(named(map_names[i]).index, map_indices[i]);
    }
    // Object names are 96 plus the class and monster names 114 plus the class, so the first of
    // each is 97 and 115. Both spellings of armour lead to the same index; the last monster entry,
    // 174, is right below the first warning.
    EXPECT_EQ(named("S_strange_obj").index, 97);
    EXPECT_EQ(named("S_armor").index, 99);
    EXPECT_EQ(named("S_armour").index, 99);
    EXPECT_EQ(named("S_venom").index, 113);
    EXPECT_EQ(named("S_ant").index, 115);
    EXPECT_EQ(named("S_worm_tail").index, 173);
    EXPECT_EQ(named("S_mimic_def").index, 174);
    EXPECT_EQ(named("S_boulder").index, symbol_boulder);
    EXPECT_EQ(named("S_hero_override").index, symbol_hero_override);
    EXPECT_EQ(named("colour").range, symrange_control);

    // Every map symbol is named once, in index order.
    int next_map = 0;
    for (const symbol_name_entry* e = symbol_names; e->range != symrange_end; ++e) {
        if (e->range == symrange_map) {
            EXPECT_EQ(e->index, next_map) << e->name;
            ++next_map;
        }
    }
    // Catches a list that is in order but stops short, which the loop alone would pass.
    EXPECT_EQ(next_map, map_symbol_count);
}

// Escapes.

TEST_F(Symbols, AnEncodedGlyphExpandsToItsShownSymbol)
{
    // Four hex digits of key and four of glyph: 291 is 0x0123, and 2359 is 9 * 256 + 3 * 16 + 7,
    // or 0x0937. The width is fixed, so the text after an escape is not taken for more digits.
    EXPECT_STREQ(encode_glyph(2359), "\\G01230937");
    std::string text = std::string("金") + encode_glyph(2359) + ":12";
    EXPECT_EQ(expand(text.c_str()), std::string("金 :12"));

    // The current symbols, not the defaults, are what the text shows.
    set_primary_override(named("S_stone"), '#');
    set_shown_symbols(1);
    EXPECT_EQ(expand(text.c_str()), std::string("金#:12"));

    // Digits in either case; the gold-piece glyph as the gold field writes it.
    object_kind saved_gold = object_kinds[410];
    object_kinds[410].kind_class = CLASS_COIN;
    EXPECT_EQ(expand("<\\G0123090c>"), "<$>");
    object_kinds[410] = saved_gold;
}

TEST_F(Symbols, EscapesOfAnotherKeyOrNoGlyphStayAsTyped)
{
    const char* kept[] = {
        "\\G01240937",      // another game's key
        "\\G0000",          // no key is 0
        "\\G",              // nothing after the G
        "\\Gzz",
        "\\G0123",          // the key but no glyph
        "\\G0123FFFF",      // the key and a number past the last glyph
    };
    for (const char* text : kept)
        EXPECT_EQ(expand(text), text);
    // The key is now 0x124, so the escape refused in the first case above expands to the blank of
    // stone, and the 'x' after its eight digits stays.
    game_context.random_encoding = 0x124;
    EXPECT_EQ(expand("\\G01240937x"), " x");
}

TEST_F(Symbols, BackslashesOutsideGlyphEscapes)
{
    struct escape_case {
        const char* text;
        const char* expanded;
    };
    // A doubled backslash gives one, a backslash before another character drops out, and one at
    // the very end is kept. The two-byte cases need the scan to step over whole characters; going
    // byte by byte it would take the second half of one for the start of an escape.
    const escape_case cases[] = {
        {"a\\\\b", "a\\b"},
        {"a\\xb", "axb"},
        {"ab\\", "ab\\"},
        {"", ""},
        // The second byte of 表 is a backslash; with a G after it, it is no escape.
        {"表G01230937", "表G01230937"},
        {"表\\G01230937", "表 "},
        // A backslash before a two-byte character drops and the pair stays whole.
        {"\\表G0123", "表G0123"},
        // A lead byte that ends the text goes alone.
        {"ab\x95", "ab\x95"},
    };
    for (const escape_case& c : cases)
        EXPECT_EQ(expand(c.text), c.expanded) << c.text;
    // The buffer starts with other text, so this shows that a null text writes an empty string and
    // does not just leave the buffer alone.
    char out[4] = "zz";
    EXPECT_STREQ(expand_glyph_escapes(out, nullptr), "");
}

TEST_F(Symbols, EscapedTextReachesThePortExpanded)
{
    std::string line = std::string("金") + encode_glyph(cmap_to_glyph(S_fountain));
    put_escaped_text(message_window, 0, line.c_str());
    // A text longer than the usual line buffer is expanded whole.
    std::string long_line(300, 'x');
    long_line += encode_glyph(cmap_to_glyph(S_pool));
    put_escaped_text(message_window, 0, long_line.c_str());
    // A null text still reaches the port as an empty line, which is why three lines are expected.
    put_escaped_text(message_window, 0, nullptr);

    std::vector<std::string> lines = messages();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::string("金{"));
    EXPECT_EQ(lines[1], std::string(300, 'x') + "}");
    EXPECT_EQ(lines[2], "");
}

} // namespace
