// Bounded mutation fuzzing of option texts: statements of every compound
// option, symbol overrides, BINDINGS values and rule lists, mutated with a
// fixed seed. No text may crash the parser or leave an option outside the
// values its readers rely on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/options/flags.h"
#include "core/options/menu_command_keys.h"
#include "core/options/option_parser.h"
#include "core/options/pattern_rules.h"
#include "sys/windows/game_main.h"
#include "tests/support/option_fixture.h"

namespace {

// Each of the two tests runs this many mutated texts, which bounds the running time.
constexpr int fuzz_cases = 3000;

// Most seeds join several statements, so an edit to a comma or colon can push the text of one
// option into the value of another. Starting from nearly valid text also gets mutations past the
// name lookup and into the value parsers.
const char* const seeds[] = {
    "pettype:cat,catname:タマ,dogname:ポチ,horsename:シルバー",
    "mouse_support:2,number_pad:-1,runmode:crawl,msghistory:50,msg_window:r",
    "font_map:Mono,font_size_status:12,fruit:りんご,whatis_coord:c,whatis_filter:a",
    "warnings:\\x41^b\\m^a12345,boulder:\\060,name:勇者,altkeyhandler:keys",
    "align_status:right,align_message:top,packorder:$)[%?,paranoid_confirmation:quit die Remove",
    "prayconfirm,pickup_burden:strained,pickup_types:$?!/=+,pile_limit:7,playmode:explore",
    "player_selection:prompt,disclose:+i -v ?v #g yc no,kcode:S,scores:3t/2a/!o",
    "sortloot:full,suppress_alert:0.0.1,map_mode:ascii12x16,scroll_amount:3,scroll_margin:2",
    "subkeyvalue:171/92,tile_width:16,tile_height:16,vary_msgcount:3,tile_file:tiles.bmp",
    "windowtype:tty,windowcolors:menu white/black msg green/yellow sts red/blue txt a/b",
    "statuslines:3,menustyle:partial,menu_headings:bold,menu_search:&,menu_first_page:\\x26",
    "hilite_status:hitpoints/<30%/red,!hilite_status:x,statushilites:5,DECgraphics,IBMgraphics",
    "menucolor:\"呪われた\"=red&underline,S_boulder:0,S_vwall:'|',S_hwall:\\x2d",
    "!color,noverbose,autopickup:false,time:yes,showexp,!ascii_map,tiled_map",
    "role:Valkyrie,race:human,gender:female,align:!chaotic,female,!male",
};

const char* const binding_seeds[] = {
    "v:menu_select_all", "!:menu_search,#:menu_invert_all", "^x:nothing",
    "<enter>:menu_next_page", "M-a:menu_first_page,C-b:menu_last_page,123:menu_search",
};

// Bytes that steer the parser: separators, negation, escapes, a Shift_JIS
// lead byte and the 0x5C second byte, controls and high bytes.
const char interesting[] = {',', ':', '=', '!', '\\', '^', '\'', '"', ' ', '/', '$',
                            '\x83', '\x5c', '\x81', '\x01', '\x7f', '\xfc', '0', '-'};

// Applies one to six random edits in a row, each to the result of the one before, so a text can
// end up far from its seed or even empty.
std::string mutate(std::string text, std::mt19937& rng)
{
    const int edits = 1 + static_cast<int>(rng() % 6);
    for (int e = 0; e < edits; ++e) {
        // The position may equal the length, which lets insertions append. The edits that change,
        // erase or repeat existing bytes check for that case first.
        const std::size_t at = text.empty() ? 0 : rng() % (text.size() + 1);
        switch (rng() % 5) {
        case 0:
            if (at < text.size())
                text[at] = static_cast<char>(rng() % 255 + 1);
            break;
        case 1:
            text.insert(at, 1, interesting[rng() % sizeof interesting]);
            break;
        case 2:
            if (at < text.size())
                text.erase(at, 1 + rng() % 8);
            break;
        case 3:
            if (at < text.size())
                text.insert(at, text.substr(at, rng() % 40));
            break;
        default:
            // A run of up to 149 equal bytes can take a statement past the limit of 128
            // characters.
            text.insert(at, std::string(rng() % 150, interesting[rng() % sizeof interesting]));
            break;
        }
    }
    return text;
}

// The OPTIONS statements of the shipped user template, when the build has
// placed it beside the program.
std::vector<std::string> template_options()
{
    std::vector<std::string> found;
    const char* build = std::getenv("YD_TEST_BUILD_DIR");
    // A missing variable gives an empty list, and so does a file that cannot be opened, because no
    // line is read from it. The fuzzing then runs on the built-in seeds alone.
    if (!build)
        return found;
    std::ifstream in(std::string(build) + "/bin/.ydelvorarc.template");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("OPTIONS=", 0) == 0)
            found.push_back(line.substr(8));
    return found;
}

