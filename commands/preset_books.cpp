/*
 * Splits a preset title into textbook and unit, and ranks a textbook by its index in one fixed
 * table that both functions rely on.
 */
#include "commands/preset_books.hpp"

#include <array>

namespace mathpractice {

namespace {

constexpr std::array<std::string_view, 12> books = {
    "一年级上册", "一年级下册", "二年级上册", "二年级下册", "三年级上册", "三年级下册",
    "四年级上册", "四年级下册", "五年级上册", "五年级下册", "六年级上册", "六年级下册"};

constexpr std::string_view book_separator = " · ";

}  // namespace

std::optional<int> book_rank(std::string_view book) {
    for (std::size_t i = 0; i < books.size(); ++i) {
        if (books[i] == book) return static_cast<int>(i);
    }
    return std::nullopt;
}

PresetBook preset_book(std::string_view title) {
    const std::size_t separator = title.find(book_separator);
    // Text before the separator counts only when it is in the table; "练习 · 加法" stays whole as the
    // unit.
    if (separator != std::string_view::npos && book_rank(title.substr(0, separator))) {
        return {std::string(title.substr(0, separator)),
                std::string(title.substr(separator + book_separator.size()))};
    }
    return {"", std::string(title)};
}

}  // namespace mathpractice
