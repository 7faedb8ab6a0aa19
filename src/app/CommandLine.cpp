#include "app/CommandLine.hpp"

#include <charconv>

namespace app {

const char* UsageText() {
    return "Usage: babycare [options]\n"
           "  --help               show this text\n"
           "  --headless           no window, no sound (default when there is no display)\n"
           "  --frames N           stop after N frames\n"
           "  --scene NAME         start in scene NAME instead of the first scene of the build\n"
           "  --content DIR        use the content folder DIR\n"
           "  --data-dir DIR       keep settings, saves and the log in DIR\n"
           "  --input FILE         play the scripted input in FILE (headless: for as long as it lasts)\n"
           "  --check-content      load every scene, template and asset, print each problem, exit\n";
}

bool ParseCommandLine(const std::vector<std::string>& args, Options& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        if (a == "--help" || a == "-h") {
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
            if (ec != std::errc() || end != v.data() + v.size() || n < 0) {
                error = "--frames needs a whole number of frames, not '" + v + "'";
                return false;
            }
            out.Frames = n;
        } else if (a == "--scene") {
            if (!value(out.Scene)) return false;
        } else if (a == "--content") {
            if (!value(out.ContentDir)) return false;
        } else if (a == "--data-dir") {
            if (!value(out.DataDir)) return false;
        } else if (a == "--input") {
            if (!value(out.InputFile)) return false;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    return true;
}

} // namespace app
