// The object kinds the game names by number, one name each, in table order.
// The kinds most modules reach through objects.h (gems, candles, lamps, the
// corpse, boulder and statue, the frame's tools) are named there; this header
// names the rest. A module includes it instead of keeping a number of its own.
#pragma once

constexpr int KIND_STRANGE_OBJECT = 0;

// Weapons.
constexpr int KIND_ARROW = 1;
constexpr int KIND_ELVEN_ARROW = 2;
constexpr int KIND_YA = 5;
constexpr int KIND_CROSSBOW_BOLT = 6;
constexpr int KIND_DART = 7;
constexpr int KIND_BOOMERANG = 9;
constexpr int KIND_TRIDENT = 16;
constexpr int KIND_DAGGER = 17;
constexpr int KIND_WORM_TOOTH = 25;
constexpr int KIND_CRYSKNIFE = 26;
constexpr int KIND_AXE = 27;
constexpr int KIND_BATTLE_AXE = 28;
constexpr int KIND_SHORT_SWORD = 29;
constexpr int KIND_BROADSWORD = 35;
constexpr int KIND_ELVEN_BROADSWORD = 36;
constexpr int KIND_LONG_SWORD = 37;
constexpr int KIND_TWO_HANDED_SWORD = 38;
constexpr int KIND_KATANA = 39;
constexpr int KIND_TSURUGI = 40;
constexpr int KIND_RUNESWORD = 41;
constexpr int KIND_PARTISAN = 42;
constexpr int KIND_RANSEUR = 43;
constexpr int KIND_SPETUM = 44;
constexpr int KIND_HALBERD = 47;
constexpr int KIND_BARDICHE = 48;
constexpr int KIND_VOULGE = 49;
constexpr int KIND_DWARVISH_MATTOCK = 50;
constexpr int KIND_GUISARME = 52;
constexpr int KIND_BILL_GUISARME = 53;
constexpr int KIND_LUCERN_HAMMER = 54;
constexpr int KIND_MACE = 56;
constexpr int KIND_MORNING_STAR = 57;
constexpr int KIND_WAR_HAMMER = 58;
constexpr int KIND_CLUB = 59;
constexpr int KIND_RUBBER_HOSE = 60;
constexpr int KIND_QUARTERSTAFF = 61;
constexpr int KIND_AKLYS = 62;
constexpr int KIND_FLAIL = 63;
constexpr int KIND_ELVEN_BOW = 66;
constexpr int KIND_YUMI = 68;
constexpr int KIND_SLING = 69;

// Armour. The dragon scale mails and the scales run in the same colour order.
constexpr int KIND_ELVEN_LEATHER_HELM = 71;
constexpr int KIND_DWARVISH_IRON_HELM = 73;
constexpr int KIND_FEDORA = 74;
constexpr int KIND_CORNUTHAUM = 75;
constexpr int KIND_DUNCE_CAP = 76;
constexpr int KIND_HELM_OF_OPPOSITE_ALIGNMENT = 80;
constexpr int KIND_FIRST_DRAGON_SCALE_MAIL = 82;
constexpr int KIND_LAST_DRAGON_SCALE_MAIL = 90;
constexpr int KIND_FIRST_DRAGON_SCALES = 91;
constexpr int KIND_LAST_DRAGON_SCALES = 99;
constexpr int KIND_SPLINT_MAIL = 103;
constexpr int KIND_LEATHER_ARMOR = 113;
constexpr int KIND_LEATHER_JACKET = 114;
constexpr int KIND_TSHIRT = 116;
constexpr int KIND_MUMMY_WRAPPING = 117;
constexpr int KIND_OILSKIN_CLOAK = 121;
constexpr int KIND_ROBE = 122;
constexpr int KIND_ALCHEMY_SMOCK = 123;
constexpr int KIND_ELVEN_SHIELD = 130;
constexpr int KIND_ORCISH_SHIELD = 132;
constexpr int KIND_SHIELD_OF_REFLECTION = 135;
constexpr int KIND_FUMBLE_GLOVES = 137;
constexpr int KIND_POWER_GAUNTLETS = 138;
constexpr int KIND_LOW_BOOTS = 140;
constexpr int KIND_IRON_SHOES = 141;
constexpr int KIND_FUMBLE_BOOTS = 148;
constexpr int KIND_LEVITATION_BOOTS = 149;

// Rings and amulets.
constexpr int KIND_RING_OF_PROTECTION = 155;
constexpr int KIND_RING_LEVITATION = 160;
constexpr int KIND_RING_HUNGER = 161;
constexpr int KIND_RING_AGGRAVATE = 162;
constexpr int KIND_RING_POISON_RESISTANCE = 165;
constexpr int KIND_RING_TELEPORT = 171;
constexpr int KIND_RING_POLYMORPH = 173;
constexpr int KIND_RING_POLYMORPH_CONTROL = 174;
constexpr int KIND_AMULET_ESP = 178;
constexpr int KIND_AMULET_OF_LIFE_SAVING = 179;
constexpr int KIND_AMULET_STRANGLE = 180;
constexpr int KIND_AMULET_RESTFUL = 181;
constexpr int KIND_AMULET_CHANGE = 183;
constexpr int KIND_AMULET_OF_BREATHING = 186;
constexpr int KIND_FAKE_AMULET = 187;

