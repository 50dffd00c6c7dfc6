// The per-user folders and the templates brought into them: where a fresh
// user's files go, when a copy is refreshed, and how an edited "symbols"
// survives a newer template.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>

#include "core/frame/alloc.h"
#include "core/options/file_names.h"
#include "platform/host_files.h"
#include "sys/windows/user_folders.h"
#include "tests/support/recording_port.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// The temporary stream closes at the end of the statement, so the text is on disk on return. Call
// this before set_time, since writing again would give the file a new time.
void write_text(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The file's modification time, in seconds since the epoch.
void set_time(const std::string& path, long seconds)
{
    // Sets the access time and the modification time alike. A failed assertion here leaves only
    // this helper; the calling test goes on.
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

long get_time(const std::string& path)
{
    return static_cast<long>(host_file_mtime(path));
}

// A fresh HOME with the XDG variables unset, the prefix table empty, and a
// data folder holding the shipped files.
class UserFolders : public ::testing::Test {
protected:
    // The table's pointers are put aside and replaced by null, so whatever stands there at
    // TearDown was allocated during the test. With the XDG variables unset, the folders fall back
    // to places below the scratch HOME.
    void SetUp() override
    {
        install_recording_port(false);
        recording_port.echo_raw_to_stderr = true;
        for (int i = 0; i < PREFIX_COUNT; ++i) {
            saved_[i] = prefix_dirs[i];
            prefix_dirs[i] = nullptr;
            prefix_fixed[i] = false;
        }
        setenv("HOME", home.prefix().c_str(), 1);
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"})
            unsetenv(name);
        // Each shipped file contains its own name, so a check of the contents also shows which
        // template a copy came from.
        for (const char* name : {"sysconf.template", "symbols.template", ".ydelvorarc.template", "Guidebook.txt",
                                 "opthelp"})
            write_text(data.file(name), std::string("shipped ") + name + "\n");
    }
    // Entries a test never filled are still null, which free accepts. The saved pointers go back
    // only after the test's own strings are freed.
    void TearDown() override
    {
        for (int i = 0; i < PREFIX_COUNT; ++i) {
            std::free(prefix_dirs[i]);
            prefix_dirs[i] = saved_[i];
            prefix_fixed[i] = false;
        }
    }
    // Must follow set_default_prefixes, which points this entry at the program's own folder. The
    // new string is a heap copy because TearDown frees it.
    void use_data_folder()
    {
        std::free(prefix_dirs[DATAPREFIX]);
        prefix_dirs[DATAPREFIX] = dup_string(data.prefix().c_str());
    }
    // The prefix must already be set, and it ends in a separator, so the name can simply be
    // appended.
    std::string in(int prefix, const char* name) const { return std::string(prefix_dirs[prefix]) + name; }

    scratch_dir home;
    scratch_dir data;
    char* saved_[PREFIX_COUNT] = {};
};

TEST_F(UserFolders, FreshUserGetsTheFoldersAndTheFiles)
{
    set_default_prefixes();
    const std::string h = home.prefix();
    EXPECT_EQ(std::string(prefix_dirs[CONFIGPREFIX]), h + ".config/Delvora/");
    EXPECT_EQ(std::string(prefix_dirs[VORNPREFIX]), h + ".config/Delvora/3.6/");
    EXPECT_EQ(std::string(prefix_dirs[TROUBLEPREFIX]), h + ".config/Delvora/3.6/");
    EXPECT_EQ(std::string(prefix_dirs[LEVELPREFIX]), h + ".local/state/Delvora/3.6/");
    EXPECT_EQ(std::string(prefix_dirs[SAVEPREFIX]), h + ".local/state/Delvora/3.6/");
    for (int prefix : {BONESPREFIX, SCOREPREFIX, LOCKPREFIX, SYSCONFPREFIX})
        EXPECT_EQ(std::string(prefix_dirs[prefix]), h + ".local/share/Delvora/3.6/") << prefix;
    EXPECT_EQ(std::string(prefix_dirs[DATAPREFIX]), program_folder());
    // Nothing has been installed yet, so set_default_prefixes itself must have made sure that each
    // folder exists.
    for (int prefix = 0; prefix < PREFIX_COUNT; ++prefix)
        EXPECT_TRUE(fs::is_directory(prefix_dirs[prefix])) << prefix;

    // From here the shipped files come from the scratch folder and not from the program's own, so
    // their contents are known.
    use_data_folder();
    install_system_templates();
    install_user_template();
    install_documents();
    EXPECT_TRUE(prefix_fixed[SYSCONFPREFIX] && prefix_fixed[CONFIGPREFIX]);
    EXPECT_EQ(read_file_bytes(in(SYSCONFPREFIX, "sysconf")), "shipped sysconf.template\n");
    EXPECT_EQ(read_file_bytes(in(SYSCONFPREFIX, "symbols")), "shipped symbols.template\n");
    EXPECT_EQ(read_file_bytes(in(CONFIGPREFIX, ".ydelvorarc")), "shipped .ydelvorarc.template\n");
    EXPECT_TRUE(fs::exists(in(VORNPREFIX, "Guidebook.txt")));
    EXPECT_TRUE(fs::exists(in(VORNPREFIX, "opthelp")));
    // A first installation replaces nothing, so no backup may appear.
    EXPECT_FALSE(fs::exists(in(SYSCONFPREFIX, "symbols.save")));
}

TEST_F(UserFolders, ExistingConfigurationIsNeverOverwritten)
{
    set_default_prefixes();
    use_data_folder();
    // The player's files are written after the folders exist and before the installation, which
    // would otherwise create its own copies first.
    write_text(in(SYSCONFPREFIX, "sysconf"), "mine\n");
    write_text(in(CONFIGPREFIX, ".ydelvorarc"), "mine too\n");
    install_system_templates();
    install_user_template();
    EXPECT_EQ(read_file_bytes(in(SYSCONFPREFIX, "sysconf")), "mine\n");
    EXPECT_EQ(read_file_bytes(in(CONFIGPREFIX, ".ydelvorarc")), "mine too\n");
}

// Times are in seconds since the epoch; only their order matters, with copied telling whether the
// source must win.
struct refresh_case {
    const char* what;
    long source_time;
    long dest_time;     // 0: no destination
    bool copied;
};

class RefreshFile : public UserFolders, public ::testing::WithParamInterface<refresh_case> {};

TEST_P(RefreshFile, CopiesAMissingOrOlderDestination)
{
    const refresh_case& c = GetParam();
    scratch_dir dest;
    set_time(data.file("opthelp"), c.source_time);
    if (c.dest_time) {
        write_text(dest.file("opthelp"), "old\n");
        set_time(dest.file("opthelp"), c.dest_time);
    }
    // An existing destination holds "old" and a newline, so the contents alone show whether a copy
    // took place.
    refresh_file(dest.prefix().c_str(), "opthelp", data.prefix().c_str(), "opthelp", true);
    EXPECT_EQ(read_file_bytes(dest.file("opthelp")) == "shipped opthelp\n", c.copied) << c.what;
    // The copy keeps the source's time, so the next start leaves it alone.
    if (c.copied) {
        EXPECT_EQ(get_time(dest.file("opthelp")), c.source_time) << c.what;
    }
    // A backup is due only when a copy replaced something: the "older" row leaves one, the
    // "missing" row has nothing to save.
    EXPECT_EQ(fs::exists(dest.file("opthelp.save")), c.copied && c.dest_time != 0) << c.what;
}

// Equal times count as up to date. Since a copy takes over the source's time, copying on equality
// would repeat at every start.
INSTANTIATE_TEST_SUITE_P(Table, RefreshFile,
                         ::testing::Values(refresh_case{"missing", 1600000000, 0, true},
                                           refresh_case{"older", 1600000000, 1500000000, true},
                                           refresh_case{"same time", 1600000000, 1600000000, false},
                                           refresh_case{"newer", 1600000000, 1700000000, false}));

TEST_F(UserFolders, NewerSymbolsTemplateReplacesOnlyAnUneditedCopy)
{
    set_default_prefixes();
    use_data_folder();
    // Dated before the first installation, so the installed copies are older than the template
    // that comes next.
    set_time(data.file("symbols.template"), 1500000000);
    install_system_templates();

    // A newer template comes with the next version.
    write_text(data.file("symbols.template"), "newer symbols\n");
    // The installed copy is unedited and 1500000000 is older than 1600000000, so it is replaced
    // and its former text goes to the backup.
    set_time(data.file("symbols.template"), 1600000000);
    install_system_templates();
    EXPECT_EQ(read_file_bytes(in(SYSCONFPREFIX, "symbols")), "newer symbols\n");
    EXPECT_EQ(read_file_bytes(in(SYSCONFPREFIX, "symbols.save")), "shipped symbols.template\n");

    // The player edits it; a still newer template leaves it alone.
    write_text(in(SYSCONFPREFIX, "symbols"), "edited\n");
    // The edited file is newer than the template it came from but older than the one dated
    // 1700000000 below. Age alone would let that template overwrite it, so the test fails if only
    // the two times are compared.
    set_time(in(SYSCONFPREFIX, "symbols"), 1650000000);
    write_text(data.file("symbols.template"), "newest symbols\n");
    set_time(data.file("symbols.template"), 1700000000);
    install_system_templates();
    EXPECT_EQ(read_file_bytes(in(SYSCONFPREFIX, "symbols")), "edited\n");
    // The template beside the edited file is still brought up to date; only the player's own copy
    // is held back.
    EXPECT_EQ(read_file_bytes(in(SYSCONFPREFIX, "symbols.template")), "newest symbols\n");
}

// An empty folder name gives false and is not taken as the current folder.
TEST_F(UserFolders, FilePresentInNeedsAFolder)
{
    EXPECT_FALSE(file_present_in("", "opthelp"));
    EXPECT_TRUE(file_present_in(data.prefix().c_str(), "opthelp"));
    EXPECT_FALSE(file_present_in(data.prefix().c_str(), "nothing"));
}

using UserFoldersDeathTest = UserFolders;

TEST_F(UserFoldersDeathTest, MissingTemplateOrOverlongFolderEndsTheProgram)
{
    set_default_prefixes();
    use_data_folder();
    // Removed from the data folder after it has become the source, so the installation finds the
    // other templates but not this one. The exit happens in a child process and leaves the test
    // running.
    fs::remove(data.file("symbols.template"));
    EXPECT_EXIT(install_system_templates(), ::testing::ExitedWithCode(1),
                "Unable to copy file '.*symbols.template' as it does not exist");

    // The slash and 255 letters make 256 characters before any subfolder is added. The variable is
    // changed only now, because the first call to set_default_prefixes had to succeed.
    setenv("XDG_CONFIG_HOME", ("/" + std::string(255, 'c')).c_str(), 1);
    EXPECT_EXIT(set_default_prefixes(), ::testing::ExitedWithCode(1), "Folder path too long: /ccc");
}

} // namespace
