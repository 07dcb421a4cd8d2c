/*
 * Reads the figures of one class from a gradebook that already exists.
 */
#include "commands/gradebook_report.hpp"

#include "commands/class_report.hpp"
#include "gradebook/gradebook_error.hpp"

#include <system_error>

namespace mathpractice {

std::vector<ClassReport> gradebook_class_report(const std::filesystem::path& gradebook,
                                                const std::string& class_name) {
    std::error_code ignored;
    // Tested before Gradebook::open so that no file is made; the error_code overload keeps the
    // test from throwing.
    if (gradebook.empty() || !std::filesystem::exists(gradebook, ignored)) {
        throw GradebookError("成绩册里没有班级“" + class_name + "”");
    }
    const Gradebook book = Gradebook::open(gradebook);
    return class_reports(book, class_name);
}

}  // namespace mathpractice
