#pragma once
// 删除记录, shared by --forget and the window: a class, or the pupils of a name, removed from
// the gradebook with everything recorded of them.

#include "commands/message.hpp"
#include "gradebook/gradebook.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace mathpractice {

// Forgets the class `name` or (in `class_id` only, when given) the pupils of that name; the
// message of the outcome, an error when nothing had that name.
Message forget_records(Gradebook& gradebook, const std::string& name,
                       std::optional<std::int64_t> class_id);

}  // namespace mathpractice
