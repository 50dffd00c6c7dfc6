// Plug-in loading by bare name from one folder.
#include "platform/host_library.h"

#include <dlfcn.h>
#include <unistd.h>

#include "platform/host_process.h"
#include "tests/platform/scratch.h"

namespace {

class HostLibrary : public ::testing::Test {
protected:
    void TearDown() override { host_set_library_folder(""); }
};

TEST_F(HostLibrary, RefusesNamesWithPathSeparators)
{
    for (const char* name : {"a/b", "/usr/lib/x86_64-linux-gnu/libc", "../dvdefkey", "表/dvdefkey"}) {
        std::string error;
        EXPECT_EQ(host_load_library(name, &error), nullptr) << name;
        EXPECT_NE(error.find("path separator"), std::string::npos) << error;
    }
    std::string error;
    EXPECT_EQ(host_load_library("", &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(host_load_library("a/b", nullptr), nullptr);
}

TEST_F(HostLibrary, ReportsAMissingLibrary)
{
    std::string error;
    EXPECT_EQ(host_load_library("ydnosuchplugin", &error), nullptr);
    // Looked for beside the program, not along the system's library path.
    EXPECT_NE(error.find(host_program_folder() + "libydnosuchplugin.so"), std::string::npos) << error;

    scratch_folder dir;
    host_set_library_folder(dir.path());
    error.clear();
    EXPECT_EQ(host_load_library("ydnosuchplugin", &error), nullptr);
    EXPECT_NE(error.find(dir / "libydnosuchplugin.so"), std::string::npos) << error;
}

TEST_F(HostLibrary, LoadsFromTheChosenFolderAndFindsSymbols)
{
    // The C library stands in for a plug-in: a link to it in the scratch
    // folder under a plug-in's file name.
    Dl_info info{};
    ASSERT_NE(::dladdr(reinterpret_cast<void*>(&::getpid), &info), 0);
    ASSERT_NE(info.dli_fname, nullptr);
    scratch_folder dir;
    ASSERT_EQ(::symlink(info.dli_fname, (dir / "libydprobe.so").c_str()), 0);
    host_set_library_folder(dir.path() + "/");

    std::string error;
    host_library* lib = host_load_library("ydprobe", &error);
    ASSERT_NE(lib, nullptr) << error;
    void* symbol = host_library_symbol(lib, "getpid");
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(reinterpret_cast<pid_t (*)()>(symbol)(), ::getpid());
    EXPECT_EQ(host_library_symbol(lib, "ProcessKeystroke"), nullptr);
    host_unload_library(lib);

    EXPECT_EQ(host_library_symbol(nullptr, "getpid"), nullptr);
    host_unload_library(nullptr);
}

TEST_F(HostLibrary, LoadsANameWhoseShiftJisCharactersEndInABackslashByte)
{
    // "表" is 0x95 0x5C and "ソ" 0x83 0x5C: the 0x5C is a second byte, not a separator.
    Dl_info info{};
    ASSERT_NE(::dladdr(reinterpret_cast<void*>(&::getpid), &info), 0);
    scratch_folder dir;
    host_set_library_folder(dir.path());
    for (const std::string name : {"表キー", "ソ", "a\\b"}) {
        ASSERT_EQ(::symlink(info.dli_fname, (dir / ("lib" + name + ".so")).c_str()), 0);
        std::string error;
        host_library* lib = host_load_library(name, &error);
        ASSERT_NE(lib, nullptr) << error;
        EXPECT_NE(host_library_symbol(lib, "getpid"), nullptr);
        host_unload_library(lib);
    }
}

} // namespace
