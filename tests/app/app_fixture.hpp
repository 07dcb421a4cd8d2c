#pragma once
// A window on scripted dialogs, a fixed clock and a captured console, built in a fresh working
// directory (the resource directory of a build run from the tree).

#include "app/math_practice_app.hpp"
#include "scripted_dialogs.hpp"
#include "support/fixed_clock.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <QMainWindow>

#include <ctime>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace mathpractice::testing {

// Changes the working directory for its lifetime.
class WorkingDirectory {
  public:
    explicit WorkingDirectory(const std::filesystem::path& path);
    ~WorkingDirectory();
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

  private:
    std::filesystem::path previous_;
};

// The lines written to a console, without their line feeds.
std::vector<std::string> console_lines(const std::ostringstream& console);

class AppTest : public ::testing::Test {
  protected:
    AppTest();
    ~AppTest() override;

    // Builds the window; tests that prepare the resource directory first call it themselves.
    MathPracticeApp& make_app();
    MathPracticeApp& app() { return app_ ? *app_ : make_app(); }

    // Shows the window and waits until it is active, as a user would find it.
    void show_and_activate();

    TempFolder folder;
    QMainWindow root;
    std::ostringstream console;
    ScriptedDialogs dialogs;
    FixedClock clock;

  private:
    WorkingDirectory working_directory_;
    std::unique_ptr<MathPracticeApp> app_;
};

}  // namespace mathpractice::testing
