// The status lines: evaluating the hero's status fields into two alternating
// value sets and sending what changed to the window port, field by field or
// as two lines of text. The field and rule records live here; the highlight
// rules, the text lines and the menus have their own modules.
#pragma once
#include <cstdint>

// Field numbers, and the three numbers that are only arguments.
enum status_field : int {
    BL_TITLE = 0, BL_STR, BL_DX, BL_CO, BL_IN, BL_WI, BL_CH, BL_ALIGN, BL_SCORE, BL_CAP,
    BL_GOLD, BL_ENE, BL_ENEMAX, BL_XP, BL_AC, BL_HD, BL_TIME, BL_HUNGER, BL_HP, BL_HPMAX,
    BL_LEVELDESC, BL_EXP, BL_CONDITION,
};
constexpr int BL_FLUSH = -1;
constexpr int BL_RESET = -2;
constexpr int BL_CHARACTERISTICS = -3;
constexpr int status_field_count = 23;
constexpr int status_no_colour = 8;

// Kinds of a field's value.
enum status_value_kind : std::uint32_t {
    kind_none = 0, kind_int, kind_long, kind_string, kind_mask, kind_uint, kind_ulong,
};

union status_value {
    std::int32_t a_int;
    std::int32_t a_long;
    std::uint32_t a_mask;
};

// Kinds and relations of a highlight rule.
enum : std::int32_t {
    hl_percent = 100, hl_absolute = 101, hl_updown = 102, hl_condition = 103, hl_textmatch = 104,
    hl_always = 105,
};
enum : std::int32_t { rel_eq = 0, rel_lt = 1, rel_le = 2, rel_ge = 3, rel_gt = 4, rel_text = 5 };

// Highlight attribute bits, kept in bits 8..15 of a colour word.
enum : int {
    hl_attr_none = 0x01, hl_attr_bold = 0x02, hl_attr_inverse = 0x04, hl_attr_underline = 0x08,
    hl_attr_blink = 0x10, hl_attr_dim = 0x20,
};

struct highlight_rule {
    std::int32_t field;
    bool set;
    std::uint32_t value_kind;
    status_value threshold;
    std::int32_t kind;
    char text[80];
    // Text rules of carrying-capacity, hunger and alignment name a state
    // (encumbrance level, hunger state, alignment type) and match the state
    // the field shows, whatever its word; -1000 for every other rule.
    std::int32_t state;
    std::int32_t relation;
    std::int32_t colour_word;       // colour in bits 0..7, attribute bits above
    highlight_rule* next;
};
constexpr std::int32_t no_rule_state = -1000;

struct blstat {
    const char* name;
    const char* format;
    std::int32_t expiry_turn;
    bool sent;
    bool percent_relevant;
    std::int16_t last_percent;
    std::uint32_t kind;
    status_value value;
    char* text;
    std::int32_t text_capacity;
    std::int32_t max_field;         // 21 for level progress, -1 none
    std::int32_t field;
    highlight_rule* current_rule;
    highlight_rule* rules;          // shared by both sets
};

// The two value sets; current_status_set is the one evaluated last.
extern blstat blstats[2][status_field_count];
extern int current_status_set;

// Condition bits of field 22, in table order.
constexpr int condition_count = 13;
struct condition_entry {
    std::uint32_t mask;
    const char* name;
    const char* word;               // with its leading blank, for the second text line
};
extern const condition_entry condition_table[condition_count];
constexpr std::uint32_t condition_all = 0x1FFF;

// Words the status shows.
extern const char* const hunger_words[7];
extern const char* const encumbrance_words[6];  // 0 is empty
const char* status_alignment_word(int align_type);

// With reassess false, the one full set-up once the standing windows exist;
// with reassess true, only re-decides which fields are shown.
void status_initialize(bool reassess);
// The status refresh; callers test the refresh requests first. Clears all three.
void refresh_status();
// Refresh when only the turn counter is due (iflags.status_time_wanted).
void refresh_status_time();
void evaluate_status_fields();
// Ends temporary highlights whose time is up; once per hero action while
// statushilites is on.
void expire_status_highlights();
// Restarts temporary highlights: every expiry turn cleared and a full
// update asked for (statushilites changed, or a highlight rule changed).
void restart_status_highlights();
// Re-tests whether the coin symbol is printable; while it is not, the
// status shows '$'.
void check_gold_symbol();
bool gold_symbol_unprintable();
// The port's status_finish, then every text and rule freed.
void shut_down_status();

int compare_blstat(const blstat* previous, const blstat* current);
int percentage(const blstat* value, const blstat* maximum);
int level_progress_percent();
// For the experience code: whether the level progress now selects another
// highlight rule for the experience level.
bool level_percent_rule_changed();
char* format_status_value(char* buffer, status_value value, std::uint32_t kind);
const char* status_field_name(int field);
int status_encumbrance_index();
int status_hunger_index();
const char* strength_text(int strength);
// The names of the set condition bits joined by '+', or the alias of
// exactly that mask.
const char* condition_mask_text(std::uint32_t mask);
// The location part of the status; 1 on a named level, else 0.
int level_status_text(char* buffer);
// The gold text "symbol:amount"; dump-log and unprintable coins show '$'.
long status_gold_amount();
const char* status_gold_symbol();

// Parses a whole hilite_status value (rules separated by blanks). False on
// the first refused entry; the entries before it stay in force.
bool parse_hilite_status_option(const char* text, bool from_config_file);
// Frees every field's highlight rules (the negated hilite_status option).
void clear_highlight_rules();

// The rank or form part of the title field of a set: what follows the name
// and its blank.
const char* title_rank_part(int set);
// Upper-cases each ASCII letter that begins a form's name or follows a blank.
void capitalise_form_words(char* text);
