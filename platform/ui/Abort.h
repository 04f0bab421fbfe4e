// The silent abort: a handler that has already told the user what went wrong
// (or that simply wants to stop) throws ui::Abort. The application object
// swallows it without a word; every other exception reaches the exception
// handler.
//
//   if (!ok) { ui::messageDlg("...", ui::MsgType::Error, ui::mbOK); ui::abort(); }
#pragma once

#include <exception>

namespace ui {

class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] inline void abort() { throw Abort(); }

} // namespace ui
