#include "support/process.h"
#include "support/tree.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <set>
#include <sstream>

namespace corvane::test {
namespace {

using testing::HasSubstr;
using testing::Not;

const std::string library = buildPath("libcorvane.so");

std::set<std::string> wordsOf(const std::string& text) {
    std::istringstream words(text);
    return {std::istream_iterator<std::string>(words), {}};
}

TEST(Library, ExportsWhatTheHeadersDeclareAndNothingElse) {
    const std::string header = run({"gcc", "-E", "-I", sourcePath("include"), sourcePath("include/corvane/corvane.h")});
    const std::set<std::string> declared = wordsOf(run({"grep", "-o", "DevorevOZO_[A-Za-z_]*"}, header));

    EXPECT_TRUE(declared.contains("DevorevOZO_HTTPS_Create"));
    EXPECT_EQ(wordsOf(run({"nm", "--dynamic", "--defined-only", "--just-symbols", library})), declared);
}

TEST(Library, HasASonameAndNeedsOnlyOpenSslZlibAndTheRuntimes) {
    const std::string dynamicSection = run({"objdump", "--private-headers", library});
    const auto entries = [&](const std::string& tag) {
        return wordsOf(run({"sed", "-n", "s/^ *" + tag + " *//p"}, dynamicSection));
    };

    EXPECT_THAT(entries("SONAME"), testing::ElementsAre("libcorvane.so.0"));
    EXPECT_THAT(entries("NEEDED"), testing::Contains("libssl.so.3"));
    for (const std::string& needed : entries("NEEDED"))
        EXPECT_THAT(needed, testing::MatchesRegex("(lib(ssl|crypto|z|c|m|stdc\\+\\+|gcc_s)|ld-linux.*)\\.so\\.[0-9]+"));
}

TEST(Library, RunsNoCodeWhenItIsLoaded) {
    EXPECT_THAT(run({"nm", library}), Not(HasSubstr("_GLOBAL__sub_I")));
}

TEST(Library, StaysLoadedAfterDlclose) {
    const std::string script = "import _ctypes, sys\n"
                               "_ctypes.dlclose(_ctypes.dlopen(sys.argv[1]))\n"
                               "print(open('/proc/self/maps').read())";
    EXPECT_THAT(python(script, {}, {library}), HasSubstr("libcorvane.so"));
}

TEST(Headers, EachCompilesAloneAsC99AndAsCpp) {
    Command headers;
    for (const auto& entry : std::filesystem::directory_iterator(sourcePath("include/corvane")))
        headers.push_back(entry.path());

    for (Command compile : {Command{"gcc", "-xc", "-std=c99"}, Command{"g++", "-xc++", "-std=c++11"}}) {
        compile.insert(compile.end(), {"-fsyntax-only", "-Wall", "-Wextra", "-pedantic", "-Werror"});
        compile.push_back("-I" + sourcePath("include"));
        compile.insert(compile.end(), headers.begin(), headers.end());
        EXPECT_NO_THROW(run(compile));
    }
}

} // namespace
} // namespace corvane::test
