// Bounded mutation fuzzing of the player-edited files: configuration lines
// (every statement keyword, sections, CHOOSE, option texts) and the
// symbol-set file, each mutated from the shipped templates with a fixed seed.
// No input may crash the reader, and every error counted must have been shown.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "core/display/symbols.h"
#include "core/frame/alloc.h"
#include "core/frame/rng.h"
#include "core/options/config_errors.h"
#include "core/options/config_reader.h"
#include "core/options/option_startup.h"
#include "core/options/symbol_set_file.h"
#include "tests/core/options/config_test_files.h"

namespace {

constexpr int fuzz_cases = 300;

// Every statement keyword once, sections and choices, and a few option
// texts: the seed the mutations start from, beside the shipped templates.
const char every_keyword[] =
    "CHOOSE=one,two\n[one]\nOPTIONS=color,!verbose,fruit:りんご\n[two]\nOPTIONS=time\n[]\n"
    "AUTOPICKUP_EXCEPTION=\"<金貨\"\nBINDINGS=v:menu_select_all\nAUTOCOMPLETE=pray\n"
    "MSGTYPE=hide \"表示\"\nVORNDIR=/tmp\nLEVELDIR=/tmp\nLEVELS=/tmp\nSAVEDIR=/tmp\n"
    "BONESDIR=/tmp\nDATADIR=/tmp\nSCOREDIR=/tmp\nLOCKDIR=/tmp\nCONFIGDIR=/tmp\nTROUBLEDIR=/tmp\n"
    "NAME=勇者\nROLE=Valkyrie\nCHARACTER=Wizard\nDOGNAME=ポチ\nCATNAME=タマ\nWIZARDS=a b c\n"
    "SHELLERS=a\nEXPLORERS=*\nDEBUGFILES=none\nDUMPLOGFILE=dump\nGENERICUSERS=player\n"
    "BONES_POOLS=3\nSUPPORT=x\nRECOVER=y\nCHECK_SAVE_UID=1\nCHECK_PLNAME=0\nSEDUCE=0\n"
    "MAXPLAYERS=4\nPERSMAX=2\nPERS_IS_UID=1\nENTRYMAX=50\nPOINTSMIN=3\nMAX_STATUENAME_RANK=5\n"
    "PANICTRACE_LIBC=0\nPANICTRACE_GDB=0\nGDBPATH=/bin/gdb\nGREPPATH=/bin/grep\n"
    "ACCESSIBILITY=0\nportable_device_paths=0\nBOULDER=48\nMENUCOLOR=\"呪\"=red&bold\n"
    "HILITE_STATUS=hitpoints/<30%/red\nWARNINGS=48 49 50\nROGUESYMBOLS=S_vwall:|\n"
    "SYMBOLS=S_hwall:-,S_boulder:0\nWIZKIT=kit\nSOUNDDIR=sounds\nSOUND=MESG \"x\" \"y.wav\" 50\n"
    "QT_TILEWIDTH=1\nQT_TILEHEIGHT=1\nQT_FONTSIZE=1\nQT_COMPACT=1\nOPTIONS=color,\\\n  showexp\n";

// Bytes that mean something to the reader, the parser or Shift_JIS.
const unsigned char interesting[] = {'\n', '\\', '=', ':', ',', '[', ']', '#', '!', '"', '\'',
                                     ' ', '\t', '\r', 0x00, 0x81, 0x5C, 0x7C, 0xE0, 0xFF, 0xEF};

std::string mutate(std::string text, std::mt19937& random)
{
    const int edits = 1 + static_cast<int>(random() % 8);
    for (int e = 0; e < edits && !text.empty(); ++e) {
        const std::size_t at = random() % text.size();
        switch (random() % 6) {
        case 0:
            text[at] = static_cast<char>(interesting[random() % sizeof interesting]);
            break;
        case 1:
            text.insert(at, 1, static_cast<char>(random() % 256));
            break;
        case 2:
            text.erase(at, 1 + random() % 16);
            break;
        case 3: {   // a copy of another stretch, lines and all
            const std::size_t from = random() % text.size();
            text.insert(at, text.substr(from, 1 + random() % 200));
            break;
        }
        case 4:     // a run long enough to cross the line limits
            text.insert(at, 1000 + random() % 1200, static_cast<char>(interesting[random() % 12]));
            break;
        default:
            text.resize(at);
            break;
        }
    }
    return text;
}

int shown_errors(const std::vector<std::string>& texts)
{
    int n = 0;
    for (const std::string& t : texts)
        n += t.rfind(" * ", 0) == 0 || t.rfind("Error: ", 0) == 0;
    return n;
}

class ConfigFuzz : public ConfigFiles {
protected:
    void SetUp() override
    {
        ConfigFiles::SetUp();
        // Directory statements must not send files anywhere but the scratch folder.
        for (bool& fixed : prefix_fixed)
            fixed = true;
    }
    void TearDown() override
    {
        clear_symbol_sets();
        option_defaults();
        ConfigFiles::TearDown();
    }
    std::string template_text(const char* name)
    {
        std::ifstream in(built_program_folder() + name, std::ios::binary);
        EXPECT_TRUE(in) << name;
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
};

TEST_F(ConfigFuzz, MutatedConfigurationFilesNeverCrashTheReader)
{
    const std::string seeds[] = {template_text("sysconf.template"),
                                 template_text(".ydelvorarc.template"), every_keyword};
    std::mt19937 random(20261227);
    seed_rng_stream_with(7, rn2);
    for (int i = 0; i < fuzz_cases; ++i) {
        const std::string& seed = seeds[static_cast<std::size_t>(i) % 3];
        const std::string bytes = mutate(seed, random);
        const int source = i % 2 == 0 ? config_source_system : config_source_user;
        const bool secure = i % 5 == 4;
        const std::string path = write_file(source == config_source_system ? "sysconf" : "user", bytes);
        recording_port.calls.clear();
        config_error_begin(true, "fuzz", secure);
        read_configuration_file(source == config_source_system ? "sysconf" : path.c_str(), source);
        const int errors = config_error_end();
        auto texts = printed();
        // Every counted error reached the player, once.
        ASSERT_EQ(shown_errors(texts), errors) << "case " << i;
        // A secure file never shows its lines or their numbers.
        if (secure) {
            for (const std::string& t : texts)
                ASSERT_NE(t.rfind(" * ", 0), 0u) << "case " << i;
        }
        free_pickup_rules();
        free_menu_colors();
        free_message_types();
    }
}

TEST_F(ConfigFuzz, MutatedSymbolFilesNeverCrashTheReader)
{
    const std::string seed = template_text("symbols.template");
    std::mt19937 random(1227);
    const char* wanted[] = {"DECgraphics", "IBMgraphics", "RogueIBM", nullptr};
    for (int i = 0; i < fuzz_cases; ++i) {
        write_file("symbols", mutate(seed, random));
        const int slot = i % 3 == 2 ? symset_rogue : symset_primary;
        clear_symset_entry(slot, true);
        if (const char* name = wanted[i % 4])
            symset[slot].name = dup_string(name);
        recording_port.calls.clear();
        const bool found = load_symbol_file(slot);
        // A set that was not found is never marked as loaded.
        if (!found) {
            ASSERT_FALSE(symset[slot].flags & symset_loaded) << "case " << i;
        }
        free_symset_list();
    }
}

} // namespace