// Checks the ranges that must hold after any text, whether it was accepted or refused. The text
// goes into every message so that a failing case can be repeated.
void expect_sound_options(const std::string& text)
{
    EXPECT_TRUE(iflags.statuslines == 2 || iflags.statuslines == 3) << text;
    EXPECT_GE(game_flags.runmode, 0) << text;
    EXPECT_LE(game_flags.runmode, 3) << text;
    EXPECT_LE(game_flags.menustyle, 3) << text;
    EXPECT_GE(game_flags.pickup_burden, 0) << text;
    EXPECT_LE(game_flags.pickup_burden, 5) << text;
    // strchr also finds the terminating null, so a zero msg_window would pass the search; the
    // second condition rules it out.
    EXPECT_TRUE(std::strchr("scfr", iflags.msg_window) && iflags.msg_window) << text;
    EXPECT_GE(iflags.mouse_support, 0) << text;
    EXPECT_LE(iflags.mouse_support, 2) << text;
    std::set<int> classes;
    for (const char* p = game_flags.pack_class_order; *p; ++p) {
        // Class numbers run from 1 to 17, and the set refuses a second insertion of the same
        // number, so a repeated class fails below.
        EXPECT_TRUE(*p > 0 && *p < 18) << text;
        EXPECT_TRUE(classes.insert(*p).second) << text;
    }
    EXPECT_LE(classes.size(), 17u) << text;
    EXPECT_LT(std::strlen(catname), sizeof catname) << text;
}

class OptionValuesFuzz : public OptionFixture {
protected:
    void SetUp() override
    {
        OptionFixture::SetUp();
        // As while the configuration is read: a windowtype only records.
        port_choice_deferred = true;
    }
    void TearDown() override
    {
        port_choice_deferred = false;
        // Mutated menucolor statements add rules as the test runs; they are released before the
        // base class cleans up.
        free_menu_colors();
        OptionFixture::TearDown();
    }
};

TEST_F(OptionValuesFuzz, MutatedOptionTextsNeverBreakTheParser)
{
    std::vector<std::string> corpus(std::begin(seeds), std::end(seeds));
    for (const std::string& t : template_options())
        corpus.push_back(t);
    // The fixed seed makes a failure repeatable as long as the corpus is the same. Template lines
    // change its size, and with it which seeds are picked.
    std::mt19937 rng(20240611);
    for (int i = 0; i < fuzz_cases; ++i) {
        const std::string text = mutate(corpus[rng() % corpus.size()], rng);
        // The parser is given a writable, null-terminated copy, while the original text stays
        // intact for the failure messages.
        std::vector<char> buffer(text.begin(), text.end());
        buffer.push_back('\0');
        // Three rounds in four on average parse as at start-up, and the rest as in play.
        const bool initial = rng() % 4 != 0;
        parse_option_text(buffer.data(), initial, rng() % 2 == 0);
        expect_sound_options(text);
        // Options carry over from one round to the next, so a bad value would be reported again
        // for texts that did not cause it. Stopping here keeps the first culprit in view.
        if (HasFailure())
            return;
        // Emptying the rules and the recorded calls every hundred rounds keeps them from piling up
        // over the run.
        if (i % 100 == 0) {
            free_menu_colors();
            recording_port.calls.clear();
        }
    }
}

TEST_F(OptionValuesFuzz, MutatedBindingsAndSymbolLinesNeverBreakTheirParsers)
{
    std::mt19937 rng(977);
    for (int i = 0; i < fuzz_cases; ++i) {
        // Even rounds exercise the key bindings and odd rounds the symbol lines.
        const bool bindings = i % 2 == 0;
        const std::string seed = bindings
                                     ? binding_seeds[rng() % (sizeof binding_seeds / sizeof binding_seeds[0])]
                                     : "S_boulder:0,S_vwall:'|',S_hwall:\\x2d,S_room:^a";
        const std::string text = mutate(seed, rng);
        std::vector<char> buffer(text.begin(), text.end());
        buffer.push_back('\0');
        if (bindings)
            parse_key_bindings(buffer.data());
        else
            parse_symbol_overrides(buffer.data(), static_cast<int>(rng() % 2));
        if (i % 100 == 0)
            recording_port.calls.clear();
    }
    // The loop never resets the bindings, so this bound has to hold after the accumulated effect
    // of 1500 binding texts.
    EXPECT_LE(std::strlen(menu_key_aliases()), 32u);
}

} // namespace
