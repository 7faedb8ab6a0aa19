#pragma once
// NativeDialog: a two-button dialog of the native dialog service, with its texts and the
// address its yes button opens (through the safe link opener).

#include <string>

class NativeDialog {
  public:
    std::string title;
    std::string message;
    std::string yesButton = "Yes";
    std::string noButton = "No";
    std::string urlString;

    NativeDialog(std::string title, std::string message);
    NativeDialog(std::string title, std::string message, std::string yes, std::string no);
    void SetUrlString(std::string url) { urlString = std::move(url); }
    // Opens the dialog; its answer goes to the debug log ("Yes button pressed" or "No button
    // pressed"). Throws when the service fails; skipped when there is none.
    void init() const;
};
