/*
 * Reads the alias table of a preset folder, where each top-level TOML key is an alias and its
 * string value the preset's name. A missing file gives an empty map; one that cannot be read or
 * parsed, or that holds another kind of value, throws SheetFileError, so a partial table is never
 * returned.
 */
#include "commands/preset_aliases.hpp"

#include "commands/quoted_path.hpp"
#include "commands/sheet_file.hpp"
#include "commands/small_file.hpp"

#include <toml++/toml.h>
#include <system_error>

namespace mathpractice {

std::map<std::string, std::string> read_preset_aliases(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / preset_aliases_file;
    std::error_code error;
    // The error_code form does not throw: a path that cannot be examined counts as having no
    // aliases.
    if (!std::filesystem::exists(path, error)) return {};
    const std::string shown = quoted(path);
    // A table of a few hundred names is a few kilobytes.
    constexpr std::uintmax_t max_alias_file_bytes = 1 << 20;
    std::string text;
    try {
        text = read_small_file(path, max_alias_file_bytes);
    } catch (const SmallFileError& failure) {
        throw SheetFileError("无法读取预设别名文件" + shown + "：" + failure.what());
    }
    toml::table root;
    try {
        root = toml::parse(text, shown_path(path));
    } catch (const toml::parse_error& failure) {
        throw SheetFileError("预设别名文件" + shown + "第 " +
                             std::to_string(failure.source().begin.line) + " 行不是有效的 TOML");
    }
    std::map<std::string, std::string> aliases;
    for (const auto& [key, value] : root) {
        const std::optional<std::string> target = value.value<std::string>();
        if (!value.is_string() || !target) {
            throw SheetFileError("预设别名文件" + shown + "里“" + std::string(key.str()) +
                                 "”的值应当是预设的名字");
        }
        // No key can be lost here, since TOML forbids repeated keys and the parser has already
        // refused them.
        aliases.emplace(std::string(key.str()), *target);
    }
    return aliases;
}

}  // namespace mathpractice
