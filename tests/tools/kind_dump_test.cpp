// The kind dump as a reviewer runs it: a header and one line per kind, the
// texts in UTF-8 and the bits spelt out.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/host_process.h"

namespace {

std::vector<std::string> dump_lines()
{
    const char* dir = host_getenv("YD_TEST_BUILD_DIR");
    const std::string command = std::string(dir ? dir : ".") + "/tools/kind_dump";
    std::vector<std::string> lines;
    FILE* out = popen(command.c_str(), "r");
    if (!out)
        return lines;
    char line[1024];
    while (std::fgets(line, sizeof line, out))
        lines.emplace_back(line);
    pclose(out);
    return lines;
}

TEST(KindDump, PrintsEveryRowWithItsTextsInUtf8)
{
    const std::vector<std::string> lines = dump_lines();
    ASSERT_EQ(lines.size(), 454u);  // the header and 453 rows
    EXPECT_EQ(lines[0].rfind("kind\tname\tdescription\tbits", 0), 0u);
    // "浮遊の靴" / "雪靴" as UTF-8 bytes, whatever this file is compiled to.
    const std::string boots = "149\t\xE6\xB5\xAE\xE9\x81\x8A\xE3\x81\xAE\xE9\x9D\xB4\t"
                              "\xE9\x9B\xAA\xE9\x9D\xB4\t";
    EXPECT_EQ(lines[150].rfind(boots, 0), 0u) << lines[150];
    EXPECT_NE(lines[189].find("magical,one_of_a_kind,unwishable"), std::string::npos) << lines[189];
    EXPECT_EQ(lines[320].rfind("319\t-\t", 0), 0u);
}

}  // namespace
