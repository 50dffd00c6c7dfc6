// The dungeon compiler. A source line is one statement:
//
//   dungeon "<name>" bones=<c> levels=<n> [random=<n>] [entry=<n>] [chance=<n>]
//           [proto=<file base>] [flags=hellish,maze_like,rogue_like] [align=<a>]
//   level <name> bones=<c> base=<n> [range=<n>] [chance=<n>] [variants=<n>]
//           [chain=<level>] [flags=town,hellish,maze_like,rogue_like] [align=<a>]
//   branch "<child dungeon>" base=<n> [range=<n>] [chain=<level>]
//           [type=stair|no_up|no_down|portal] [up]
//
// Levels and branches belong to the dungeon above them. A '#' outside quotes
// starts a comment. The member holds the build's version record, the number
// of dungeons, and per dungeon its record, its special levels' records and
// its branches' records, little-endian, text in Shift_JIS.
#include "tools/dungeon_compiler.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>

#include "core/dungeon/dungeon.h"
#include "core/frame/stored_fields.h"
#include "core/frame/text_compare.h"
#include "core/frame/version.h"
#include "platform/host_text.h"

namespace {

// The game refuses a member holding max_dungeons records or more.
constexpr int max_dungeon_records = max_dungeons - 1;
// Only chooses which message file_name prints; the core's own check decides whether a name is
// accepted.
constexpr int max_file_name_chars = 14;
// One byte less than the 24-byte field put_text writes, which leaves room for the closing NUL.
constexpr std::size_t max_text_bytes = 23;

// A level statement as read. The defaults stand for options not given, and chain stays a name
// until finish turns it into chain_index.
struct special_source {
    int line;
    std::string name;
    char bones = 0;
    int base = 0, range = 0, chance = 100, variants = 0, flags = 0;
    std::string chain;
    // Counts special-level records over the whole file, not within the dungeon; -1 means no chain,
    // or one not resolved.
    int chain_index = -1;
};

// A branch statement as read. The name is that of the child dungeon, which usually comes later in
// the source, so finish checks it and not the statement itself.
struct branch_source {
    int line;
    std::string name;       // Shift_JIS
    int base = 0, range = 0, type = 0, up = 0;
    std::string chain;
    int chain_index = -1;
};

// A dungeon with the levels and branches that followed it, in source order, which is also the
// order of the records in the member. It may get from levels up to levels + random - 1 levels, or
// exactly levels when random is 0.
struct dungeon_source {
    int line;
    std::string name;       // Shift_JIS
    std::string proto;
    char bones = 0;
    int levels = 0, random = 0, entry = 0, chance = 0, flags = 0;
    std::vector<special_source> levels_here;
    std::vector<branch_source> branches;
};

// Collects the source statement by statement, then checks what needs the whole file, then writes
// the member. Errors do not stop it: they gather in the caller's list, so one run can report many.
// The order is statement for each line, finish once, and member only if failed says no.
class compiler {
public:
    // Keeps a reference to the caller's list, which must outlive the compiler and be empty at the
    // start, because failed looks at nothing else.
    compiler(const std::string& file, std::vector<std::string>& errors) : file_(file), errors_(errors) {}
    void statement(int line, const std::vector<std::string>& words);
    void finish(bool game_names);
    std::string member() const;
    bool failed() const { return !errors_.empty(); }
    void error(int line, const std::string& message)
    {
        errors_.push_back(file_ + ":" + std::to_string(line) + ": " + message);
    }

private:
    using options = std::map<std::string, std::string>;
    bool take_options(int line, const std::vector<std::string>& words, std::size_t from, options& out);
    std::optional<int> number(int line, const options& o, const char* key, int fallback, int low, int high);
    std::optional<char> bones_id(int line, const options& o);
    int flag_word(int line, const options& o, bool town_allowed);
    bool file_name(int line, const std::string& name, const char* what);
    bool text_name(int line, const std::string& utf8, std::string& sjis, const char* what);
    void check_hellish(const dungeon_source& d);

