// Usage: make_documents COUNT [OUTPUT_DIR]
// Searches the document font, builds the worksheet and the answer card of COUNT generated
// questions and writes them as worksheet.pdf and answer_card.pdf (default: the current folder).
#include "bench/documents/question_list.hpp"
#include "documents/pdf_generator.hpp"
#include "documents/utf8_path.hpp"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// Replaces a file that is already there. Binary mode matters on Windows, where text mode would
// turn each newline byte into two and shift the byte offsets a PDF relies on.
void write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // A failed open, write or close leaves the stream in a failed state, so one test covers all
    // three. It has to follow close(), which flushes the last buffered bytes.
    if (!out) throw std::runtime_error("cannot write " + mathpractice::path_to_utf8(path));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: make_documents COUNT [OUTPUT_DIR]\n";
        return 2;
    }
    try {
        // Text without a leading number, or a number out of range, makes stoll throw; the handler
        // below reports it and the program ends with 1.
        const std::int64_t count = std::stoll(argv[1]);
        const std::filesystem::path folder =
            argc > 2 ? mathpractice::path_from_utf8(argv[2]) : std::filesystem::path(".");
        const auto questions = mathpractice::bench::question_list(count);
        std::ostringstream console;
        const mathpractice::PDFGenerator generator(console);
        const std::string worksheet =
            generator.generate_worksheet(questions, "测试学生", "三年级二班");
        const std::string answers = generator.generate_answer_sheet(questions);
        // Both documents are complete in memory before the first write, so a failure while
        // building leaves the folder's files untouched.
        write_file(folder / "worksheet.pdf", worksheet);
        write_file(folder / "answer_card.pdf", answers);
        std::cout << generator.chinese_font() << ": worksheet " << worksheet.size()
                  << " bytes, answer card " << answers.size() << " bytes\n";
    } catch (const std::exception& error) {
        std::cerr << "make_documents: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
