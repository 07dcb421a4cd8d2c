#pragma once
// Standard output whose every write is checked: a full disk or a closed pipe must not pass for
// a success.

#include <iosfwd>
#include <optional>
#include <string>

namespace mathpractice::cli {

class CheckedOutput {
  public:
    explicit CheckedOutput(std::ostream& out) : out_(out) {}

    // Writes `text`, or nothing once a write or flush has failed.
    void write(const std::string& text);
    void flush();
    // After the first failure "无法写入标准输出", with "：{reason}" when the system gave one.
    const std::optional<std::string>& failure() const { return failure_; }

  private:
    void check();

    std::ostream& out_;
    std::optional<std::string> failure_;
};

}  // namespace mathpractice::cli
