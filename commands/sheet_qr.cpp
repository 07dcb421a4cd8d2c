/*
 * Packs a sheet record into the text of a QR code and reads such a text back. Writing compares the
 * settings with those of the installed presets and then picks among a preset's name, plain text
 * and compressed text by the QR version each needs, falling back to the four head lines. Reading
 * checks the sheet code first, then the numbered fields, and undoes whichever form the settings
 * took. The two directions must change together: the line order, the key names and the removal of
 * pupils' names are shared by both.
 */
#include "commands/sheet_qr.hpp"

#include "commands/presets.hpp"
#include "commands/sheet_file_writer.hpp"
#include "documents/qr_code.hpp"
#include "gradebook/gradebook_error.hpp"
#include "gradebook/sheet_code.hpp"

#include <zlib.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace mathpractice {
namespace {

constexpr std::string_view base64_alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// No sheet's settings come near this; a damaged text does not make the reader allocate more.
constexpr std::size_t largest_settings = 1 << 20;

// Returns the error for the caller to throw, with one common opening for the complaints about a
// text.
GradebookError damaged(const std::string& what) {
    return GradebookError("二维码的文字有误：" + what);
}

// Three bytes make a 24-bit group, read out as four 6-bit digits. A last group of n bytes fills n
// + 1 digits and the rest is padding: the single byte M (0x4D) gives the group 0x4D0000, the
// digits 19 and 16, and so TQ==.
std::string base64(std::string_view bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            // Without the cast to unsigned char, a byte from 0x80 up could be sign-extended and
            // overwrite the bits of the bytes before it.
            group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        }
        for (std::size_t k = 0; k < 4; ++k) {
            out += k <= n ? base64_alphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
        }
    }
    return out;
}

// The reverse of base64(). Empty text gives an empty string, while a length that is not a multiple
// of four or a foreign character, line breaks included, gives nullopt.
std::optional<std::string> from_base64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t group = 0;
        int padding = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            std::uint32_t value = 0;
            // Padding counts only in the last two places of the last group. An equals sign
            // elsewhere goes to the other branch and is refused because the alphabet lacks it; a
            // digit after padding, as in TQ=A, is refused there too.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                ++padding;
            } else {
                const std::size_t found = base64_alphabet.find(c);
                if (found == std::string_view::npos || padding > 0) return std::nullopt;
                value = static_cast<std::uint32_t>(found);
            }
            group = group << 6 | value;
        }
        // Each padding sign stands for one byte less: TQ== has two, so one byte comes out of the
        // group.
        for (int k = 0; k < 3 - padding; ++k) {
            out += static_cast<char>((group >> (16 - 8 * k)) & 0xFF);
        }
    }
    return out;
}

std::string deflated(std::string_view text) {
    // Room for the worst case, as incompressible text can grow; compress2 then sets size to the
    // length really used, and the string is cut to it.
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        throw GradebookError("设置无法压缩");
    }
    out.resize(size);
    return out;
}

// Frees what zlib allocated inside the stream on every way out of inflated(); the stream itself is
// a local variable and must not be deleted.
struct InflateEnd {
    void operator()(z_stream* stream) const noexcept { inflateEnd(stream); }
};

// Unpacks in pieces of 4096 bytes, because the text does not say how long the result will be.
// Gives nullopt unless the bytes are exactly one complete zlib stream.
std::optional<std::string> inflated(std::string_view bytes) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return std::nullopt;
    const std::unique_ptr<z_stream, InflateEnd> owned(&stream);
    // zlib's input pointer is not const by default, but inflate only reads through it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    std::array<char, 4096> buffer{};
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
        stream.avail_out = static_cast<uInt>(buffer.size());
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) return std::nullopt;
        out.append(buffer.data(), buffer.size() - stream.avail_out);
        // Checked after each piece, so the output passes the limit by at most one buffer before it
        // is refused.
        if (out.size() > largest_settings) return std::nullopt;
        // Input used up with room left in the buffer means that the stream was cut short. A full
        // buffer may just have more output waiting, so that case goes round again.
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) return std::nullopt;
    }
    // Bytes left after the end of the stream do not belong to it, so the text counts as damaged.
    if (stream.avail_in != 0) return std::nullopt;
    return out;
}

