#pragma once
// The textbooks a preset belongs to: a preset titled "一年级上册 · 20以内的进位加法" is of the
// book "一年级上册" and the unit "20以内的进位加法". The books of grades 1 to 6 stand in the
// order they are taught, 上册 before 下册.

#include <optional>
#include <string>
#include <string_view>

namespace mathpractice {

struct PresetBook {
    std::string book;  // "一年级上册"; empty when the title names no book
    std::string unit;  // "20以内的进位加法"; the whole title when it names no book
};

// The book and unit a title names: the text before " · " when it is one of the twelve books.
PresetBook preset_book(std::string_view title);

// The place of `book` among the twelve books, 0 for 一年级上册; nothing for any other text.
std::optional<int> book_rank(std::string_view book);

}  // namespace mathpractice
