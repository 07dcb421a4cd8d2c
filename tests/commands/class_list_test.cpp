// Class lists as Notepad, WPS and Excel save them: the encodings, the tables with a 姓名 column
// and the 学号 that go with the names.

#include "commands/class_list.hpp"

#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace mathpractice {
namespace {

using mathpractice::testing::TempFolder;
using mathpractice::testing::write_text;

// Gives the message of the NamesFileError that the action throws, or "no error" when it returns,
// so a case that is wrongly accepted fails with a readable comparison. An exception of another
// type is not caught here and reaches the test framework.
std::string error_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const NamesFileError& error) {
        return error.what();
    }
    return "no error";
}

// Which byte of a 16-bit unit is written first.
enum class Order { little, big };

// `text` in UTF-16 of the byte order, with a byte-order mark when `mark`.
std::string utf16(std::u16string_view text, Order order, bool mark) {
    // The result holds raw bytes, not text: 张 is U+5F20, so little gives 20 5F and big gives 5F
    // 20. NUL bytes are kept, because the string is built by appending single chars.
    std::string bytes;
    const auto add = [&](char16_t unit) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += order == Order::little ? low : high;
        bytes += order == Order::little ? high : low;
    };
    // The mark goes through the same lambda as the text, so it comes out as FF FE for little and
    // FE FF for big.
    if (mark) add(u'\uFEFF');
    // Units are copied without checking surrogate pairs, which lets a test build UTF-16 with a
    // lone surrogate.
    for (const char16_t unit : text) add(unit);
    return bytes;
}

// GBK of 张三, 李四, 王五, 欧阳小明 and a header 学号,姓名,性别 with 男 and 女.
const std::string gbk_zhang_san = "\xD5\xC5\xC8\xFD";
const std::string gbk_li_si = "\xC0\xEE\xCB\xC4";
const std::string gbk_wang_wu = "\xCD\xF5\xCE\xE5";
const std::string gbk_ouyang = "\xC5\xB7\xD1\xF4\xD0\xA1\xC3\xF7";
// The commas are single ASCII bytes between the two-byte characters. Each one also ends the hex
// escape before it.
const std::string gbk_header = "\xD1\xA7\xBA\xC5,\xD0\xD5\xC3\xFB,\xD0\xD4\xB1\xF0";
const std::string gbk_male = "\xC4\xD0";
const std::string gbk_female = "\xC5\xAE";

TEST(ClassList, EveryEncodingAndTableGivesThePupilsInTheirOrder) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> names;
        std::vector<std::string> numbers;
    };
    const std::u16string list = u"张三\r\n李四\r\nTom Li\r\n";
    const std::vector<std::string> pupils{"张三", "李四", "Tom Li"};
    // Empty numbers mean that no number is expected: a 序号 column does not count as 学号. The rows
    // also fix that blank lines and a row of bare commas give no pupil, that a doubled quote in a
    // quoted cell stands for one quote, that cells are trimmed, and that without a header row
    // "张三,李四" stays one name.
    const Case cases[] = {
        {"UTF-8", "张三\n李四\nTom Li\n", pupils, {}},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF张三\r\n李四\r\nTom Li", pupils, {}},
        {"GBK",
         gbk_zhang_san + "\r\n" + gbk_li_si + "\r\n\r\n" + gbk_ouyang + "\r\n",
         {"张三", "李四", "欧阳小明"},
         {}},
        {"UTF-16 LE with a byte-order mark", utf16(list, Order::little, true), pupils, {}},
        {"UTF-16 BE with a byte-order mark", utf16(list, Order::big, true), pupils, {}},
        {"UTF-16 LE without a byte-order mark", utf16(list, Order::little, false), pupils, {}},
        {"UTF-16 BE without a byte-order mark", utf16(list, Order::big, false), pupils, {}},
        {"CSV of Excel in GBK",
         gbk_header + "\r\n2023015," + gbk_zhang_san + "," + gbk_male + "\r\n2023016," + gbk_li_si +
             "," + gbk_female + "\r\n2023003," + gbk_wang_wu + "," + gbk_male + "\r\n,,\r\n",
         {"张三", "李四", "王五"},
         {"2023015", "2023016", "2023003"}},
        {"CSV in UTF-8 with quoted cells",
         "\xEF\xBB\xBF序号,\"姓名\",备注\n1,\"王\"\"小\"\"明\",\"坐在第一排, 靠窗\"\n2,\" 赵六 "
         "\",\n",
         {"王\"小\"明", "赵六"},
         {}},
        {"TSV with 学生 and 学号", "学号\t学生\n7\t张三\n8\t李四\n", {"张三", "李四"}, {"7", "8"}},
        {"UTF-16 TSV as Excel saves Unicode text",
         utf16(u"学号\t名字\r\n1\t张三\r\n2\t李四\r\n", Order::little, true),
         {"张三", "李四"},
         {"1", "2"}},
        {"a header row after blank lines", "\n\n姓名\n张三\n李四\n", {"张三", "李四"}, {}},
        {"a one-column list that is no table", "张三,李四\n王五\n", {"张三,李四", "王五"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The exception is caught inside the loop, so a refused case is reported under its own
        // trace and the remaining cases still run.
        try {
            // Two steps: the raw bytes are first turned into text, then the text is split into
            // names and numbers. The other tests for refused input use the same chain.
            const ClassList read = parse_class_list(names_file_text(c.bytes));
            EXPECT_EQ(read.names, c.names);
            EXPECT_EQ(read.numbers, c.numbers);
        } catch (const NamesFileError& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

TEST(ClassList, TheFileOfATableIsReadWithItsNumbers) {
    TempFolder folder;
    write_text(folder / "class.csv",
               gbk_header + "\r\n2023015," + gbk_zhang_san + "," + gbk_male + "\r\n");
    // Goes through a file on disk instead of calling the two steps directly, with GBK bytes, so
    // reading, decoding and the table columns are checked together.
    const ClassList read = read_class_list(folder / "class.csv");
    EXPECT_EQ(read.names, (std::vector<std::string>{"张三"}));
    EXPECT_EQ(read.numbers, (std::vector<std::string>{"2023015"}));
}

// What is no list is refused with the line that shows it.
TEST(ClassList, TextOfNoKnownEncodingAndBadRowsAreNamed) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string error;
    };
    const Case cases[] = {
        {"UTF-8 with one broken line", "张三\n李四\xC3\x28\n王五\n",
         "第 2 行不是有效的 UTF-8 文本"},
        {"bytes that GB18030 does not read either", gbk_zhang_san + "\n\xFF\xFF\n",
         "第 2 行既不是有效的 UTF-8 文本，也不是 GBK 文本"},
        {"UTF-16 with a lone surrogate", utf16(u"张三\n\xD800\n", Order::little, true),
         "不是有效的 UTF-16 文本"},
        {"a table without names", "学号,姓名\n1,\n2,\n", "没有任何名字"},
        {"a name with a control character", "姓名\n张\x01三\n",
         "第 2 行含有控制字符，不能用作名字"},
        {"a quoted cell over two lines", "姓名,备注\n\"张\n三\",x\n李四\n",
         "第 2 行含有控制字符，不能用作名字"},
        {"the line after a quoted line break", "姓名,备注\n张三,\"a\nb\"\n\u200B\n",
         "第 4 行只有看不见的字符（零宽空格、字节顺序标记、NUL 之类），不是名字"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole message is compared, line number included. Only the exception matters here, so
        // the parsed list is dropped.
        EXPECT_EQ(error_of([&] { parse_class_list(names_file_text(c.bytes)); }), c.error);
    }
}

}  // namespace
}  // namespace mathpractice
