#pragma once
// Application: what the game asks of the program around it: quitting, opening a link in
// the desktop's browser or store, keeping the screen awake, the master volume, and the
// build's own settings (content/application.json: its identifier and its link addresses).
//
// Links: only http, https and store links (market, amzn, itms-apps) are opened, and only
// when they hold no spaces or control characters; anything else is refused with a log line.
// An accepted link goes to the link opener of the services (the desktop's opener, run
// without a shell; a recording fake in tests).

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class SleepTimeout { SystemSetting, NeverSleep };

class LinkOpener {
  public:
    virtual ~LinkOpener() = default;
    // True when the link was handed on.
    virtual bool Open(const std::string& url) = 0;
};

// Runs the desktop's opener (xdg-open, or the one in BABYCARE_OPENER) with the link as its
// only argument: no shell ever sees the text.
class DesktopLinkOpener : public LinkOpener {
  public:
    bool Open(const std::string& url) override;

  private:
    std::vector<int> pending; // openers not yet reaped
};

class RecordingLinkOpener : public LinkOpener {
  public:
    std::vector<std::string> Opened;
    bool Open(const std::string& url) override {
        Opened.push_back(url);
        return true;
    }
};

// The build's settings from content/application.json.
struct BuildSettings {
    std::string Identifier;                   // the application's store identifier
    std::map<std::string, std::string> Links; // by name: "PrivacyPolicy", "MoreGames", "RateUs"
    // Empty when the name is not set.
    std::string Link(const std::string& name) const;
    // Reads `file`; a missing or broken file gives empty settings, with a logged error.
    static BuildSettings Read(const std::string& file);
};

class Application {
  public:
    // Whether `url` is a link the game may open (the rules above).
    static bool IsOpenableLink(const std::string& url);
    // Opens an openable link through the services' opener; false, logged, otherwise.
    static bool OpenURL(const std::string& url);

    // Asks the running engine to stop after this frame.
    static void Quit();

    static void SetSleepTimeout(SleepTimeout timeout);
    static SleepTimeout GetSleepTimeout() { return sleepTimeout; }

    // Master volume of every sound, 0..1 (clamped).
    static void SetMasterVolume(float volume);
    static float MasterVolume();

    // The settings of the running engine's content (read once per content folder).
    static const BuildSettings& Settings();

  private:
    static inline SleepTimeout sleepTimeout = SleepTimeout::SystemSetting;
};

} // namespace platform
