/*
 * Holds a dialog's texts and passes them to the dialog service when init is called.
 */
#include "ads/NativeDialog.hpp"

#include "platform/log/Log.hpp"
#include "platform/services/Dialogs.hpp"

NativeDialog::NativeDialog(std::string t, std::string m) : title(std::move(t)), message(std::move(m)) {}

NativeDialog::NativeDialog(std::string t, std::string m, std::string yes, std::string no)
    : title(std::move(t)), message(std::move(m)), yesButton(std::move(yes)), noButton(std::move(no)) {}

void NativeDialog::init() const {
    auto& dialogs = platform::Services::Global().Dialogs;
    if (!dialogs) return;
    // The callback captures nothing, so the answer may come after this object is gone. The address
    // is empty unless SetUrlString was called.
    dialogs->Dialog(title, message, yesButton, noButton, urlString,
                    [](bool yes) { platform::Log(yes ? "Yes button pressed" : "No button pressed"); });
}
