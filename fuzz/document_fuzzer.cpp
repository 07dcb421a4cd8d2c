// The document builder with arbitrary names, classes, question texts and answers: any bytes,
// control characters, right-to-left text, combining marks, very long names. Each call yields a
// PDF file (header and trailer in place) or an exception that says what went wrong.
//
// With MP_FUZZ_PDF_DIR set, every document made is also written there, so that a script can run
// a full checker such as `qpdf --check` over a sample.

#include "documents/pdf_generator.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace {

using namespace mathpractice;

constexpr std::size_t long_text_code_points = 10000;
constexpr std::size_t long_text_byte_cap = 40000;
constexpr int max_questions = 24;

// Pieces that random bytes seldom hit: other scripts and directions, marks, joiners, controls,
// and sequences that are not UTF-8 at all.
constexpr std::array<std::string_view, 20> fragments = {
    "测试学生",
    "שלום עולם",                                   // Hebrew, right to left
    "مرحبا بالعالم",                               // Arabic, joined letters
    "\u202Eevil\u202C",                            // right-to-left override
    "e\u0301\u0302\u0303\u0304\u0305",             // a pile of combining marks
    "\U0001F468\u200D\U0001F469\u200D\U0001F467",  // a joined emoji family
    "\U0001F1E8\U0001F1F3",                        // a flag
    "\u200B\uFEFF\u00AD",                          // invisible format characters
    "\t\n\r\x0B\x0C",                              // white-space controls
    std::string_view("\x00\x01\x1B\x7F", 4),       // NUL and other controls
    "\xC2\x80\xC2\x9F",                            // C1 controls
    "\xED\xA0\x80",                                // an encoded surrogate
    "\xFF\xFE",                                    // bytes that never occur in UTF-8
    "\xE4\xB8",                                    // a truncated sequence
    "\xEF\xBF\xBF\xF4\x8F\xBF\xBF",                // non-characters
    "(\\) %%EOF endobj stream",                    // PDF syntax inside text
    "__________",
    "१२३ ٤٥٦ ๗๘๙",  // digits of other scripts
    "\u3000\u00A0 ",
    "𝕄𝕒𝕥𝕙",  // outside the basic plane
};

[[noreturn]] void fault(const std::string& what) {
    std::fprintf(stderr, "document_fuzzer: %s\n", what.c_str());
    std::abort();
}

const PDFGenerator& builder() {
    // The font search prints progress lines; a stream without a buffer swallows them.
    static std::ostream silent(nullptr);
    static const PDFGenerator generator(silent);
    return generator;
}

std::size_t code_points(const std::string& text) {
    std::size_t count = 0;
    for (const char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return count;
}

std::string fuzzed_text(FuzzedDataProvider& input, std::size_t max_length) {
    std::string text;
    const int pieces = input.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < pieces; ++i) {
        if (input.ConsumeBool()) {
            text += fragments[input.ConsumeIntegralInRange<std::size_t>(0, fragments.size() - 1)];
        } else {
            text += input.ConsumeRandomLengthString(max_length);
        }
    }
    return text;
}

// Now and then a text is repeated to ten thousand characters.
std::string maybe_long(FuzzedDataProvider& input, std::string text) {
    if (text.empty() || input.ConsumeIntegralInRange(0, 7) != 0) {
        return text;
    }
    const std::string piece = text;
    while (code_points(text) < long_text_code_points && text.size() < long_text_byte_cap) {
        text += piece;
    }
    return text;
}

Integer fuzzed_answer(FuzzedDataProvider& input) {
    const int digits = input.ConsumeIntegralInRange(1, 250);
    const bool negative = input.ConsumeBool();
    std::string decimal;
    for (int i = 0; i < digits; ++i) {
        const int digit = input.ConsumeIntegralInRange(0, 9);
        if (digit != 0 || !decimal.empty()) {  // a leading 0 would make boost read octal
            decimal += static_cast<char>('0' + digit);
        }
    }
    const Integer value(decimal.empty() ? "0" : decimal);
    return negative ? Integer(-value) : value;
}

void save_sample(const std::string& prefix, const PdfBytes& pdf) {
    const char* folder = std::getenv("MP_FUZZ_PDF_DIR");
    if (folder == nullptr) {
        return;
    }
    const std::string path = std::string(folder) + "/" + prefix + "-" +
                             std::to_string(std::hash<std::string>{}(pdf)) + ".pdf";
    std::ofstream(path, std::ios::binary) << pdf;
}

// One document call: a PDF with its header and end marker, or an exception with a description.
void check_document(const char* what, int columns, bool empty_list,
                    const std::function<PdfBytes()>& make) {
    PdfBytes pdf;
    try {
        pdf = make();
    } catch (const std::exception& error) {
        if (std::string_view(error.what()).empty()) {
            fault(std::string(what) + " failed without a description");
        }
        return;
    } catch (...) {
        fault(std::string(what) + " threw something that is not an exception");
    }
    if (columns < 1) {
        fault(std::string(what) + " accepted " + std::to_string(columns) + " columns");
    }
    const std::size_t tail_start = pdf.size() > 32 ? pdf.size() - 32 : 0;
    if (pdf.rfind("%PDF-", 0) != 0 || pdf.find("%%EOF", tail_start) == std::string::npos) {
        fault(std::string(what) + " gave bytes without a PDF header or end marker" +
              (empty_list ? " (empty list)" : ""));
    }
    save_sample(what, pdf);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    builder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const int columns = input.ConsumeIntegralInRange(-1, 8);
    const std::string name = maybe_long(input, fuzzed_text(input, 64));
    const std::string student_class = maybe_long(input, fuzzed_text(input, 64));
    std::vector<Question> questions;
    for (int i = input.ConsumeIntegralInRange(0, max_questions); i > 0; --i) {
        // Any text and any answer, as the worksheet shows them.
        std::string text = maybe_long(input, fuzzed_text(input, 48));
        const Integer answer = fuzzed_answer(input);
        KindFields fields{"plain", to_decimal(answer), {{QuestionPiece::Type::text, text}}, {}, {}};
        questions.push_back(Question::made(QuestionKind::plain, {}, {}, answer, std::move(text),
                                           std::move(fields)));
    }

    const PDFGenerator& generator = builder();
    check_document("worksheet", columns, questions.empty(), [&] {
        return generator.generate_worksheet(questions, name, student_class, columns);
    });
    check_document("answer_sheet", columns, questions.empty(),
                   [&] { return generator.generate_answer_sheet(questions, columns); });
    return 0;
}
