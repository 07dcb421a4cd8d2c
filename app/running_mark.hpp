#pragma once
// A mark that the window program is running, which its installer and uninstaller look for so
// that they do not replace or remove its files under it: on Windows a named mutex that lives as
// long as the mark, elsewhere nothing.

namespace mathpractice {

// The mutex's name, which packaging/windows/installer.nsi spells the same.
inline constexpr const wchar_t* running_mark_name = L"math-practice-running";

class RunningMark {
  public:
    RunningMark();
    ~RunningMark();

    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;

  private:
    void* handle_ = nullptr;  // the mutex on Windows
};

}  // namespace mathpractice
