// Religion, shops and the quest: gods, prayer, priests, shopkeepers and
// bills, chatting, as the rest of the game calls them.
#pragma once
#include <cstdint>

// Commands of religion and shops. Each returns non-zero when game time
// passed.
int chat_command();
int dopay();                        // "pay"
int offer_command();
int pray_command();
int turn_undead_command();

// "秩序" (1), "中立" (0), "混沌" (-1), "無心" (-128), else "不明".
const char* alignment_word(int alignment);

// The ambient sounds of the level's special rooms and features.
void level_sounds();
// While the hero is inside a vault: counts the turns, summons the guard.
void vault_check();
// Plays the user's sound of every sound mapping that matches a shown message.
void play_msg_sounds(const char* text);

// The quest's progress, saved whole with the game: a bit word and the
// leader's monster id.
struct quest_status_record {
    std::uint32_t bits;
    std::uint32_t leader_id;
};
extern quest_status_record quest_status;
struct monst;
// The monster is the quest's leader; none is known before the leader is made.
bool is_quest_leader(const monst* m);
// Bits of the word that the choice of role settles.
constexpr int quest_leader_gender_shift = 20;    // two bits: 0 male, 1 female, 2 neuter
constexpr int quest_nemesis_gender_shift = 22;   // the same coding
constexpr int quest_god_gender_shift = 24;       // two bits: 1 when the hero's god is a goddess

// Quest texts: the index of "quest.dat", and one common text by number
// (1: the legacy introduction).
void load_qtlist();
void com_pager(int number);

// Brings the bill prices of unpaid gems up to date after a gem kind is
// learnt or forgotten.
void refresh_gem_prices();

struct obj;

// The gold inside the containers of the hero's inventory.
long contained_gold_total();

// The object with that id wherever it is kept (the hero's inventory, the
// floor, buried, migrating, monsters' inventories, and inside containers),
// or null.
obj* find_obj_by_id(std::uint32_t id);

// The quest artifact: whether the object is the hero role's, and what
// happens when the hero first gains it.
bool matches_quest_artifact(const obj* o);
void quest_artifact_gained(obj* o);
// Clears shop_free on every non-coin object inside the container, at all
// depths.
void clear_contents_no_charge(obj* container);
// Both objects are on one bill with one unit price.
bool same_price(const obj* o, const obj* other);
struct monst;
// The shopkeeper stands inside its own shop on its own level.
bool shk_in_own_shop(const monst* keeper);
// Charges the usage fee of an unpaid object.
void charge_unpaid_use(obj* o);
// Frees an object that is on no list. A billed object's entry moves to the
// heir; no bill is kept yet, so the object is simply freed.
void obfree(obj* o, obj* heir);

// Shop bills and prices as the object code calls them. No shop keeps a bill
// yet: no square is costly, no object is billed, nothing is charged.
struct monst;
struct room;
// 1 when the kind is not identified by sight, it is no glass gem and id is a
// multiple of 4: the price then goes up by a third.
int id_price_adjustment(const obj* o, std::uint32_t id);
bool square_is_costly(int x, int y);
// Whether the shop would bill the object; keeper receives its shopkeeper.
bool can_bill_obj(monst** keeper, const obj* o, const room* shop, bool reset);
long charge_for_stolen(obj* o, int x, int y);
long unpaid_cost(const obj* o, bool with_contents);
// The object is unpaid or holds unpaid objects.
bool is_or_holds_unpaid(const obj* o);
// The price the shop here asks for the object, 0 or less for none;
// no_charge receives the shop's no-charge flag of the object.
long shop_price_of(const obj* o, bool* no_charge);
void drop_from_bill(obj* o, monst* keeper);
// Bills an object; a used-up one is kept on the bill list.
void put_on_bill(obj* o, bool used_up, bool silent);
// The keeper of the shop at x, y notices goods taken by a hero outside it.
void shop_remote_theft(int x, int y);
void reprice_billed_obj(obj* o, long amount);
void splitbill(obj* o, obj* split_off);
void globby_bill_fixup(obj* glob, obj* absorbed);

