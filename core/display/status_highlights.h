// Status highlight rules: the hilite_status parser, the choice of a field's
// rule as it is sent, the condition colour masks, and the rules turned back
// into text lines for the menus and the option listing.
#pragma once
#include <cstdint>

#include "core/display/status.h"

// Words 0..15: the conditions shown in that colour; 16..20 those shown dim,
// blinking, underlined, inverse and bold. The port reads them with field 22.
constexpr int condition_mask_words = 21;
constexpr int cond_word_dim = 16, cond_word_blink = 17, cond_word_underline = 18,
              cond_word_inverse = 19, cond_word_bold = 20;
extern unsigned long condition_colour_masks[condition_mask_words];

// The English words of the text rules, by state; the hunger list names the
// not-hungry state "NotHungry", so that a rule line can hold it.
extern const char* const encumbrance_rule_words[5];     // levels 1..5
extern const char* const alignment_rule_words[3];       // chaotic, neutral, lawful
extern const char* const hunger_rule_words[7];          // states 0..6
// The word list of carrying-capacity, alignment or hunger; false for any
// other field.
bool state_word_list(int field, const char* const** words, int* count);
// The state of word index i of a field's list.
int rule_state_of_word(int field, int index);
// Title, alignment and dungeon level: fields whose value is their text.
bool is_string_field(int field);
// The highlight attribute bit of a text attribute value: hl_attr_none for
// "none" and "normal", 0 for a value that is no highlight attribute.
int highlight_attribute_bit(int attribute);
// Shows the conditions of mask with the attribute bits (adding them to the
// attribute words); exactly hl_attr_none takes them out of all five.
void apply_condition_attributes(std::uint32_t mask, int bits);
// "=", "<", "<=", ">=" or ">"; empty for anything else.
const char* relation_text(int relation);
// A threshold's digits with an optional leading '-', held to 32 bits.
long threshold_number(const char* text);
// Whether value may be the threshold of the rule (its field, kind, value
// kind and relation); when not, why gets the refusal.
bool threshold_in_range(const highlight_rule& rule, long value, char* why, int size);
bool percentage_threshold_valid(int relation, long percent);
// The rule's text: cut to 79 bytes on a character boundary, trailing
// blanks and tabs removed.
void set_rule_text(highlight_rule& rule, const char* text);

constexpr int hilite_max_parts = 21;
constexpr int hilite_part_size = 126;

bool parse_hilite_status_entry(char parts[][hilite_part_size], int count);
bool parse_condition_rule(char parts[][hilite_part_size], int count, int index);
std::uint32_t parse_condition_list(const char* text);
std::uint32_t condition_name_mask(const char* name);
// The field number (or BL_CHARACTERISTICS) a name stands for; -1 when none
// or more than one does.
int status_field_index(const char* name);
bool is_threshold_text(const char* text);
// The index of word among words[first..end), ignoring case; false if absent.
bool find_word_in_list(const char* word, const char* const* words, int first, int end, int* index);
// Splits at '&' and '+'; -1 with more than limit parts.
int split_attribute_list(const char* text, char out[][hilite_part_size], int limit);

// Stores a copy at the head of the field's list.
void add_highlight_rule(int field, const highlight_rule& rule);
highlight_rule* find_highlight_rule(int set, int field, status_value value, int change,
                                    int percent, int* colour_word);
bool is_temporary_rule(const highlight_rule* rule);
bool temporary_highlight_expired(const blstat* record, int turn);
bool is_none_of_the_above(const char* text);

const char* highlight_rule_text(const highlight_rule* rule);
const char* highlight_attr_text(int bits, char* buffer, int size);
// The colour name with blanks as '-', then '&' and the attributes when any.
const char* highlight_colour_text(int colour, int attributes, char* buffer, int size);

// One gathered rule line.
struct rule_line {
    std::int32_t number;            // from 1, in order of gathering
    std::int32_t field;
    highlight_rule* rule;           // null for a condition line
    std::uint32_t condition_mask;
    char text[256];
    rule_line* next;
};
extern rule_line* rule_lines;

void rule_lines_gather();
void condition_rule_lines_gather();
void rule_line_add(int field, highlight_rule* rule, std::uint32_t mask, const char* text);
// Lines of one field, or all of them for -1.
int rule_line_count(int field);
void rule_lines_free();
bool remove_rule_line(int number);
int count_highlight_rules();
void show_rules_as_options();
