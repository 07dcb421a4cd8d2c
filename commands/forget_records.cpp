/*
 * Trims the entered name, has the gradebook forget it, and reports a result of zero as an error
 * that quotes the name through shortened(), anything else as success.
 */
#include "commands/forget_records.hpp"

#include "commands/entry_text.hpp"
#include "commands/utf8_text.hpp"

namespace mathpractice {

Message forget_records(Gradebook& gradebook, const std::string& name,
                       std::optional<std::int64_t> class_id) {
    const std::string trimmed = trim_entry(name);
    if (gradebook.forget(trimmed, class_id) == 0) {
        return {MessageKind::error, "删除记录",
                "成绩册里没有叫“" + shortened(trimmed) + "”的班级或学生，什么也没有删除"};
    }
    return {MessageKind::information, "删除记录", "已从成绩册中删除“" + trimmed + "”的全部记录"};
}

}  // namespace mathpractice
