#include "commands/entry_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace mathpractice {
namespace {

TEST(TrimEntry, RemovesWhiteSpaceAndSeparatorsAtBothEndsOnly) {
    const std::pair<std::string, std::string> cases[] = {
        {"  张三  ", "张三"},
        {"\u3000\u3000", ""},
        {"   ", ""},
        {"", ""},
        {"\t李 四\u00A0\n", "李 四"},              // inner space kept
        {"\x1C\x1D王五\x1E\x1F", "王五"},          // U+001C..U+001F trimmed here
        {"\u200B赵六\u200B", "\u200B赵六\u200B"},  // zero-width space is not white space
        {" \xFF ", "\xFF"},                        // an ill-formed byte is kept, not dropped
    };
    for (const auto& [entry, trimmed] : cases) {
        EXPECT_EQ(trim_entry(entry), trimmed) << entry;
    }
}

}  // namespace
}  // namespace mathpractice
