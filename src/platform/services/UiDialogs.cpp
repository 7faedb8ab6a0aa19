/*
 * Turns the three kinds of dialog request into a title, a message and a list of choices, which
 * Draw lays out as one modal card. A press first closes the card and then runs the callback of
 * that choice, so a dialog answers at most once. The callbacks given by the caller may be empty
 * and are tested before the call.
 */
#include "platform/services/Dialogs.hpp"

#include "platform/app/Application.hpp"
#include "platform/log/Log.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/services/Overlay.hpp"
#include "platform/ui/Text.hpp"

#include <memory>
#include <utility>
#include <vector>

namespace platform {

namespace {

// One button of the card: its caption and what runs after the card has closed.
struct Choice {
    std::string Text;
    std::function<void()> Pressed;
};

// A card over a dimmed screen with its buttons in a row; any button closes it.
void Draw(const std::string& title, const std::string& message, std::vector<Choice> choices) {
    // With no engine running the request ends here, and none of the choices is called.
    GameObject* root = overlay::Root("Dialog", overlay::DialogOrder);
    if (!root) return;
    const glm::vec4 ink{0.16f, 0.18f, 0.26f, 1.0f};
    GameObject& dim = overlay::Box(*root, "Backdrop", {0.0f, 0.0f, 0.0f, 0.55f}, {}, {}, {}, true);
    GameObject& card =
        overlay::Box(dim, "Card", {0.98f, 0.95f, 0.97f, 1.0f}, {0.5f, 0.5f}, {0, 0}, {1000, 520});
    overlay::Label(card, "Title", title, 56, ink, {0, 170}, {920, 90});
    overlay::Label(card, "Message", message, 38, ink, {0, 40}, {920, 150});
    const float width = 300.0f, gap = 40.0f;
    // Centre of the leftmost button, so that the row is centred on the card. Three buttons give -2
    // * 340 / 2 = -340 and stand at -340, 0 and 340; two stand at -170 and 170.
    const float left = -static_cast<float>(choices.size() - 1) * (width + gap) / 2.0f;
    // Colours go by position, not meaning, and a fourth button would start again with the first.
    const glm::vec4 colors[] = {{0.35f, 0.75f, 0.45f, 1}, {0.55f, 0.57f, 0.62f, 1}, {0.93f, 0.45f, 0.62f, 1}};
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // Copying a std::function copies its target too; behind a shared pointer, copies of the
        // listener use the same callback and state.
        auto pressed = std::make_shared<std::function<void()>>(std::move(choices[i].Pressed));
        Ref<GameObject> rootRef(root);
        overlay::AddButton(card, "Button" + std::to_string(i), choices[i].Text,
                           {left + static_cast<float>(i) * (width + gap), -160}, {width, 110}, colors[i % 3],
                           [rootRef, pressed] {
                               if (!overlay::Close(rootRef)) return; // a second press in the same frame
                               // The old root is already marked for destruction here, so the
                               // callback can open the next dialog.
                               if (*pressed) (*pressed)();
                           });
    }
}

} // namespace

void UiDialogs::RateUs(const RateUsRequest& r, std::function<void(RateButton)> done) {
    Log("DIALOG: rate-us popup '" + r.Title + "'");
    // The choices share one callback, since which button gets pressed is not known yet.
    auto report = std::make_shared<std::function<void(RateButton)>>(std::move(done));
    std::vector<Choice> choices;
    choices.push_back({r.RateText, [report, url = r.Url] {
                           // The link is opened before the answer is reported.
                           if (!url.empty()) Application::OpenURL(url);
                           if (*report) (*report)(RateButton::Rate);
                       }});
    choices.push_back({r.RemindText, [report] {
                           if (*report) (*report)(RateButton::Remind);
                       }});
    // An empty decline text leaves a popup of two buttons, which Draw centres again by their
    // count.
    if (!r.DeclineText.empty())
        choices.push_back({r.DeclineText, [report] {
                               if (*report) (*report)(RateButton::Decline);
                           }});
    Draw(r.Title, r.Message, std::move(choices));
}

void UiDialogs::Dialog(const std::string& title, const std::string& message, const std::string& yes,
                       const std::string& no, const std::string& url, std::function<void(bool)> done) {
    Log("DIALOG: '" + title + "'");
    auto report = std::make_shared<std::function<void(bool)>>(std::move(done));
    // The first choice takes the left place and the first colour, and is the one that opens the
    // link.
    Draw(title, message,
         {{yes,
           [report, url] {
               if (!url.empty()) Application::OpenURL(url);
               if (*report) (*report)(true);
           }},
          {no, [report] {
               if (*report) (*report)(false);
           }}});
}

void UiDialogs::Message(const std::string& title, const std::string& message, const std::string& ok,
                        std::function<void()> done) {
    Log("DIALOG: message '" + title + "'");
    Draw(title, message, {{ok, std::move(done)}});
}

} // namespace platform
