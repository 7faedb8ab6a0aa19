#pragma once
// Dialogs: the native dialog service (a rate-us popup, a two-button dialog and a message
// popup). Each reports the pressed button once through its callback. The desktop service
// (UiDialogs) draws them with our UI over everything else and blocks the pointer beneath;
// an address goes only to the safe link opener. Tests use RecordingDialogs, which can be
// told to fail. Calls may throw; callers guard them.

#include "platform/services/Services.hpp"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

enum class RateButton { Rate, Decline, Remind };

struct RateUsRequest {
    std::string Title;
    std::string Message;
    std::string RateText;    // opens Url
    std::string RemindText;  // later
    std::string DeclineText; // empty: no such button
    std::string Url;
};

class DialogService {
  public:
    virtual ~DialogService() = default;
    virtual void RateUs(const RateUsRequest& request, std::function<void(RateButton)> done) = 0;
    // `url`, when not empty, is opened by the yes button.
    virtual void Dialog(const std::string& title, const std::string& message, const std::string& yes,
                        const std::string& no, const std::string& url,
                        std::function<void(bool yes)> done) = 0;
    virtual void Message(const std::string& title, const std::string& message, const std::string& ok,
                         std::function<void()> done) = 0;
};

class UiDialogs : public DialogService {
  public:
    void RateUs(const RateUsRequest& request, std::function<void(RateButton)> done) override;
    void Dialog(const std::string& title, const std::string& message, const std::string& yes,
                const std::string& no, const std::string& url, std::function<void(bool yes)> done) override;
    void Message(const std::string& title, const std::string& message, const std::string& ok,
                 std::function<void()> done) override;
};

class RecordingDialogs : public DialogService {
  public:
    struct Shown {
        std::string Kind; // "rate", "dialog", "message"
        std::string Title, Message;
        std::vector<std::string> Buttons; // their texts in order; an empty text stays in
        std::string Url;
    };
    std::vector<Shown> Opened;
    bool Fail = false;
    // The callbacks of the last dialog of each kind, to press a button in a test.
    std::function<void(RateButton)> RateDone;
    std::function<void(bool)> DialogDone;
    std::function<void()> MessageDone;

    void RateUs(const RateUsRequest& r, std::function<void(RateButton)> done) override {
        Check();
        Opened.push_back({"rate", r.Title, r.Message, {r.RateText, r.RemindText, r.DeclineText}, r.Url});
        RateDone = std::move(done);
    }
    void Dialog(const std::string& title, const std::string& message, const std::string& yes,
                const std::string& no, const std::string& url, std::function<void(bool)> done) override {
        Check();
        Opened.push_back({"dialog", title, message, {yes, no}, url});
        DialogDone = std::move(done);
    }
    void Message(const std::string& title, const std::string& message, const std::string& ok,
                 std::function<void()> done) override {
        Check();
        Opened.push_back({"message", title, message, {ok}, {}});
        MessageDone = std::move(done);
    }

  private:
    void Check() const {
        if (Fail) throw std::runtime_error("dialogs unavailable");
    }
};

} // namespace platform