// A SOUND statement: a message pattern and the sound file it plays.
void add_sound_mapping(const char* text);

struct monst;
// The monster is a shopkeeper whose record says it is following the hero.
bool shk_following_hero(const monst* m);

// The owner's possessive for an object, written into buffer (256 bytes):
// "あなたの" in the hero's inventory, a shopkeeper's name and "の" for shop
// goods, else nothing.
void owner_prefix(char* buffer, const obj* o);
// The name and title of a temple priest or minion, written into buffer (256
// bytes); returns buffer.
const char* temple_priest_name(const monst* m, char* buffer);
// The temple priest serves the hero's own alignment.
bool priest_shares_alignment(const monst* priest);
// The shopkeeper's name.
const char* shkname(const monst* m);
// The hero has left the shops of the room text left (on a level change when
// new_level), and has entered those of entered; he has entered the temple
// of the room number.
void hero_leaves_shop(const char* left, bool new_level);
void hero_enters_shop(const char* entered);
void hero_enters_temple(int room_number);

// A random line of a data file, its first line never chosen, unscrambled and
// cut to 255 bytes on a character boundary, in buffer (256 bytes). draw is
// the generator to use (rn2 or rn2_display). A file that cannot be opened is
// an internal error; it and an empty file give the empty text.
using line_draw_op = int (*)(int);
char* random_file_line(const char* file_name, char* buffer, line_draw_op draw);

struct room;
// Shops: stocks a new shop room of the shop-type row; nothing is stocked yet.
void stock_shop(room* r, int shop_type);
// What a mimic in a shop of that room kind poses as: a negative object kind,
// an object class, or 0 for any.
int shop_random_stock_item(int room_kind);
struct species;
// The quest's own pick of a random monster for its levels, or null.
species* quest_enemy_species();
// Records damage to the shop at x, y (a dug wall or door, a hole in the
// floor) for the shopkeeper to bill; none is recorded yet.
void add_shop_damage(int x, int y, long cost);
// The vault guard's move, also while it is parked off the map keeping its
// corridor.
int gd_move(monst* guard);
// The shopkeeper's and the temple priest's moves: -2 it died, another
// negative value when the ordinary mover is to take the turn, else the
// movement result; and the shopkeeper's check after it moved.
int shk_move(monst* keeper);
int priest_move(monst* priest);
void shk_after_move(monst* keeper);
// A temple priest forgets when it last spoke, before it is stored.
void reset_priest_msg_times(monst* priest);
// A shopkeeper's record was replaced by a copy: its shop follows the copy.
void replace_shopkeeper_record(monst* old_keeper, monst* new_keeper);

// The quest: a nemesis records whether it is awake next to the hero, and
// the leader, nemesis or prisoner speaks to the hero.
void note_nemesis_nearby(monst* m);
void quest_talk(monst* m);
// The square (the monster's own when one is given) lies in the temple
// whose priest protects the hero.
bool sanctuary_protects(const monst* m, int x, int y);
// The temple priest stands in its own temple, whose altar still has the
// priest's alignment.
bool priest_in_own_temple(const monst* priest);

// The vault guard may leave the game now; when not, the guard code keeps it
// parked off the map with no hit points.
bool guard_dismissed(monst* guard);
// The quest nemesis has died.
void quest_nemesis_died();
// The shop loses its keeper.
void shopkeeper_gone(monst* keeper);

// The shop's keeper stands inside it.
bool shop_is_attended(const room* shop);

// The god of the priest's temple may strike the hero who hit him.
void temple_god_strikes(monst* priest);

// Filled in by the owner's module: the hero, unable to pass walls, has no
// way out of his square.
bool hero_walled_in();

struct monst;
// Filled in by the owner's module: the arrival text a special level's
// script collected, printed and let go of; whether the quest leader lets
// the hero pass below the quest's home level, and whether the leader is
// dead; the quest's arrival events on its levels; a minion of the other
// side loses its truce on the astral plane.
void flush_level_message();
bool quest_descent_ok();
bool quest_leader_dead();
void quest_level_arrival();
void reset_endgame_hostility(monst* m);
