// The program marks with the handwriting reader over the digit model shipped beside it.
#include "scan/answer_reader_factory.hpp"

#include "scan/digit_answer_reader.hpp"
#include "scan/digit_model.hpp"
#include "scan/scan_error.hpp"

namespace mathpractice::scan {

std::unique_ptr<AnswerReader> make_answer_reader(const std::filesystem::path& executable_folder) {
    const std::optional<std::filesystem::path> model = find_digit_model(executable_folder);
    if (!model) {
        throw ScanError("找不到手写数字的识别模型 " + std::string(digit_model_file) +
                        "，请重新安装本程序");
    }
    try {
        return std::make_unique<DigitAnswerReader>(*model);
    } catch (const std::runtime_error&) {
        throw ScanError("手写数字的识别模型 " + std::string(digit_model_file) +
                        " 已损坏，请重新安装本程序");
    }
}

}  // namespace mathpractice::scan
