#pragma once
// A save dialog that answers with a fixed path (empty: cancel), after an optional action such as
// removing the chosen folder, and keeps every request it was asked.

#include "commands/save_dialog.hpp"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace mathpractice::testing {

class RecordingSaveDialog : public SaveDialog {
  public:
    explicit RecordingSaveDialog(std::string answer, std::function<void()> before_answer = {})
        : answer_(std::move(answer)), before_answer_(std::move(before_answer)) {}

    std::string ask_save_path(const SaveRequest& request) override {
        requests.push_back(request);
        if (before_answer_) before_answer_();
        return answer_;
    }

    std::vector<SaveRequest> requests;

  private:
    std::string answer_;
    std::function<void()> before_answer_;
};

}  // namespace mathpractice::testing
