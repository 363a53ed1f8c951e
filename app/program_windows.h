#pragma once

#include <memory>

namespace wt {

class TForm_DataIn;
class TForm_Logo;

// The program's two windows, owned in one place: made by start-up, set into the globals
// `Form_Logo` and `Form_DataIn` that the rest of the code reaches them by, and taken down (the
// globals cleared first) when start-up ends.
class ProgramWindows {
public:
    ProgramWindows() = default;
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    TForm_Logo& MakeSplash();
    TForm_DataIn& MakeMainWindow();

private:
    std::unique_ptr<TForm_Logo> logo_;
    std::unique_ptr<TForm_DataIn> main_;
};

}  // namespace wt