// The settings without the pupil's name: every line "name = …" (the sheet's and, in a review's
// settings, the marked sheet's) left out.
std::string without_names(std::string_view settings) {
    std::string out;
    std::size_t at = 0;
    while (at < settings.size()) {
        // A last line without a line break ends at the text's size; at then becomes size + 1 and
        // the loop stops. Kept lines keep their line breaks, so the result can be compared with
        // other settings character by character.
        const std::size_t end = std::min(settings.find('\n', at), settings.size());
        const std::string_view line = settings.substr(at, end + 1 - at);
        if (!line.starts_with("name = ")) out += line;
        at = end + 1;
    }
    return out;
}

// Splits off at most most - 1 lines and leaves the rest, line breaks included, as the last piece.
// With 6, the five head lines stand alone and lines[5] holds the whole settings. There is at least
// one piece even for empty text, so lines[0] exists. The views point into the caller's text.
std::vector<std::string_view> lines_of(std::string_view text, std::size_t most) {
    std::vector<std::string_view> lines;
    std::size_t at = 0;
    while (at <= text.size() && lines.size() + 1 < most) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) break;
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    lines.push_back(text.substr(std::min(at, text.size())));
    return lines;
}

// The equals sign must follow the key directly: with the key v, v=1.0.0 gives 1.0.0 and version=1
// is refused. An empty value passes.
std::string_view value_of(std::string_view line, std::string_view key) {
    if (!line.starts_with(key) || line.size() <= key.size() || line[key.size()] != '=') {
        throw damaged("缺少“" + std::string(key) + "=”一行");
    }
    return line.substr(key.size() + 1);
}

// The whole value must be a number that fits the type: spaces, a plus sign, trailing characters
// and overflow are refused, and so is a minus sign for an unsigned type.
template <class Number>
Number number_of(std::string_view line, std::string_view key) {
    const std::string_view text = value_of(line, key);
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw damaged("“" + std::string(key) + "=”后面不是数");
    }
    return number;
}

// The installed presets' settings (as a sheet of that preset records them, without names), each
// with its preset's name; read once, as the presets do not change while the program runs.
const std::map<std::string, std::string>& preset_names_by_settings() {
    // Filled on the first call. When two presets have the same settings, emplace keeps the first
    // one listed. Without a preset folder the map is empty and no sheet is written by preset name.
    static const std::map<std::string, std::string> names = [] {
        std::map<std::string, std::string> found;
        if (const std::optional<std::filesystem::path> folder = preset_directory()) {
            for (const PresetEntry& entry : list_presets(*folder)) {
                found.emplace(without_names(sheet_file_text(entry.description)), entry.name);
            }
        }
        return found;
    }();
    return names;
}

// The settings of the preset `name`, as its sheets record them.
std::string preset_settings(std::string_view name) {
    const std::optional<std::filesystem::path> folder = preset_directory();
    if (!folder) throw damaged("它的设置是预设“" + std::string(name) + "”，但找不到预设的文件夹");
    try {
        // Goes through the same steps as the keys of the map above, so the reader gets back the
        // very text that matched when the code was written. A preset that cannot be loaded becomes
        // a GradebookError, the type that readers of a QR text expect.
        return without_names(sheet_file_text(load_preset(*folder, std::string(name))));
    } catch (const SheetFileError& error) {
        throw damaged("它的设置是预设“" + std::string(name) + "”，" + error.what());
    }
}

// Takes off the carriage return that a text with Windows line ends leaves before each line break.
std::string_view without_cr(std::string_view line) {
    return line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
}

}  // namespace

