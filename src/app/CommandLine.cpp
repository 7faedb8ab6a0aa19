/*
 * Turns the argument list into an Options in one pass from left to right and stops at the first
 * mistake, with a message in error. Plain switches set a bool; the other options take the
 * following argument through one shared helper, and an option given twice keeps its last value.
 * After a failure out may already hold the options read before the mistake.
 */
#include "app/CommandLine.hpp"

#include <charconv>

namespace app {

namespace {

// "WxH" in pixels, each side 64 to 16384.
bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" fails below
    // because the second number ends before the text does.
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    const char* mid = text.data() + x;
    const char* end = text.data() + text.size();
    const auto [wEnd, wErr] = std::from_chars(text.data(), mid, w);
    const auto [hEnd, hErr] = std::from_chars(mid + 1, end, h);
    // Each number must use up its whole side: "1280x" has no digits after the x, and "12a0x720"
    // stops at the a.
    if (wErr != std::errc() || hErr != std::errc() || wEnd != mid || hEnd != end) return false;
    if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
    // Written only once every check has passed, so a refused size leaves the caller's width and
    // height as they were.
    width = w;
    height = h;
    return true;
}

} // namespace

const char* UsageText() {
    return "Usage: babycare [options]\n"
           "  --help               show this text\n"
           "  --headless           no window, no sound (default when there is no display)\n"
           "  --frames N           stop after N frames\n"
           "  --scene NAME         start in scene NAME instead of the first scene of the build\n"
           "  --level N            play level N (stored as the chosen level before the first scene loads)\n"
           "  --seed N             seed the mini-game's random aim with N, so a recorded game replays the "
           "same\n"
           "  --content DIR        use the content folder DIR\n"
           "  --data-dir DIR       keep settings, saves and the log in DIR\n"
           "  --input FILE         play the scripted input in FILE (headless: for as long as it lasts)\n"
           "  --record FILE        write what the player does to FILE, for --input to play again\n"
           "  --check-content      load every scene, template and asset, print each problem, exit\n"
           "  --windowed WxH       open a window of W by H pixels (default 1280x720); headless: the screen "
           "size\n"
           "  --fullscreen         fill the screen\n"
           "  --screenshot FILE    write the last frame as a PNG (with --frames) or the first one\n"
           "  --frame-stats        windowed: draw unpaced and print the frame rate and draw calls per "
           "frame\n";
}

bool ParseCommandLine(const std::vector<std::string>& args, Options& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value it takes, so the loop's own ++i goes on to the next option. An
        // empty argument counts as missing, and "--scene" at the end of the list gives "--scene
        // needs a value".
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        if (a == "--help" || a == "-h") {
            // Only noted here: parsing goes on, so an unknown option after --help still makes the
            // call fail.
            out.Help = true;
        } else if (a == "--headless") {
            out.Headless = true;
        } else if (a == "--check-content") {
            out.CheckContent = true;
        } else if (a == "--frames") {
            std::string v;
            if (!value(v)) return false;
            long n = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // The end check refuses "12s", which stops at the s, and ec catches a number too large
            // for long. 0 is accepted and is not the same as leaving the option out, which keeps
            // Frames empty.
            if (ec != std::errc() || end != v.data() + v.size() || n < 0) {
                error = "--frames needs a whole number of frames, not '" + v + "'";
                return false;
            }
            out.Frames = n;
        } else if (a == "--scene") {
            if (!value(out.Scene)) return false;
        } else if (a == "--level") {
            std::string v;
            if (!value(v)) return false;
            int n = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            if (ec != std::errc() || end != v.data() + v.size() || n < 0) {
                error = "--level needs a level number from 0, not '" + v + "'";
                return false;
            }
            out.Level = n;
        } else if (a == "--seed") {
            std::string v;
            if (!value(v)) return false;
            // Unsigned, so no test for negative numbers is needed: from_chars takes no minus sign
            // for this type and "-1" fails. The largest seed is 4294967295.
            std::uint32_t n = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            if (ec != std::errc() || end != v.data() + v.size()) {
                error = "--seed needs a whole number from 0, not '" + v + "'";
                return false;
            }
            out.Seed = n;
        } else if (a == "--content") {
            if (!value(out.ContentDir)) return false;
        } else if (a == "--data-dir") {
            if (!value(out.DataDir)) return false;
        } else if (a == "--input") {
            if (!value(out.InputFile)) return false;
        } else if (a == "--record") {
            if (!value(out.RecordFile)) return false;
        } else if (a == "--windowed") {
            std::string v;
            if (!value(v)) return false;
            if (!ParseSize(v, out.WindowWidth, out.WindowHeight)) {
                error = "--windowed needs a size like 1280x720, not '" + v + "'";
                return false;
            }
            // The later of --windowed and --fullscreen wins. With --windowed 800x600 --fullscreen,
            // the size stays stored and Fullscreen ends true.
            out.Fullscreen = false;
        } else if (a == "--fullscreen") {
            out.Fullscreen = true;
        } else if (a == "--screenshot") {
            if (!value(out.Screenshot)) return false;
        } else if (a == "--frame-stats") {
            out.FrameStats = true;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    return true;
}

} // namespace app
