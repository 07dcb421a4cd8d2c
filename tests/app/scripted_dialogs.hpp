#pragma once
// Message boxes and save dialogs answered by the test script, with a record of what was asked.

#include "app/user_dialogs.hpp"

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mathpractice::testing {

class ScriptedDialogs : public UserDialogs {
  public:
    void show_message(const Message& message) override;
    // Records the question and answers with the next scripted answer; 是 when none is left.
    bool ask_question(const std::string& title, const std::string& text) override;
    // Answers with the next scripted path; an empty path (or none left) is a cancel.
    std::string ask_save_path(const SaveRequest& request) override;
    // Answer with the next scripted path, as the save dialog does.
    std::string ask_open_path(const std::string& title,
                              const std::vector<FileFilter>& filters) override;
    std::string ask_folder(const std::string& title) override;
    // Answers with the next scripted text; none left is a cancel.
    std::string ask_text(const std::string& title, const std::string& label) override;
    // Records each step; cancels at the step `cancel_at_step`, when set.
    std::unique_ptr<Progress> show_progress(const std::string& text, std::size_t total) override;
    // Records the job and answers with `print_failure`.
    std::string print_with_preview(const PrintJob& job, const PDFGenerator& generator) override;
    // Counts the guides opened.
    void show_user_guide() override { ++guides_shown; }
    // Records the kind of file each chooser was for.
    void use_folder(DialogPlace place) override { places.push_back(place); }

    std::deque<bool> question_answers;
    std::vector<std::string> questions;  // the texts of the questions asked, in order
    std::deque<std::string> save_answers;
    std::deque<std::string> open_answers;
    std::deque<std::string> folder_answers;
    std::deque<std::string> text_answers;
    std::vector<std::string> chooser_titles;  // of the open and folder dialogs, in order
    std::vector<PrintJob> print_jobs;
    std::vector<std::string> progress_texts;
    std::vector<std::size_t> progress_steps;  // every step reported, of every progress
    std::optional<std::size_t> cancel_at_step;
    std::string print_failure;
    std::vector<Message> messages;
    std::vector<SaveRequest> save_requests;
    int guides_shown = 0;
    std::vector<DialogPlace> places;
    // Whether a wait cursor was showing while each dialog waited for its answer.
    std::vector<bool> wait_cursor_at_dialog;
};

}  // namespace mathpractice::testing
