// Pupils' names from arbitrary bytes, one a line: every file name part is well-formed UTF-8 of
// at most the cap (and its leading "_"), holds no path separator, no character that Windows
// refuses and no control character, neither starts nor ends with a dot or a space, is no Windows
// device name, and no two parts of one class are equal, even ignoring the case of ASCII letters.

#include "commands/file_name_part.hpp"
#include "commands/utf8_text.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace mathpractice;

void expect(bool condition, const std::string& what, const std::string& part) {
    if (condition) return;
    std::fprintf(stderr, "file_name_fuzzer: %s: \"%s\"\n", what.c_str(), part.c_str());
    std::abort();
}

std::string upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

bool is_device_name(const std::string& part) {
    std::string base = upper(part.substr(0, part.find('.')));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    static const std::set<std::string> devices = {
        "CON",  "PRN",  "AUX",  "NUL",  "CONIN$", "CONOUT$", "COM0", "COM1", "COM2",
        "COM3", "COM4", "COM5", "COM6", "COM7",   "COM8",    "COM9", "LPT0", "LPT1",
        "LPT2", "LPT3", "LPT4", "LPT5", "LPT6",   "LPT7",    "LPT8", "LPT9"};
    return devices.contains(base);
}

void check_part(const std::string& part) {
    expect(!part.empty(), "empty part", part);
    expect(is_valid_utf8(part), "not UTF-8", part);
    expect(part.size() <= max_file_name_part_bytes + 1, "too long", part);
    for (const char c : part) {
        const auto byte = static_cast<unsigned char>(c);
        expect(byte >= 0x20 && byte != 0x7F, "control character", part);
        expect(std::string_view("<>:\"/\\|?*").find(c) == std::string_view::npos,
               "refused character", part);
    }
    expect(part.front() != '.' && part.front() != ' ', "dot or space in front", part);
    expect(part.back() != '.' && part.back() != ' ', "dot or space at the end", part);
    expect(!is_device_name(part), "device name", part);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> names;
    for (std::size_t begin = 0; begin <= text.size();) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        names.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    const std::vector<std::string> parts = file_name_parts(names);
    expect(parts.size() == names.size(), "one part per name", text);
    std::set<std::string> seen;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        check_part(file_name_part(names[i]));
        check_part(parts[i]);
        expect(seen.insert(upper(parts[i])).second, "two equal parts", parts[i]);
    }
    return 0;
}
