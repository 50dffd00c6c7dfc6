// The row numbers of the species and the monster class numbers that code names.
#pragma once

// Monster classes, as the class field of a species row holds them.
constexpr int S_blob = 2, S_dog = 4, S_eye = 5, S_imp = 9, S_jelly = 10, S_kobold = 11,
              S_leprechaun = 12, S_mimic = 13, S_nymph = 14, S_orc = 15, S_piercer = 16,
              S_rodent = 18,
              S_spider = 19, S_unicorn = 21, S_vortex = 22, S_worm = 23, S_light = 25, S_bat = 28,
              S_centaur = 29, S_dragon = 30, S_elemental = 31, S_fungus = 32,
              S_giant = 34, S_invisible = 35,
              S_jabberwock = 36, S_police = 37, S_lich = 38, S_mummy = 39, S_naga = 40, S_ogre = 41,
              S_pudding = 42, S_snake = 45, S_troll = 46, S_vampire = 48, S_wraith = 49,
              S_xorn = 50, S_zombie = 52, S_human = 53, S_ghost = 54, S_golem = 55, S_eel = 57,
              S_worm_tail = 59,
              S_mimic_def = 60;

// Species, by their row in the species table.
constexpr int PM_KILLER_BEE = 1, PM_QUEEN_BEE = 5, PM_CHICKATRICE = 9, PM_COCKATRICE = 10,
              PM_FLOATING_EYE = 28, PM_FLAMING_SPHERE = 30,
              PM_SHOCKING_SPHERE = 31, PM_GREMLIN = 39, PM_GARGOYLE = 40, PM_WINGED_GARGOYLE = 41,
              PM_DWARF = 43, PM_MIND_FLAYER = 47, PM_MASTER_MIND_FLAYER = 48, PM_MANES = 49,
              PM_TENGU = 54, PM_ORC = 71, PM_ROTHE = 80, PM_WUMPUS = 83, PM_ROCK_MOLE = 91,
              PM_SQUIRREL = 92, PM_PONY = 99, PM_WHITE_UNICORN = 100, PM_GRAY_UNICORN = 101,
              PM_BLACK_UNICORN = 102, PM_FOG_CLOUD = 105, PM_DUST_VORTEX = 106,
              PM_ICE_VORTEX = 107, PM_ENERGY_VORTEX = 108, PM_STEAM_VORTEX = 109,
              PM_FIRE_VORTEX = 110, PM_LONG_WORM_YOUNG = 111, PM_LONG_WORM = 113,
              PM_GRID_BUG = 115, PM_BLACK_LIGHT = 118, PM_ANGEL = 122, PM_KI_RIN = 123,
              PM_BAT = 125, PM_GIANT_BAT = 126, PM_RAVEN = 127, PM_VAMPIRE_BAT = 128,
              PM_BABY_GRAY_DRAGON = 132, PM_BABY_YELLOW_DRAGON = 140, PM_STALKER = 150,
              PM_AIR_ELEMENTAL = 151, PM_FIRE_ELEMENTAL = 152, PM_EARTH_ELEMENTAL = 153,
              PM_WATER_ELEMENTAL = 154, PM_LICHEN = 155, PM_ETTIN = 171, PM_MINOTAUR = 174,
              PM_JABBERWOCK = 175, PM_KOBOLD_MUMMY = 184,
              PM_GREEN_SLIME = 205, PM_VAMPIRE = 222, PM_VAMPIRE_LORD = 223, PM_VLAD = 224,
              PM_NAZGUL = 227, PM_KOBOLD_ZOMBIE = 235, PM_STRAW_GOLEM = 245, PM_PAPER_GOLEM = 246,
              PM_ROPE_GOLEM = 247, PM_GOLD_GOLEM = 248, PM_LEATHER_GOLEM = 249, PM_WOOD_GOLEM = 250,
              PM_CLAY_GOLEM = 252, PM_STONE_GOLEM = 253, PM_GLASS_GOLEM = 254, PM_HUMAN = 256, PM_ELF = 260,
              PM_SHOPKEEPER = 267, PM_ORACLE = 270, PM_ALIGNED_PRIEST = 271, PM_HIGH_PRIEST = 272,
              PM_SOLDIER = 273, PM_SERGEANT = 274, PM_LIEUTENANT = 276, PM_CAPTAIN = 277,
              PM_WIZARD_OF_YENDOR = 281, PM_CROESUS = 282, PM_GHOST = 283, PM_SHADE = 284,
              PM_HORNED_DEVIL = 287, PM_ERINYS = 289, PM_MARILITH = 291, PM_BALROG = 299,
              PM_ASMODEUS = 306, PM_DEATH = 308, PM_PESTILENCE = 309, PM_FAMINE = 310,
              PM_JELLYFISH = 312, PM_SHARK = 314, PM_GIANT_EEL = 315, PM_KRAKEN = 317,
              PM_LIZARD = 322, PM_SALAMANDER = 325, PM_LONG_WORM_TAIL = 326,
              PM_GELATINOUS_CUBE = 8, PM_BUGBEAR = 44, PM_CAVE_SPIDER = 93, PM_GIANT_SPIDER = 95,
              PM_TRAPPER = 98, PM_BROWN_PUDDING = 204, PM_BLACK_PUDDING = 206, PM_PIT_VIPER = 214,
              PM_OWLBEAR = 231, PM_IRON_GOLEM = 255, PM_WATCHMAN = 278, PM_WATCH_CAPTAIN = 279,
              PM_MEDUSA = 280, PM_SUCCUBUS = 286, PM_INCUBUS = 288, PM_PIT_FIEND = 297;

// The role species, first to last in their rows.
constexpr int PM_ARCHEOLOGIST = 327, PM_BARBARIAN = 328, PM_CAVEMAN = 329, PM_HEALER = 331,
              PM_KNIGHT = 332, PM_MONK = 333, PM_PRIEST = 334, PM_RANGER = 336, PM_ROGUE = 337,
              PM_SAMURAI = 338, PM_TOURIST = 339, PM_VALKYRIE = 340, PM_WIZARD = 341;

// The rows of the roles, and the three Riders, each stand together.
constexpr bool is_role_species(int species_index)
{
    // Both ends count, so 327 and 341 pass while 326, the long worm tail, and 342 fail. Rows 330
    // and 335 have no constant above but lie inside the range and pass as well. Because this is a
    // pure range test, a role row moved outside it would stop counting, and an unrelated row put
    // inside it would start to. A negative index, such as the -1 of a failed name look-up, gives
    // false.
    return species_index >= PM_ARCHEOLOGIST && species_index <= PM_WIZARD;
}
// Takes a row number. species_predicates.cpp has a test of the same name for a pointer to a row,
// and there the argument's type picks between the two. The number is not checked against the size
// of the table and needs no check first: -1 or a number past the last row simply gives false,
// since nothing is looked up.
constexpr bool is_rider(int species_index)
{
    // Only the two ends are named: 308 and 310 pass, and Pestilence at 309 passes by lying between
    // them, while 307 and 311 fail. The constants must keep this order. If PM_DEATH were ever
    // numbered above PM_FAMINE, the range would be empty and no index would pass.
    return species_index >= PM_DEATH && species_index <= PM_FAMINE;
}
