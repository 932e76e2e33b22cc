#include "support/peers/nginx.h"
#include "support/tree.h"

#include <gtest/gtest.h>

namespace corvane::test {
namespace {

std::string firstProgramOfTheReadme() {
    const std::string readme = readFile(sourcePath("README.md"));
    const std::string opening = "```c\n";
    const std::size_t start = readme.find(opening) + opening.size();
    return readme.substr(start, readme.find("```", start) - start);
}

class Installed : public testing::Test {
protected:
    Installed() { run({"cmake", "--install", buildPath(""), "--prefix", prefix}); }

    void expectItFetchesAPage(const std::string& program) const {
        const Nginx nginx("location /hello { return 200 'Hello from nginx'; }");
        EXPECT_EQ(run({"env", "LD_LIBRARY_PATH=" + prefix + "/lib", program, nginx.url("/hello")}), "Hello from nginx");
    }

    const TempDir folder;
    const std::string prefix = folder / "prefix";
    const std::string source = folder.write("get.c", firstProgramOfTheReadme());
};

TEST_F(Installed, BuildsTheReadmeProgramWithPkgConfig) {
    run({"env", "PKG_CONFIG_PATH=" + prefix + "/lib/pkgconfig", "sh", "-c",
         R"(cc -std=c99 -Wall -Werror "$0" -o "$1" $(pkg-config --cflags --libs corvane))", source, folder / "get"});
    expectItFetchesAPage(folder / "get");
}

TEST_F(Installed, BuildsTheReadmeProgramWithCMake) {
    run({"cmake", "-G", "Ninja", "-S", sourcePath("tests/package/host"), "-B", folder / "build",
         "-DCMAKE_PREFIX_PATH=" + prefix, "-DPROGRAM=" + source});
    run({"cmake", "--build", folder / "build"});
    expectItFetchesAPage(folder / "build/get");
}

} // namespace
} // namespace corvane::test
