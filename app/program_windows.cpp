#include "app/program_windows.h"

#include "app/unit_datain.h"
#include "app/unit_logo.h"

namespace wt {

ProgramWindows::~ProgramWindows() {
    Form_DataIn = nullptr;
    Form_Logo = nullptr;
    main_.reset();
    logo_.reset();
}

TForm_Logo& ProgramWindows::MakeSplash() {
    logo_ = std::make_unique<TForm_Logo>();
    Form_Logo = logo_.get();
    return *logo_;
}

TForm_DataIn& ProgramWindows::MakeMainWindow() {
    main_ = std::make_unique<TForm_DataIn>();
    Form_DataIn = main_.get();
    return *main_;
}

}  // namespace wt
