/*
 * Settles which files a run touches before any is written. The first function gathers the named
 * inputs and outputs, compares them pair by pair, then compares the outputs with the preset
 * folder, and returns a refusal text or nothing. The second turns the same options into the list
 * of documents to write, each with its rule for an existing file.
 */
#include "cli/output_targets.hpp"

#include "commands/file_paths.hpp"
#include "commands/preset_file.hpp"
#include "commands/presets.hpp"
#include "commands/same_file.hpp"

#include <filesystem>

namespace mathpractice::cli {

namespace fs = std::filesystem;

std::optional<std::string> shared_file(const CliOptions& options) {
    struct File {
        std::string named;  // the option and its path, as the message shows them
        fs::path path;
    };
    std::vector<File> files;
    const auto add = [&files](const char* option, const std::optional<std::string>& path) {
        if (path) {
            files.push_back({std::string(option) + " “" + *path + "”", path_from_utf8(*path)});
        }
    };
    add("--names", options.names_file);
    add("--sheet", options.sheet_file);
    if (options.preset) {
        // A preset for which no file is found adds nothing to the list and is not refused here.
        if (const auto preset = preset_file(*options.preset)) {
            files.push_back(
                {"--preset “" + *options.preset + "”的文件“" + path_to_utf8(*preset) + "”",
                 *preset});
        }
    }
    add("--worksheet", options.worksheet_path);
    add("--answers", options.answers_path);
    SameFile same_file;
    // Starting the inner index after the outer one compares each pair once and no file with
    // itself, and the message names the earlier entry first.
    for (std::size_t i = 0; i < files.size(); ++i) {
        for (std::size_t j = i + 1; j < files.size(); ++j) {
            if (same_file(files[i].path, files[j].path)) {
                return files[i].named + "和 " + files[j].named + "是同一个文件";
            }
        }
    }
    // No document goes onto any preset of the program, whichever preset the run uses.
    const std::optional<fs::path> presets = preset_directory();
    // Passing an error code makes a missing or unreadable folder read as no directory instead of
    // throwing, and the check then ends without a refusal.
    std::error_code error;
    if (!presets || !fs::is_directory(*presets, error)) return std::nullopt;
    for (const File& output : files) {
        // Outputs are told from inputs by the start of their display text, so the option name must
        // stay first in what the lambda above builds.
        if (!output.named.starts_with("--worksheet") && !output.named.starts_with("--answers")) {
            continue;
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(*presets, error)) {
            if (entry.path().extension() == ".toml" && same_file(entry.path(), output.path)) {
                return output.named + "是预设文件，不能写在预设文件上";
            }
        }
    }
    return std::nullopt;
}

std::vector<Target> targets(const CliOptions& options, const std::tm& now) {
    std::vector<Target> list;
    if (options.worksheet_path) {
        list.push_back(
            {DocumentKind::worksheet, *options.worksheet_path, ExistingFile::replace, {}, 0});
    }
    if (options.answers_path) {
        list.push_back(
            {DocumentKind::answer_sheet, *options.answers_path, ExistingFile::replace, {}, 0});
    }
    // With per-pupil files the folder gets no shared pair, so only the explicitly named documents
    // are listed.
    if (options.out_folder && !options.per_pupil) {
        const fs::path folder = path_from_utf8(*options.out_folder);
        std::vector<fs::path> paths;
        for (const DocumentKind kind : {DocumentKind::worksheet, DocumentKind::answer_sheet}) {
            paths.push_back(folder / path_from_utf8(default_file_name(kind, now)));
        }
        // Both targets hold this one claim, which is what lets the pair be named together; a claim
        // for each would let their suffixes differ.
        const auto names = std::make_shared<SharedNameClaim>(folder, paths);
        for (const DocumentKind kind : {DocumentKind::worksheet, DocumentKind::answer_sheet}) {
            // The index must follow the order in which the paths were pushed: worksheet 0, answer
            // card 1.
            const std::size_t name = kind == DocumentKind::worksheet ? 0 : 1;
            list.push_back({kind, path_to_utf8(paths[name]), ExistingFile::keep, names, name});
        }
    }
    return list;
}

}  // namespace mathpractice::cli