    std::string file_;
    std::vector<std::string>& errors_;
    std::vector<dungeon_source> dungeons_;
};

// Splits each word at its first '=' into key and value. A word without one, such as up, gets an
// empty value. A key given twice makes the caller drop the whole statement.
bool compiler::take_options(int line, const std::vector<std::string>& words, std::size_t from, options& out)
{
    for (std::size_t i = from; i < words.size(); ++i) {
        const std::size_t eq = words[i].find('=');
        const std::string key = eq == std::string::npos ? words[i] : words[i].substr(0, eq);
        const std::string value = eq == std::string::npos ? "" : words[i].substr(eq + 1);
        if (out.count(key)) {
            error(line, "\"" + key + "\" given twice");
            return false;
        }
        out[key] = value;
    }
    return true;
}

// An absent option gives the fallback without a range check, so a caller can pass a fallback
// outside low..high to notice the absence. An empty result means the error is already reported;
// callers then put in a harmless value and read on.
std::optional<int> compiler::number(int line, const options& o, const char* key, int fallback, int low, int high)
{
    auto it = o.find(key);
    if (it == o.end())
        return fallback;
    const std::string& text = it->second;
    // An empty text is allowed here: text[0] of an empty string is the NUL character. It is then
    // refused by the length check, as is a lone minus sign.
    std::size_t i = text[0] == '-' ? 1 : 0;
    // At most seven characters keep the value within 9999999, so stoi below cannot overflow.
    if (text.size() <= i || text.size() > 7) {
        error(line, std::string(key) + " needs a number");
        return std::nullopt;
    }
    for (std::size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') {
            error(line, std::string(key) + " needs a number");
            return std::nullopt;
        }
    const int value = std::stoi(text);
    if (value < low || value > high) {
        error(line, std::string(key) + " " + text + " is outside " + std::to_string(low) + ".." + std::to_string(high));
        return std::nullopt;
    }
    return value;
}

// A bones id becomes one character of a bones-file name.
std::optional<char> compiler::bones_id(int line, const options& o)
{
    auto it = o.find("bones");
    // A missing option gets the same refusal as a bad one, so every dungeon and level must give
    // bones=.
    if (it == o.end() || it->second.size() != 1) {
        error(line, "bones needs one character");
        return std::nullopt;
    }
    const char c = it->second[0];
    if (!usable_bones_id(c)) {
        error(line, "bones id must be printable and no path separator");
        return std::nullopt;
    }
    return c;
}

// Flags take the low four bits and the alignment starts at bit 4. For example, flags=town,hellish
// with align=lawful gives 0x1 + 0x2 + 0x40 = 0x43. Town is accepted for levels only; on a dungeon
// it is reported as unknown.
int compiler::flag_word(int line, const options& o, bool town_allowed)
{
    int flags = 0;
    if (auto it = o.find("flags"); it != o.end()) {
        std::string rest = it->second;
        while (!rest.empty()) {
            const std::size_t comma = rest.find(',');
            // Without a comma, find gives npos and substr takes the whole rest.
            const std::string word = rest.substr(0, comma);
            rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
            if (word == "town" && town_allowed)
                flags |= 0x1;
            else if (word == "hellish")
                flags |= 0x2;
            else if (word == "maze_like")
                flags |= 0x4;
            else if (word == "rogue_like")
                flags |= 0x8;
            else
                error(line, "unknown flag \"" + word + "\"");
        }
    }
    // Leaving align out and writing align=none both leave the alignment bits at zero.
    if (auto it = o.find("align"); it != o.end()) {
        if (it->second == "chaotic")
            flags |= 1 << 4;
        else if (it->second == "neutral")
            flags |= 2 << 4;
        else if (it->second == "lawful")
            flags |= 4 << 4;
        else if (it->second != "none")
            error(line, "unknown alignment \"" + it->second + "\"");
    }
    return flags;
}

bool compiler::file_name(int line, const std::string& name, const char* what)
{
    if (usable_level_file_name(name.c_str()))
        return true;
    if (name.size() > static_cast<std::size_t>(max_file_name_chars))
        error(line, std::string(what) + " \"" + name + "\" is longer than 14 characters");
    else
        error(line, std::string(what) + " \"" + name + "\" may hold only A-Z, a-z, 0-9, '_' and '-'");
    return false;
}

// The limit counts converted bytes, not characters: eleven kanji of two bytes make 22 and fit,
// twelve make 24 and do not.
bool compiler::text_name(int line, const std::string& utf8, std::string& sjis, const char* what)
{
    if (utf8.empty() || !host_utf8_to_cp932(utf8, sjis)) {
        error(line, std::string(what) + " is not text that Shift_JIS can hold");
        return false;
    }
    if (sjis.size() > max_text_bytes) {
        error(line, std::string(what) + " is longer than 23 bytes in Shift_JIS");
        return false;
    }
    return true;
}

// The splitter leaves the quotes in the word, so they are taken off here. A name written without
// quotes passes unchanged.
std::string unquoted(const std::string& word)
{
    if (word.size() >= 2 && word.front() == '"' && word.back() == '"')
        return word.substr(1, word.size() - 2);
    return word;
}

// Expects at least one word, since it reads the keyword unchecked. Most refusals only add an error
// and reading goes on, so that later mistakes are reported too.
void compiler::statement(int line, const std::vector<std::string>& words)
{
    const std::string& keyword = words[0];
    if (words.size() < 2) {
        error(line, "\"" + keyword + "\" needs a name");
        return;
    }
    options o;
    if (!take_options(line, words, 2, o))
        return;
    static const std::map<std::string, std::vector<std::string>> allowed = {
        {"dungeon", {"bones", "levels", "random", "entry", "chance", "proto", "flags", "align"}},
        {"level", {"bones", "base", "range", "chance", "variants", "chain", "flags", "align"}},
        {"branch", {"base", "range", "chain", "type", "up"}},
    };
    auto rule = allowed.find(keyword);
    if (rule == allowed.end()) {
        error(line, "unknown statement \"" + keyword + "\"");
        return;
    }
    // An option that does not belong is reported, but the statement is still read with the others.
    for (const auto& [key, value] : o) {
        bool known = false;
        for (const std::string& k : rule->second)
            known = known || k == key;
        if (!known)
            error(line, "\"" + key + "\" does not belong to " + keyword);
    }
    if (keyword != "dungeon" && dungeons_.empty()) {
        error(line, keyword + " before any dungeon");
        return;
    }

    if (keyword == "dungeon") {
        dungeon_source d{};
        d.line = line;
        text_name(line, unquoted(words[1]), d.name, "dungeon name");
        if (auto it = o.find("proto"); it != o.end() && file_name(line, it->second, "prototype name"))
            d.proto = it->second;
        // A refused id becomes 0, which the comparisons with other ids pass over, so one mistake
        // does not cause a second message.
        d.bones = bones_id(line, o).value_or(0);
        // An absent option leaves the fallback 0 here, because the fallback is not range-checked;
        // the 1 stands in only for a refused number.
        d.levels = number(line, o, "levels", 0, 1, max_dungeon_levels).value_or(1);
        if (!o.count("levels"))
            error(line, "a dungeon needs levels=");
        d.random = number(line, o, "random", 0, 0, max_dungeon_levels).value_or(0);
        // random=5 adds 0 to 4 levels, so levels=25 random=5 gives 25 to 29; the highest count
        // must stay within the limit.
        if (d.levels + (d.random ? d.random - 1 : 0) > max_dungeon_levels)
            error(line, "a dungeon may have at most 32 levels");
        d.entry = number(line, o, "entry", 0, -max_dungeon_levels, max_dungeon_levels).value_or(0);
        d.chance = number(line, o, "chance", 0, 0, 100).value_or(0);
        d.flags = flag_word(line, o, false);
        for (const dungeon_source& other : dungeons_) {
            if (other.name == d.name)
                error(line, "a dungeon of that name is given already");
            if (other.bones == d.bones && d.bones)
                error(line, std::string("bones id '") + d.bones + "' is taken by another dungeon");
        }
        // Tested before the push, so it fires on the 16th dungeon. The equality reports the excess
        // once, however many follow.
        if (dungeons_.size() == static_cast<std::size_t>(max_dungeon_records))
            error(line, "more than 15 dungeons");
        // Even a dungeon with errors is kept, so that the levels and branches below it still find
        // their owner.
        dungeons_.push_back(std::move(d));
        return;
    }

    dungeon_source& d = dungeons_.back();
    // Only the levels certain to exist count as the range for base; the random ones may not be
    // there.
    const int min_levels = d.levels;
    if (keyword == "level") {
        special_source s{};
        s.line = line;
        // The name is taken as written, without removing quotes, because it has to pass as a file
        // name.
        s.name = words[1];
        if (!file_name(line, s.name, "level name") || s.name.empty())
            return;
        s.bones = bones_id(line, o).value_or(0);
        // 0 stands for a single level, a positive number for that many levels from the base, and
        // -1 for everything down to the bottom.
        s.range = number(line, o, "range", 0, -1, max_dungeon_levels).value_or(0);
        // It exists when rn2(100) < chance: 0 would be never.
        s.chance = number(line, o, "chance", 100, 1, 100).value_or(100);
        s.variants = number(line, o, "variants", 0, 0, 99).value_or(0);
        s.flags = flag_word(line, o, true);
        if (auto it = o.find("chain"); it != o.end())
            s.chain = it->second;
        // Without a chain, base counts from the top, or from the bottom if negative, so -1 is the
        // last level. With a chain it is an offset from the chained level and may go either way.
        const int low = s.chain.empty() ? -min_levels : -max_dungeon_levels;
        // A missing base yields 0 and is caught below, while a refused one becomes 1, so that it
        // is not reported twice.
        s.base = number(line, o, "base", 0, low, s.chain.empty() ? min_levels : max_dungeon_levels).value_or(1);
        if (s.chain.empty() && s.base == 0)
            error(line, "base 0 names no level");
        // Level names must differ over all dungeons and regardless of letter case: "Oracle" in one
        // and "oracle" in another collide.
        for (const dungeon_source& other : dungeons_)
            for (const special_source& t : other.levels_here)
                if (compare_nocase(t.name.c_str(), s.name.c_str()) == 0)
                    error(line, "a level named \"" + s.name + "\" is given already");
        // Bones ids of levels need to differ only within their own dungeon.
        for (const special_source& t : d.levels_here)
            if (t.bones == s.bones && s.bones)
                error(line, std::string("bones id '") + s.bones + "' is taken by another level of this dungeon");
        d.levels_here.push_back(std::move(s));
        return;
    }

    branch_source b{};
    b.line = line;
    text_name(line, unquoted(words[1]), b.name, "branch name");
    b.range = number(line, o, "range", 0, -1, max_dungeon_levels).value_or(0);
    if (auto it = o.find("chain"); it != o.end())
        b.chain = it->second;
    const int low = b.chain.empty() ? -min_levels : -max_dungeon_levels;
    // The rules for base are the same as for a level, including the values put in for a missing or
    // refused number.
    b.base = number(line, o, "base", 0, low, b.chain.empty() ? min_levels : max_dungeon_levels).value_or(1);
    if (b.chain.empty() && b.base == 0)
        error(line, "base 0 names no level");
    if (auto it = o.find("type"); it != o.end()) {
        static const char* const types[] = {"stair", "no_up", "no_down", "portal"};
        // The stored type is the position in the list, so portal is 3; -1 marks a word that
        // matched none. Without the option the type stays 0, a stair.
        b.type = -1;
        for (int t = 0; t < 4; ++t)
            if (it->second == types[t])
                b.type = t;
        if (b.type < 0)
            error(line, "unknown branch type \"" + it->second + "\"");
    }
    if (auto it = o.find("up"); it != o.end()) {
        if (!it->second.empty())
            error(line, "up takes no value");
        b.up = 1;
    }
    d.branches.push_back(std::move(b));
}

// The level just above the bottom of a hellish dungeon is the invocation
// level, built as a maze that holds the invocation spot: no special level
// may take it, for any number of levels the dungeon may get.
void compiler::check_hellish(const dungeon_source& d)
{
    // Each possible depth is tried, because a fixed base can be harmless at one and wrong at
    // another. With levels=20 random=3, base=20 is the bottom at depth 20 but the level above the
    // bottom at depth 21.
    const int top = d.levels + (d.random ? d.random - 1 : 0);
    for (int n = d.levels; n <= top; ++n) {
        std::vector<std::pair<int, int>> spans;     // lowest and highest level of each record
        for (const special_source& s : d.levels_here) {
            int low, high;
            if (s.chain_index >= 0) {
                std::size_t k = 0;
                // Each record adds one entry to spans, so an index into levels_here also finds the
                // span, provided that the chained level comes earlier.
                while (k < d.levels_here.size() && d.levels_here[k].name != s.chain)
                    ++k;
                if (k >= spans.size())
                    return;     // already refused
                // The chained level may itself lie anywhere in its span, so both ends are shifted
                // by the offset.
                low = spans[k].first + s.base;
                high = spans[k].second + s.base;
            } else {
                // A negative base counts from the bottom: at 20 levels, -1 gives 20 and -2 gives
                // 19.
                low = high = s.base < 0 ? n + s.base + 1 : s.base;
            }
            // Example for 20 levels: base=-5 is level 16, and range=4 makes the span 16 to 19,
            // which contains level 19 and is refused.
            const int count = s.range == -1 ? n - low + 1 : s.range == 0 ? 1 : s.range;
            high += count - 1;
            // The sum can pass the bottom, for example when a wide chained span meets range=-1, so
            // it is cut to the last level.
            if (high > n)
                high = n;
            spans.push_back({low, high});
            if (low <= n - 1 && n - 1 <= high) {
                error(s.line, "a special level may fall on the invocation level of a hellish dungeon");
                return;
            }
        }
    }
}

// Checks what no single statement can show: the totals, the chains, the way the dungeons hang
// together and, if asked, the names the game needs. It also fills in the chain indices, so it must
// run after the last statement and before member.
void compiler::finish(bool game_names)
{
    if (dungeons_.empty()) {
        error(1, "no dungeon");
        return;
    }
    int total_levels = 0, total_special = 0, total_branches = 0;
    // Special-level records are counted over the records the reader keeps;
    // an optional dungeon with levels of its own makes every later index a
    // guess.
    bool indices_uncertain = false;
    for (std::size_t i = 0; i < dungeons_.size(); ++i) {
        dungeon_source& d = dungeons_[i];
        // Counts each dungeon at its largest, so the limit holds whatever number of levels is
        // drawn.
        total_levels += d.levels + (d.random ? d.random - 1 : 0);
        if (total_levels > max_total_levels)
            error(d.line, "more than 127 levels in all");
        // The file-wide index of this dungeon's first special level. With three records before it,
        // a chain to its second level becomes 3 + 1 = 4.
        const int first = total_special;
        for (special_source& s : d.levels_here) {
            if (++total_special > max_special_levels)
                error(s.line, "more than 50 special levels");
            if (s.chain.empty())
                continue;
            // The search ends at the level itself, so a chain can only point backwards, and a
            // level cannot chain to itself or form a loop.
            for (int k = 0; k < static_cast<int>(d.levels_here.size()) && &d.levels_here[k] != &s; ++k)
                if (d.levels_here[k].name == s.chain)
                    s.chain_index = first + k;
            if (s.chain_index < 0)
                error(s.line, "chain \"" + s.chain + "\" is no earlier level of this dungeon");
            else if (d.levels_here[s.chain_index - first].chance != 100)
                error(s.line, "chain \"" + s.chain + "\" may be left out: its chance must be 100");
            else if (indices_uncertain)
                error(s.line, "a chain behind an optional dungeon that holds special levels");
        }
        for (branch_source& b : d.branches) {
            if (++total_branches > max_branches)
                error(b.line, "more than 32 branches");
            if (b.chain.empty())
                continue;
            // A branch may chain to any level of its dungeon, wherever it stands in the source, as
            // all level records come before the branches.
            for (std::size_t k = 0; k < d.levels_here.size(); ++k)
                if (d.levels_here[k].name == b.chain)
                    b.chain_index = first + static_cast<int>(k);
            if (b.chain_index < 0)
                error(b.line, "chain \"" + b.chain + "\" is no level of this dungeon");
            else if (d.levels_here[b.chain_index - first].chance != 100)
                error(b.line, "chain \"" + b.chain + "\" may be left out: its chance must be 100");
            else if (indices_uncertain)
                error(b.line, "a chain behind an optional dungeon that holds special levels");
        }
        // Set only after this dungeon's own chains were checked, so the doubt falls on later
        // dungeons alone. Any chance other than 0 counts as optional here.
        if (d.chance != 0 && !d.levels_here.empty())
            indices_uncertain = true;
        // Bit 0x2 is the hellish flag. The check reads chain_index, so it has to come after the
        // chains are resolved.
        if (d.flags & 0x2)
            check_hellish(d);
    }
    // Every dungeon but the first is entered by exactly one branch of an
    // earlier dungeon.
    for (std::size_t i = 0; i < dungeons_.size(); ++i) {
        // Two counts are needed: into finds a second branch, from_earlier a branch from the
        // dungeon itself or a later one. With exactly one entry from an earlier dungeon each,
        // every dungeon can be traced back to the first.
        int into = 0, from_earlier = 0;
        for (std::size_t p = 0; p < dungeons_.size(); ++p)
            for (const branch_source& b : dungeons_[p].branches)
                if (b.name == dungeons_[i].name) {
                    ++into;
                    from_earlier += p < i ? 1 : 0;
                }
        if (i == 0 && into)
            error(dungeons_[i].line, "the first dungeon is the root: no branch may lead into it");
        if (i > 0 && (into != 1 || from_earlier != 1))
            error(dungeons_[i].line, "a dungeon needs exactly one branch into it from an earlier dungeon");
    }
    // The loop above starts from the dungeons, so it does not notice a branch whose name matches
    // none of them; this one does.
    for (const dungeon_source& d : dungeons_)
        for (const branch_source& b : d.branches) {
            bool known = false;
            for (const dungeon_source& other : dungeons_)
                known = known || other.name == b.name;
            if (!known)
                error(b.line, "the branch leads into no dungeon of this file");
        }
    // The names below matter only for the game's own dungeon file, so other sources can be
    // compiled without them.
    if (!game_names)
        return;
    // These are compared byte for byte with the converted names, so the literals must be Shift_JIS
    // in the compiled program; the message turns them back into UTF-8.
    static const char* const dungeon_names[] = {"クエスト", "倉庫番", "ノームの鉱山", "ヴラド侯の塔", "ローディオス砦"};
    for (const char* name : dungeon_names) {
        bool found = false;
        for (const dungeon_source& d : dungeons_)
            found = found || d.name == name;
        if (!found) {
            std::string utf8;
            host_cp932_to_utf8(name, utf8);
            error(1, "the game looks for the dungeon \"" + utf8 + "\"");
        }
    }
    static const char* const level_names[] = {
        "air", "asmodeus", "astral", "baalz", "bigrm", "castle", "earth", "fakewiz1", "fire",
        "juiblex", "knox", "medusa", "oracle", "orcus", "rogue", "sanctum", "valley", "water",
        "wizard1", "wizard2", "wizard3", "minend", "soko1", "x-strt", "x-loca", "x-goal",
    };
    for (const char* name : level_names) {
        bool found = false;
        for (const dungeon_source& d : dungeons_)
            for (const special_source& s : d.levels_here)
                found = found || s.name == name;
        if (!found)
            error(1, std::string("the game looks for the level \"") + name + "\"");
    }
}

// Writes a fixed field of 24 bytes filled up with zeros. At most 23 bytes are copied, so a NUL
// always ends the text; names were held to that length when they were read.
void put_text(field_writer& out, const std::string& text)
{
    char field[24] = {};
    text.copy(field, sizeof field - 1);
    out.bytes(field, sizeof field);
}

// The sequence and widths of these writes are the file format, so a change here needs the same
// change in the reader. A dungeon record takes 76 bytes, a special level 48 and a branch 40.
std::string compiler::member() const
{
    field_writer out;
    unsigned char version[version_record_size];
    version_record_to_bytes(current_version_record(), version);
    out.bytes(version, sizeof version);
    out.i32(static_cast<std::int32_t>(dungeons_.size()));
    for (const dungeon_source& d : dungeons_) {
        put_text(out, d.name);
        put_text(out, d.proto);
        out.i16(static_cast<std::int16_t>(d.levels));
        out.i16(static_cast<std::int16_t>(d.random));
        out.i32(d.flags);
        out.i32(d.chance);
        // The two counts tell the reader how many level and branch records follow before the next
        // dungeon begins.
        out.i32(static_cast<std::int32_t>(d.levels_here.size()));
        out.i32(static_cast<std::int32_t>(d.branches.size()));
        out.i32(d.entry);
        out.u8(static_cast<std::uint8_t>(d.bones));
        // Three zero bytes fill the single bones byte up to four; the level records do the same.
        out.u8(0);
        out.u8(0);
        out.u8(0);
        for (const special_source& s : d.levels_here) {
            put_text(out, s.name);
            out.i16(static_cast<std::int16_t>(s.base));
            out.i16(static_cast<std::int16_t>(s.range));
            out.i32(s.chance);
            out.i32(s.variants);
            out.i32(s.chain_index);
            out.i32(s.flags);
            out.u8(static_cast<std::uint8_t>(s.bones));
            out.u8(0);
            out.u8(0);
            out.u8(0);
        }
        for (const branch_source& b : d.branches) {
            put_text(out, b.name);
            out.i16(static_cast<std::int16_t>(b.base));
            out.i16(static_cast<std::int16_t>(b.range));
            out.i32(b.chain_index);
            out.i32(b.type);
            out.i32(b.up);
        }
    }
    return std::string(out.data().begin(), out.data().end());
}

// Blank-separated words; a quoted word may hold blanks. The source is
// UTF-8, where no byte of a multi-byte character is ASCII.
bool split_words(const std::string& line, std::vector<std::string>& words)
{
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#')
            break;
        std::string word;
        bool quoted = false;
        while (i < line.size()) {
            const char d = line[i];
            // A quote may open in the middle of a word and stays part of it. Outside quotes a '#'
            // also ends a word, so base=3#x gives base=3 and the rest is a comment.
            if (d == '"')
                quoted = !quoted;
            else if (!quoted && (d == ' ' || d == '\t' || d == '\r' || d == '#'))
                break;
            word += d;
            ++i;
        }
        // The line ended inside a quote. Words found before it stay in the list, but the caller
        // drops them.
        if (quoted)
            return false;
        words.push_back(word);
    }
    return true;
}

} // namespace

// The member is emptied first and filled only on success, so after a refusal it is empty and the
// errors hold the reasons.
bool compile_dungeon_source(const std::string& file_name, const std::string& source, bool game_names,
                            std::string& member, std::vector<std::string>& errors)
{
    member.clear();
    errors.clear();
    compiler c(file_name, errors);
    std::size_t start = 0;
    // Blank and comment lines give no words but still count, which keeps the reported numbers true
    // to the source.
    for (int line = 1; start < source.size(); ++line) {
        std::size_t end = source.find('\n', start);
        if (end == std::string::npos)
            end = source.size();
        std::vector<std::string> words;
        if (!split_words(source.substr(start, end - start), words))
            c.error(line, "a quote is not closed");
        else if (!words.empty())
            c.statement(line, words);
        // Without a final newline, end is the size of the source, so this steps past it and ends
        // the loop.
        start = end + 1;
    }
    // Runs even if statements were refused, so that errors across the file appear in the same run.
    c.finish(game_names);
    if (c.failed())
        return false;
    member = c.member();
    return true;
}
