#include "commands/export_command.hpp"

#include <array>
#include <ctime>

namespace mathpractice {
namespace {

class SystemClock : public Clock {
  public:
    std::tm local_now() const override {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
#ifdef _WIN32
        localtime_s(&local, &now);
#else
        localtime_r(&now, &local);
#endif
        return local;
    }
};

}  // namespace

const Clock& system_clock() {
    static const SystemClock clock;
    return clock;
}

std::string time_stamp(const std::tm& local_time) {
    std::array<char, 32> buffer{};
    const std::size_t length =
        std::strftime(buffer.data(), buffer.size(), "%Y%m%d_%H%M%S", &local_time);
    return std::string(buffer.data(), length);
}

std::string default_file_name(DocumentKind kind, const std::tm& local_time) {
    const char* stem = kind == DocumentKind::worksheet ? "数学练习题_" : "数学答案卡_";
    return stem + time_stamp(local_time) + ".pdf";
}

SaveRequest save_request(DocumentKind kind, const std::tm& local_time) {
    return SaveRequest{
        kind == DocumentKind::worksheet ? "保存练习题PDF" : "保存答案卡PDF",
        default_file_name(kind, local_time),
        ".pdf",
        {{"PDF文件", "*.pdf"}, {"所有文件", "*.*"}},
    };
}

std::filesystem::path path_from_utf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string path_to_utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace mathpractice
