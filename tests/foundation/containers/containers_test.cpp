#include "foundation/containers/packed_string_list.h"
#include "foundation/containers/ptr_array.h"
#include "support/status.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using namespace std::literals;
using testing::ElementsAre;

TEST(PackedStringList, EntriesKeepAllTheirBytesAndMayBeSetFromTheListItself) {
    PackedStringList list;
    list.append("first");
    list.append("a\0b"sv);
    list.append(list.at(0));
    list.appendInt(INT64_MIN);
    ASSERT_OK(list.setAt(2, std::string_view(list.at(2)).substr(1)));
    ASSERT_OK(list.removeAt(0));
    list.setCount(4);
    list.setCount(-1);
    EXPECT_THAT(std::vector(list.begin(), list.end()), ElementsAre("a\0b"s, "irst", "-9223372036854775808", ""));

    EXPECT_EQ(list.findIndex("irst", 1), 1);
    EXPECT_FALSE(list.findIndex("irst", 2));
    EXPECT_FALSE(list.findIndex("IRST"));
}

TEST(PackedStringList, EachOperationHasItsOwnCodeForABadIndex) {
    PackedStringList list;
    list.append("only");
    for (const int index : {-1, 1}) {
        EXPECT_EQ(list.at(index), "");
        EXPECT_EQ(list.setAt(index, "x").code(), 432);
        EXPECT_EQ(list.removeEntry(index).code(), 432);
        EXPECT_EQ(list.removeAt(index).code(), 232);
    }
    EXPECT_OK(list.removeLast());
    EXPECT_EQ(list.removeLast().code(), 433);
}

TEST(PtrArray, ElementsKeepTheirAddresses) {
    PtrArray<std::string> array;
    const std::string* first = &(array.appendNew() = "a");
    array.resize(100);
    ASSERT_OK(array.insertAt(0, "front"));
    ASSERT_OK(array.insertAt(500, "back"));
    EXPECT_EQ(array.insertAt(-1, "nowhere").code(), -1);

    EXPECT_EQ(array.elementAt(1), first);
    EXPECT_EQ(*array.elementAt(50), "");
    EXPECT_EQ(*array.elementAt(101), "back");
    EXPECT_EQ(array.elementAt(102), nullptr);
    EXPECT_EQ(array.elementAt(-1), nullptr);
    array.resize(-3);
    EXPECT_EQ(array.count(), 0);
}

} // namespace
} // namespace corvane::test