std::string sheet_qr_text(const SheetRecord& record) {
    // head has no line break at its end because it is also a complete text by itself, used when
    // the settings do not fit.
    const std::string head = record.code + "\nv=" + record.program_version +
                             "\nseed=" + record.seed + "\nplace=" + std::to_string(record.place);
    const std::string form = head + "\nform=" + record.form + "\n";
    const std::string settings = without_names(record.settings);
    const std::map<std::string, std::string>& presets = preset_names_by_settings();
    // A matching preset settles the choice: either its name fits or the head alone is used, and
    // the other two forms are not tried.
    if (const auto preset = presets.find(settings); preset != presets.end()) {
        const std::string named = form + "preset=" + preset->second;
        const int version = layout::qr_version(named);
        return version != 0 && version <= largest_sheet_qr_version ? named : head;
    }
    const std::string plain = form + settings;
    // Base64 adds a third to the compressed bytes, so short settings may be smaller left plain.
    const std::string packed = form + "sheet=" + base64(deflated(settings));
    const int plain_version = layout::qr_version(plain);
    const int packed_version = layout::qr_version(packed);
    // Version 0 counts as no usable code. With 6 as the largest, plain 5 and packed 5 give plain,
    // plain 6 and packed 5 give packed, and 7 for both leaves the head alone.
    if (plain_version != 0 && plain_version <= largest_sheet_qr_version &&
        (packed_version == 0 || plain_version <= packed_version)) {
        return plain;
    }
    if (packed_version != 0 && packed_version <= largest_sheet_qr_version) return packed;
    return head;
}

// A code pasted with a line break or blanks after it still counts as a code alone; something other
// than white space must follow the first line break.
bool is_sheet_qr_text(std::string_view typed) {
    const std::size_t end = typed.find('\n');
    return end != std::string_view::npos &&
           typed.find_first_not_of(" \t\r\n", end) != std::string_view::npos;
}

SheetRecord read_sheet_qr_text(std::string_view text) {
    const std::vector<std::string_view> lines = lines_of(text, 6);
    const std::string_view typed_code = without_cr(lines[0]);
    // The code is checked before the number of lines, so a mistyped code is reported as such even
    // in a short text.
    const std::optional<std::string> code = normalized_sheet_code(typed_code);
    if (!code) {
        throw damaged("编号“" + std::string(typed_code.substr(0, 20)) +
                      "”不对（请检查是否抄错了字符，编号共 9 位）");
    }
    if (lines.size() < 4) throw damaged("只有 " + std::to_string(lines.size()) + " 行，不完整");
    SheetRecord record;
    record.code = *code;
    record.program_version = std::string(value_of(without_cr(lines[1]), "v"));
    // Reading the seed as a number and writing it out again gives it one spelling: 007 becomes 7.
    record.seed = std::to_string(number_of<std::uint64_t>(without_cr(lines[2]), "seed"));
    record.place = number_of<std::int64_t>(without_cr(lines[3]), "place");
    // The signed type lets a minus sign through number_of, so negative places are refused here.
    if (record.place < 0) throw damaged("“place=”后面不是数");
    // A fifth line that is empty comes from a line break after the place. Form and settings stay
    // empty, which is how a caller sees that the sheet cannot be made from this text.
    if (lines.size() == 4 || (lines.size() == 5 && without_cr(lines[4]).empty())) return record;
    record.form = std::string(value_of(without_cr(lines[4]), "form"));
    if (lines.size() < 6 || lines[5].empty()) throw damaged("缺少设置");
    const std::string_view rest = lines[5];
    if (rest.starts_with("preset=")) {
        // Drops the key's 7 characters; line breaks at the end go too, since the name has to match
        // a preset's. A line break inside the name is refused.
        std::string_view name = rest.substr(7);
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.remove_suffix(1);
        if (name.empty() || name.find('\n') != std::string_view::npos) {
            throw damaged("预设的名字不对");
        }
        record.settings = preset_settings(name);
    } else if (rest.starts_with("sheet=")) {
        // Line breaks at the end must go first, as from_base64() would refuse them.
        std::string_view packed = rest.substr(6);
        while (!packed.empty() && (packed.back() == '\n' || packed.back() == '\r')) {
            packed.remove_suffix(1);
        }
        const std::optional<std::string> bytes = from_base64(packed);
        const std::optional<std::string> settings = bytes ? inflated(*bytes) : std::nullopt;
        if (!settings) throw damaged("压缩的设置已损坏");
        record.settings = *settings;
    } else {
        // Plain settings are taken as they stand, without being parsed here.
        record.settings = std::string(rest);
    }
    return record;
}

}  // namespace mathpractice
