#pragma once
// A modal notice that a command shows: kind, title and text.

#include <string>

namespace mathpractice {

enum class MessageKind { information, warning, error };

struct Message {
    MessageKind kind;
    std::string title;
    std::string text;

    bool operator==(const Message&) const = default;
};

}  // namespace mathpractice
