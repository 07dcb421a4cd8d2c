#include "commands/same_file.hpp"

#include "commands/utf8_text.hpp"
#include "documents/utf8_path.hpp"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <random>
#include <system_error>
#include <utility>

namespace mathpractice {
namespace {

namespace fs = std::filesystem;

constexpr int max_link_hops = 40;
constexpr int probe_attempts = 8;

// The file a path finally names: links of the last part followed, then `..`, `.` and the links
// of the folders resolved as far as they exist.
fs::path resolved(const fs::path& given) {
    std::error_code error;
    fs::path path = fs::absolute(given, error);
    for (int hop = 0; hop < max_link_hops && fs::is_symlink(fs::symlink_status(path, error));
         ++hop) {
        const fs::path link = fs::read_symlink(path, error);
        if (error) break;
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    const fs::path canonical = fs::weakly_canonical(path, error);
    return error ? path.lexically_normal() : canonical;
}

bool is_there(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// Whether two folders are one: the same folder when both exist, else the same resolved path,
// spelt alike or, where names are case-blind, folding alike.
bool same_folder(const fs::path& first, const fs::path& second) {
    std::error_code error;
    if (is_there(first) && is_there(second)) return fs::equivalent(first, second, error);
    if (first == second) return true;
    return platform_name_case() == NameCase::blind &&
           folded_name(path_to_utf8(first)) == folded_name(path_to_utf8(second));
}

}  // namespace

NameCase platform_name_case() {
#if defined(_WIN32) || defined(__APPLE__)
    return NameCase::blind;
#else
    return NameCase::sensitive;
#endif
}

NameCase probe_name_case(const fs::path& folder) {
    std::random_device device;
    for (int attempt = 0; attempt < probe_attempts; ++attempt) {
        const std::string number = std::to_string(device());
        const fs::path lower = folder / (".math-practice-case-probe-" + number);
        const fs::path upper = folder / (".MATH-PRACTICE-CASE-PROBE-" + number);
        std::error_code error;
        if (fs::exists(upper, error) || error) {
            if (error) break;
            continue;  // a name of another file: try another
        }
        // A new folder rather than a file: making one is exclusive and portable.
        if (!fs::create_directory(lower, error)) {
            if (error) break;  // missing or not writable
            continue;
        }
        const bool blind = fs::exists(upper, error);
        fs::remove(lower, error);
        return blind ? NameCase::blind : NameCase::sensitive;
    }
    return platform_name_case();
}

std::string folded_name(std::string_view utf8_name) {
    if (!is_valid_utf8(utf8_name)) return std::string(utf8_name);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return std::string(utf8_name);
    icu::UnicodeString name = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8_name.data(), static_cast<int32_t>(utf8_name.size())));
    name = nfc->normalize(name, status);
    name.foldCase(U_FOLD_CASE_DEFAULT);
    name = nfc->normalize(name, status);
    if (U_FAILURE(status)) return std::string(utf8_name);
    std::string folded;
    name.toUTF8String(folded);
    return folded;
}

SameFile::SameFile(Probe probe) : probe_(std::move(probe)) {}

bool SameFile::operator()(const fs::path& first, const fs::path& second) {
    if (is_there(first) && is_there(second)) {
        std::error_code error;
        return fs::equivalent(first, second, error);  // also two hard links of one file
    }
    const fs::path a = resolved(first);
    const fs::path b = resolved(second);
    if (a == b) return true;
    if (!a.has_filename() || !same_folder(a.parent_path(), b.parent_path())) return false;
    if (name_case(a.parent_path()) == NameCase::sensitive) return a.filename() == b.filename();
    return folded_name(path_to_utf8(a.filename())) == folded_name(path_to_utf8(b.filename()));
}

NameCase SameFile::name_case(const fs::path& folder) {
    const auto known = known_.find(folder);
    if (known != known_.end()) return known->second;
    const NameCase found = probe_(folder);
    known_.emplace(folder, found);
    return found;
}

}  // namespace mathpractice
