/*
 * Lets tests run the application without a person at the dialogs. ScriptedDialogs records what it
 * is asked and replies from queues the test fills beforehand, and its progress object can cancel
 * at a chosen step. AppTest builds the application on these dialogs, with its files in the test's
 * own folder, which is also the working directory while the test runs.
 */
#include "app_fixture.hpp"

#include <QApplication>
#include <QTest>

namespace mathpractice::testing {

namespace fs = std::filesystem;

void ScriptedDialogs::show_message(const Message& message) {
    messages.push_back(message);
    // Notes whether a wait cursor was set at the moment the dialog would have opened, so a test
    // can check it.
    wait_cursor_at_dialog.push_back(QApplication::overrideCursor() != nullptr);
}

namespace {

// Answers are used up in order, one for each call. Once the queue is empty, the reply is an empty
// string.
std::string next_answer(std::deque<std::string>& answers) {
    if (answers.empty()) {
        return {};
    }
    std::string answer = answers.front();
    answers.pop_front();
    return answer;
}

}  // namespace

bool ScriptedDialogs::ask_question(const std::string&, const std::string& text) {
    questions.push_back(text);
    wait_cursor_at_dialog.push_back(QApplication::overrideCursor() != nullptr);
    // A question without a scripted answer is answered yes, so a test only needs to queue answers
    // when it wants a no.
    if (question_answers.empty()) return true;
    const bool answer = question_answers.front();
    question_answers.pop_front();
    return answer;
}

std::string ScriptedDialogs::ask_save_path(const SaveRequest& request) {
    save_requests.push_back(request);
    wait_cursor_at_dialog.push_back(QApplication::overrideCursor() != nullptr);
    return next_answer(save_answers);
}

std::string ScriptedDialogs::ask_open_path(const std::string& title,
                                           const std::vector<FileFilter>&) {
    chooser_titles.push_back(title);
    wait_cursor_at_dialog.push_back(QApplication::overrideCursor() != nullptr);
    return next_answer(open_answers);
}

std::string ScriptedDialogs::ask_folder(const std::string& title) {
    chooser_titles.push_back(title);
    wait_cursor_at_dialog.push_back(QApplication::overrideCursor() != nullptr);
    return next_answer(folder_answers);
}

std::string ScriptedDialogs::ask_text(const std::string& title, const std::string&) {
    chooser_titles.push_back(title);
    return next_answer(text_answers);
}

// Nothing is printed. Unlike the queued answers, print_failure is not used up and is returned at
// every call.
std::string ScriptedDialogs::print_with_preview(const PrintJob& job, const PDFGenerator&) {
    print_jobs.push_back(job);
    wait_cursor_at_dialog.push_back(QApplication::overrideCursor() != nullptr);
    return print_failure;
}

namespace {

class ScriptedProgress : public Progress {
  public:
    // Keeps a reference and writes into the dialogs' own lists, so the dialogs must outlive the
    // progress object.
    explicit ScriptedProgress(ScriptedDialogs& dialogs) : dialogs_(dialogs) {}
    bool step(std::size_t done) override {
        // A step reported again while it lasts (page by page) is recorded once.
        if (dialogs_.progress_steps.empty() || dialogs_.progress_steps.back() != done) {
            dialogs_.progress_steps.push_back(done);
        }
        // False asks the caller to stop. With cancel_at_step at 3, steps 1 and 2 go on, while 3
        // and later ones are refused; the refused step has already been recorded above.
        return !(dialogs_.cancel_at_step && done >= *dialogs_.cancel_at_step);
    }

  private:
    ScriptedDialogs& dialogs_;
};

}  // namespace

std::unique_ptr<Progress> ScriptedDialogs::show_progress(const std::string& text, std::size_t) {
    progress_texts.push_back(text);
    return std::make_unique<ScriptedProgress>(*this);
}

// The old directory is stored before the body changes it, so the destructor can go back there.
WorkingDirectory::WorkingDirectory(const fs::path& path) : previous_(fs::current_path()) {
    fs::current_path(path);
}

WorkingDirectory::~WorkingDirectory() {
    // A destructor must not throw, so a failure to go back is dropped.
    std::error_code ignored;
    fs::current_path(previous_, ignored);
}

std::vector<std::string> console_lines(const std::ostringstream& console) {
    std::vector<std::string> lines;
    std::istringstream text(console.str());
    // A final line break adds no empty line: "a\nb\n" gives two lines, and empty output gives
    // none.
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The folder has to exist before the working directory is moved into it, so it must be constructed
// first.
AppTest::AppTest() : working_directory_(folder.path()) {}

// The application uses the fixture's console, dialogs and root, so it is destroyed here, before
// any of the fixture's members.
AppTest::~AppTest() { app_.reset(); }

MathPracticeApp& AppTest::make_app() {
    // On a second call the new application is built before the old one is destroyed, and it gets
    // the same two file paths, so it finds what the old one had saved by then.
    app_ = std::make_unique<MathPracticeApp>(
        root, AppServices{.console = console,
                          .dialogs = &dialogs,
                          .clock = clock,
                          .remembered_file = folder.path() / "remembered.ini",
                          .gradebook_file = folder.path() / "gradebook.sqlite"});
    return *app_;
}

void AppTest::show_and_activate() {
    app();
    root.show();
    root.activateWindow();
    // A failed ASSERT leaves only this function, so the calling test carries on unless it checks
    // for the failure itself.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&root));
}

}  // namespace mathpractice::testing
