/*
 * Turns a names file into the names shown on a class's sheets, and checked settings into a plan
 * from which those sheets are drawn. Repeated names are found by how they look rather than by
 * their bytes, then numbered and reported in a warning. ClassSetPlan::make must succeed before
 * draw can be called once for each pupil; the plan itself does not keep the pupils, only the
 * question count and the class text that their sheets share.
 */
#include "commands/class_set.hpp"

#include "commands/entry_text.hpp"
#include "commands/utf8_reader.hpp"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <map>

namespace mathpractice {

namespace {

// A character that shows nothing and takes no room, such as a zero-width space or joiner, a
// byte-order mark or a soft hyphen.
bool is_invisible_format(UChar32 c) {
    return u_charType(c) == U_FORMAT_CHAR ||
           u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

// What a name looks like on paper: its invisible format characters dropped, then composed
// (NFC), so that "José" typed with a combining accent and with "é" give one key.
std::string name_key(std::string_view name) {
    std::string visible;
    detail::Utf8Reader reader(name);
    while (const auto code_point = reader.next()) {
        // A code point with a negative value is never dropped, so its bytes stay part of the key.
        if (code_point->value >= 0 && is_invisible_format(code_point->value)) continue;
        visible += name.substr(code_point->begin, code_point->end - code_point->begin);
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    // Without a working normalizer the key is only stripped of invisible characters; names are
    // then still compared, but composed and combining forms count as different.
    if (U_FAILURE(status)) return visible;
    const icu::UnicodeString composed =
        nfc->normalize(icu::UnicodeString::fromUTF8(visible), status);
    if (U_FAILURE(status)) return visible;
    std::string key;
    composed.toUTF8String(key);
    return key;
}

}  // namespace

std::vector<std::string> read_names_file(const std::filesystem::path& path) {
    return read_class_list(path).names;
}

// Names are the same when they look the same: compared by name_key, shown as written.
std::vector<RepeatedName> repeated_names(const std::vector<std::string>& names) {
    std::map<std::string, RepeatedName> by_key;
    for (std::size_t i = 0; i < names.size(); ++i) {
        RepeatedName& entry = by_key[name_key(names[i])];
        // The first copy supplies the name to show, so later copies that differ only invisibly do
        // not change it.
        if (entry.places.empty()) entry.name = names[i];
        entry.places.push_back(i + 1);
    }
    std::vector<RepeatedName> repeated;
    for (auto& [key, entry] : by_key) {
        if (entry.places.size() > 1) repeated.push_back(std::move(entry));
    }
    // The map yields names in key order; sorting by places brings back list order. No two entries
    // share a place, so the first place decides: {2, 5} comes before {3, 4}.
    std::sort(repeated.begin(), repeated.end(),
              [](const RepeatedName& a, const RepeatedName& b) { return a.places < b.places; });
    return repeated;
}

std::vector<std::string> distinguishable_names(const std::vector<std::string>& names) {
    std::vector<std::string> keys;
    keys.reserve(names.size());
    std::map<std::string, std::size_t> copies;
    // All copies are counted before any name is written, because the first copy must already know
    // that another follows. For 张三, 李四, 张三 the counts are 2 and 1, and the result is 张三（1）, 李四,
    // 张三（2）.
    for (const std::string& name : names) ++copies[keys.emplace_back(name_key(name))];
    std::map<std::string, std::size_t> seen;
    std::vector<std::string> shown;
    shown.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (copies[keys[i]] == 1) {
            shown.push_back(names[i]);
        } else {
            shown.push_back(names[i] + "（" + std::to_string(++seen[keys[i]]) + "）");
        }
    }
    return shown;
}

// For 张三 at places 1 and 3 the line says that the name occurs 2 times, as numbers 1、3, and is
// written as 张三（1） to 张三（2）.
std::string repeated_names_warning(const std::vector<RepeatedName>& repeated) {
    std::string text;
    for (const RepeatedName& r : repeated) {
        text +=
            "提示：名单里“" + r.name + "”出现了 " + std::to_string(r.places.size()) + " 次（第 ";
        for (std::size_t i = 0; i < r.places.size(); ++i) {
            text += (i == 0 ? "" : "、") + std::to_string(r.places[i]);
        }
        text += " 名），练习题和答案卡上写作“" + r.name + "（1）”到“" + r.name + "（" +
                std::to_string(r.places.size()) + "）”以便区分\n";
    }
    return text;
}

ClassNames read_class_names(const std::filesystem::path& path) {
    ClassList list = read_class_list(path);
    ClassNames read{std::move(list.names), {}, std::move(list.numbers)};
    // Repeats have to be looked for before the numbering, which makes the copies differ. Numbering
    // changes neither order nor length, so `numbers` still matches `names` place by place.
    if (const std::vector<RepeatedName> repeated = repeated_names(read.names); !repeated.empty()) {
        read.notice = repeated_names_warning(repeated);
        read.names = distinguishable_names(read.names);
    }
    return read;
}

ClassSetPlan::ClassSetPlan(QuestionPlan plan, Integer count, std::string student_class)
    : plan_(std::move(plan)), count_(std::move(count)), student_class_(std::move(student_class)) {}

std::variant<ClassSetPlan, Message> ClassSetPlan::make(const GenerateSettings& settings,
                                                       const GenerationOptions& options,
                                                       std::size_t pupils,
                                                       std::string_view class_entry) {
    auto checked = check_generate_settings(settings);
    if (auto* refusal = std::get_if<Message>(&checked)) {
        return std::move(*refusal);
    }
    CheckedSettings& s = std::get<CheckedSettings>(checked);
    // This check takes the checked settings, so it can only follow check_generate_settings.
    if (auto refused = options_refusal(options, s)) {
        return std::move(*refused);
    }
    if (pupils > max_class_size) {
        return generation_failure("名单有 " + std::to_string(pupils) + " 名学生，最多 " +
                                  std::to_string(max_class_size) + " 名");
    }
    // The bound itself is allowed: 2000 pupils with 500 questions make exactly 1000000 and pass,
    // while 501 each make 1002000 and are refused.
    if (s.count * pupils > max_class_set_questions) {
        return generation_failure("" + std::to_string(pupils) + " 名学生各 " + to_decimal(s.count) +
                                  " 道，共 " + to_decimal(s.count * pupils) +
                                  " 道题，超过一次最多 " + std::to_string(max_class_set_questions) +
                                  " 道的上限");
    }
    try {
        // The operators are moved out of `s` here; the count used on the next line is untouched by
        // that.
        QuestionPlan plan(options, std::move(s.operators), s.min_val, s.max_val, s.digits);
        return ClassSetPlan(std::move(plan), s.count, trim_entry(class_entry));
    } catch (...) {
        return current_generation_failure();
    }
}

// Leaves the plan unchanged, so it can be called again for the next pupil; what differs between
// sheets comes from `random` and the name.
Sheet ClassSetPlan::draw(const std::string& name, RandomSource& random) const {
    return Sheet{plan_.draw_questions(count_, random), name, student_class_};
}

Message class_set_success(std::size_t pupils, const Integer& count) {
    return Message{
        MessageKind::information, "成功",
        "成功为 " + std::to_string(pupils) + " 名学生各生成 " + to_decimal(count) + " 道练习题！"};
}

}  // namespace mathpractice