// Tools. The containers run from the large box to the bag of tricks.
constexpr int KIND_LARGE_BOX = 189;
constexpr int KIND_CHEST = 190;
constexpr int KIND_ICE_BOX = 191;
constexpr int KIND_SACK = 192;
constexpr int KIND_OILSKIN_SACK = 193;
constexpr int KIND_BAG_OF_HOLDING = 194;
constexpr int KIND_BAG_OF_TRICKS = 195;
constexpr int KIND_FIRST_CONTAINER = KIND_LARGE_BOX;
constexpr int KIND_LAST_CONTAINER = KIND_BAG_OF_TRICKS;
constexpr int KIND_LOCK_PICK = 197;
constexpr int KIND_EXPENSIVE_CAMERA = 204;
constexpr int KIND_MIRROR = 205;
constexpr int KIND_LENSES = 207;
constexpr int KIND_SADDLE = 210;
constexpr int KIND_TINNING_KIT = 213;
constexpr int KIND_TIN_OPENER = 214;
constexpr int KIND_GREASE = 215;
constexpr int KIND_FIGURINE = 216;
constexpr int KIND_WOODEN_FLUTE = 222;
constexpr int KIND_MAGIC_FLUTE = 223;
constexpr int KIND_FROST_HORN = 225;
constexpr int KIND_FIRE_HORN = 226;
constexpr int KIND_HORN_OF_PLENTY = 227;
constexpr int KIND_MAGIC_HARP = 229;
constexpr int KIND_BELL = 230;
constexpr int KIND_BUGLE = 231;
constexpr int KIND_DRUM_OF_EARTHQUAKE = 233;
constexpr int KIND_GRAPPLING_HOOK = 235;

// Food. The four globs stand together.
constexpr int KIND_EGG = 241;
constexpr int KIND_MEAT_RING = 245;
constexpr int KIND_FIRST_GLOB = 246;
constexpr int KIND_LAST_GLOB = 249;
constexpr int KIND_KELP = 250;
constexpr int KIND_MELON = 255;
constexpr int KIND_GARLIC = 259;
constexpr int KIND_SLIME_MOLD = 260;
constexpr int KIND_CREAM_PIE = 262;
constexpr int KIND_TIN = 271;

// Potions, scrolls and spellbooks.
constexpr int KIND_FIRST_POTION = 272;
constexpr int KIND_POT_RESTORE_ABILITY = 273;
constexpr int KIND_POT_BLINDNESS = 275;
constexpr int KIND_POT_HALLUCINATION = 279;
constexpr int KIND_POT_FULL_HEALING = 290;
constexpr int KIND_POT_POLYMORPH = 291;
constexpr int KIND_POT_SICKNESS = 293;
constexpr int KIND_POT_ACID = 295;
constexpr int KIND_SCARE_MONSTER = 301;
constexpr int KIND_ENCHANT_WEAPON = 303;
constexpr int KIND_SCROLL_OF_TELEPORTATION = 308;
constexpr int KIND_AMNESIA_SCROLL = 313;
constexpr int KIND_FIRE_SCROLL = 314;
constexpr int KIND_BLANK_SCROLL = 339;
constexpr int KIND_SPE_DIG = 340;
constexpr int KIND_SPE_HEALING = 348;
constexpr int KIND_SPE_FORCE_BOLT = 350;
constexpr int KIND_SPE_EXTRA_HEALING = 365;
constexpr int KIND_SPE_POLYMORPH = 373;
constexpr int KIND_SPE_BLANK = 380;
constexpr int KIND_NOVEL = 381;

// Wands, from the first to the last of the class.
constexpr int KIND_FIRST_WAND = 383;
constexpr int KIND_WAND_WISHING = 387;
constexpr int KIND_WAND_POLYMORPH = 394;
constexpr int KIND_WAND_CANCELLATION = 395;
constexpr int KIND_WAND_FIRE = 402;
constexpr int KIND_LAST_WAND = 406;

// Gems and stones; the worthless glass follows the valuable gems.
constexpr int KIND_FIRST_WORTHLESS_GLASS = 433;
constexpr int KIND_LUCKSTONE = 442;
constexpr int KIND_LOADSTONE = 443;
constexpr int KIND_TOUCHSTONE = 444;
constexpr int KIND_FLINT = 445;
constexpr int KIND_ROCK = 446;

// The ball and chain, and the venoms.
constexpr int KIND_HEAVY_IRON_BALL = 449;
constexpr int KIND_IRON_CHAIN = 450;
constexpr int KIND_BLINDING_VENOM = 451;
constexpr int KIND_ACID_VENOM = 452;
