// The role and race tables: the thirteen roles a hero can take, with their
// names, rank titles, gods, quest cast and the numbers a new hero is built
// from, and the five races with the bits that say what each allows.
#pragma once
#include <cstdint>

#include "core/hero/hero_actions.h"

constexpr int role_count = 13;
// Rows 0..12 and an end row whose English male name is null.
extern const role_entry role_table[role_count + 1];

constexpr int race_count = 5;
// Rows 0 human, 1 elf, 2 dwarf, 3 gnome, 4 orc, and an end row whose English
// name is null.
extern const race_entry race_table[race_count + 1];

// The three kinds of allow-mask bits; the gender bits are allow_male and
// allow_female, beside the gender table.
constexpr std::uint16_t allow_human = 0x8;
constexpr std::uint16_t allow_elf = 0x10;
constexpr std::uint16_t allow_dwarf = 0x20;
constexpr std::uint16_t allow_gnome = 0x40;
constexpr std::uint16_t allow_orc = 0x80;
constexpr std::uint16_t allow_race_bits = 0xf8;
constexpr std::uint16_t allow_gender_bits = allow_male | allow_female;
constexpr std::uint16_t allow_lawful = 0x4;
constexpr std::uint16_t allow_neutral = 0x2;
constexpr std::uint16_t allow_chaotic = 0x1;
constexpr std::uint16_t allow_align_bits = 0x7;

// The choosable rows of the gender and alignment tables.
constexpr int gender_choices = 2;
constexpr int align_choices = 3;
