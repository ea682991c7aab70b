#pragma once
// The answer a modal form or a message box closes with.
namespace vandra::ui {

enum class ModalResult { None, Ok, Cancel, Abort, Retry, Ignore, Yes, No };

} // namespace vandra::ui
