#pragma once
// Whether two paths name one file, also on file systems that do not tell names apart by case
// (exFAT, FAT and the usual disks of Windows and macOS), where "Sheet.pdf" and "sheet.pdf" are
// one file: writing both would keep only the second.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace mathpractice {

// How a folder's file system compares names.
enum class NameCase { sensitive, blind };

// How names compare where nothing can be tried: blind on Windows and macOS, sensitive elsewhere.
NameCase platform_name_case();

// Tries the folder: makes a new name in it, looks that name up spelt in the other case and
// removes it again. The platform's way when the folder is missing or nothing can be made there.
NameCase probe_name_case(const std::filesystem::path& folder);

// A name as a case-blind file system sees it: NFC-normalised and case-folded (Unicode full
// folding), so that "Straße.PDF" and "strasse.pdf" come out equal. Invalid UTF-8 is kept.
std::string folded_name(std::string_view utf8_name);

// Compares paths, trying each folder's file system once.
class SameFile {
  public:
    using Probe = std::function<NameCase(const std::filesystem::path& folder)>;

    explicit SameFile(Probe probe = probe_name_case);

    // Two existing paths are one file when they are (hard links, links and other spellings
    // included). Otherwise both are resolved (links followed, "." and ".." removed); they are
    // one file when they then match, or when they stand in one folder whose file system is
    // case-blind and their names fold to the same.
    bool operator()(const std::filesystem::path& first, const std::filesystem::path& second);

  private:
    NameCase name_case(const std::filesystem::path& folder);

    Probe probe_;
    std::map<std::filesystem::path, NameCase> known_;
};

}  // namespace mathpractice
