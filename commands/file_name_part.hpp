#pragma once
// Text from a user's file (a pupil's name) made fit to stand in a file name on every system.

#include <string>
#include <string_view>
#include <vector>

namespace mathpractice {

// The most bytes of UTF-8 that a name keeps in a file name: with the document's stem, the time
// stamp, a number and ".pdf" the name stays far below the 255 bytes (or UTF-16 units) that the
// file systems allow.
inline constexpr std::size_t max_file_name_part_bytes = 80;

// `name` as a part of a file name that Windows, macOS and Linux all accept and that never leaves
// its folder: path separators, the characters Windows refuses (< > : " / \ | ? *), control
// characters, line separators and ill-formed UTF-8 become "_"; invisible format characters
// (direction marks and overrides, zero-width spaces) go; dots and spaces at either end go; the
// rest is cut at a character boundary to max_file_name_part_bytes; a Windows device name (CON,
// PRN, AUX, NUL, COM0 to COM9, LPT0 to LPT9, also before a dot) gets a leading "_"; a name with
// nothing left becomes "学生". Example: file_name_part("../张三?") == "_张三_".
std::string file_name_part(std::string_view name);

// The file name parts of a class's names in order, none equal to another even where the file
// system ignores the case of letters: a part already taken gets "_2", "_3", … (the first free),
// its name shortened where the number would make it longer than max_file_name_part_bytes.
std::vector<std::string> file_name_parts(const std::vector<std::string>& names);

// The file name parts of a class's pupils that sort as the list: each name's file_name_part
// after the pupil's 学号 when `numbers` holds one for every pupil, all different even where the
// file system ignores case ("2023015_张三"), else after the pupil's place in the list, of two
// digits or as many as the largest place has ("01_张三", …, "100_王五" of 100 pupils and more,
// "001_张三" then). Each 学号 is made safe as a name is.
std::vector<std::string> pupil_file_parts(const std::vector<std::string>& names,
                                          const std::vector<std::string>& numbers);

}  // namespace mathpractice
