// Seeded mutations of the shipped content, each checked through the loader of the content
// check: nothing may crash or run away, and a mutation that breaks a file must be reported.

#include "support/TestWorld.hpp"

#include "app/GameApp.hpp"
#include "platform/log/Log.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing_support::TempDir;

namespace {

// The stream is a temporary that closes at the end of the statement, so the text is in the file
// before the content check opens it. Binary mode writes the bytes unchanged.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Every value of the tree in document order, the root first.
void Collect(Json& j, std::vector<Json*>& out) {
    // The pointers lead into the tree itself and hold only until a container changes, so one
    // collection serves one mutation.
    out.push_back(&j);
    if (j.is_structured())
        for (Json& v : j)
            Collect(v, out);
}

// Wraps an empty array depth times, so Nested(300) is 301 arrays deep. Json::array is spelled out
// because plain braces around one value need not make an array.
Json Nested(int depth) {
    Json j = Json::array();
    for (int i = 0; i < depth; ++i)
        j = Json::array({j});
    return j;
}

// When breaks is false, nothing is claimed: the content may or may not still be valid, and the
// test accepts both results.
struct Mutant {
    std::string text;
    std::string what;    // for the failure message
    bool breaks = false; // the content is broken for certain: it must be reported
};

// Makes one random change per call. Templates must be filled before a scene is mutated, since one
// of the changes picks a name from it. The same seed gives the same choices only if the calls come
// in the same order.
class Mutator {
  public:
    explicit Mutator(std::uint32_t seed) : rng(seed) {}

    Mutant Mutate(const std::string& original, const std::string& kind, const std::string& name) {
        Json tree = Json::parse(original);
        std::vector<Json*> values;
        Collect(tree, values);
        // The root is at index 0. With 5 values Pick(4) gives 0 to 3, and adding 1 makes that 1 to
        // 4. The file therefore needs at least one value below its root.
        Json& some = *values[Pick(values.size() - 1) + 1]; // never the root
        Mutant m;
        // Cases 0 to 6 have one chance in nine each. 7 and 8 both fall to the default, which gets
        // two.
        switch (Pick(9)) {
        case 0: { // a value of another type
            // Each branch below assigns a different JSON type from the one found, and null becomes
            // an object, so the result is certain to be wrong.
            m.breaks = true;
            if (some.is_string()) {
                some = true;
            } else if (some.is_boolean()) {
                some = "maybe";
            } else if (some.is_number()) {
                some = "seven";
            } else if (some.is_array()) {
                some = Json::object({{"Bogus", 1}});
            } else if (some.is_object()) {
                some = Json::array({1});
            } else {
                some = Json::object({{"Bogus", 1}});
            }
            m.what = "type swap";
            break;
        }
        case 1: { // a number beyond float range where a number was
            // A float reaches about 3.4e38, so both 1e39 and -3.5e38 lie outside it, though the
            // JSON number, a double, holds them. A file without numbers is truncated instead.
            std::vector<Json*> numbers;
            for (Json* v : values)
                if (v->is_number()) numbers.push_back(v);
            if (numbers.empty()) return Truncated(original);
            *numbers[Pick(numbers.size())] = (rng() % 2) ? 1e39 : -3.5e38;
            m.what = "huge number";
            m.breaks = true;
            break;
        }
        case 2: { // an integer beyond 32 bits (fine for a float field, not for an integer one)
            // The values are 2^32, the first that no longer fits 32 bits, and 2^64 - 1, the
            // largest unsigned 64-bit one. breaks stays false because the field's type decides.
            std::vector<Json*> numbers;
            for (Json* v : values)
                if (v->is_number()) numbers.push_back(v);
            if (numbers.empty()) return Truncated(original);
            *numbers[Pick(numbers.size())] = (rng() % 2) ? Json(4294967296LL) : Json(18446744073709551615ULL);
            m.what = "wide integer";
            break;
        }
        case 3: { // a key deleted
            // Unlike the value picked above, the root can be chosen here, so a file may lose one
            // of its top-level keys. breaks stays false because a key may be optional.
            std::vector<Json*> objects;
            for (Json* v : values)
                if (v->is_object() && !v->empty()) objects.push_back(v);
            Json& o = *objects[Pick(objects.size())];
            auto it = o.begin();
            std::advance(it, static_cast<long>(Pick(o.size())));
            // The key is read before erase, which invalidates the iterator.
            m.what = "deleted key '" + it.key() + "'";
            o.erase(it);
            break;
        }
        case 4:
            some = Nested(300);
            m.what = "deep nesting";
            m.breaks = true;
            break;
        case 5:
            return Truncated(original);
        // The byte goes into the raw text, and the case returns at once so that the dump at the
        // end does not replace it. JSON allows no bare NUL, inside a string or outside, so it
        // breaks the file at any position.
        case 6: {
            m.text = original;
            m.text.insert(Pick(m.text.size()), 1, '\0');
            m.what = "NUL byte";
            m.breaks = true;
            return m;
        }
        default: { // a template placed twice: inside itself (broken), or twice in a scene (fine)
            // A template that contains itself would be placed without end, so the check has to
            // notice the loop. If the file has no "children" yet, the first push_back creates the
            // array.
            if (kind == "templates") {
                tree["children"].push_back({{"template", name}});
                tree["children"].push_back({{"template", name}});
                m.what = "template placing itself twice";
                m.breaks = true;
            } else if (kind == "scenes" && tree.contains("objects")) {
                // Two objects of the same template and the same name may stand side by side in a
                // scene, so breaks stays false.
                const std::string tpl = Templates[Pick(Templates.size())];
                tree["objects"].push_back({{"template", tpl}, {"name", "Twin"}});
                tree["objects"].push_back({{"template", tpl}, {"name", "Twin"}});
                m.what = "template '" + tpl + "' placed twice";
            } else {
                return Truncated(original);
            }
            break;
        }
        }
        m.text = tree.dump(1);
        return m;
    }

    std::vector<std::string> Templates;

  private:
    // Returns 0 to n - 1, and 0 for an empty range, where a remainder would divide by zero.
    std::size_t Pick(std::size_t n) { return n ? rng() % n : 0; }
    Mutant Truncated(const std::string& original) {
        // Cut before the last closing brace: the text can no longer be a whole value.
        const std::size_t last = original.rfind('}');
        // With the last brace at index 6, the length kept is 1 to 5. The text is never empty and
        // never reaches the brace.
        Mutant m{original.substr(0, 1 + Pick(last - 1)), "truncated", true};
        return m;
    }
    std::mt19937 rng;
};

} // namespace

TEST(ContentFuzz, MutatedShippedContentIsReportedNeverCrashesOrRunsAway) {
    platform::LogCapture quiet;
    // The component types must be registered first, or the check would report the shipped
    // components as unknown.
    app::RegisterAllTypes();
    TempDir copy;
    // Files are overwritten below, so the test works on a copy and leaves the source tree alone.
    fs::copy(fs::path(BABYCARE_SOURCE_DIR) / "content", copy.Path(), fs::copy_options::recursive);
    const std::string dir = copy.Path().string();
    // Without a clean start, a problem found later could not be put down to the mutation.
    ASSERT_EQ(app::ContentProblems(dir), std::vector<std::string>{}) << "the shipped content is clean";

    struct File {
        fs::path path;
        std::string kind;
        std::string name;
        std::string text;
    };
    std::vector<File> files;
    Mutator mutator(20261223);
    for (const char* kind : {"scenes", "templates", "assets"})
        for (const auto& e : fs::recursive_directory_iterator(copy.Path() / kind))
            if (e.path().extension() == ".json") {
                files.push_back(
                    {e.path(), kind, e.path().stem().string(), testing_support::ReadWholeFile(e.path())});
                if (std::string(kind) == "templates") mutator.Templates.push_back(e.path().stem().string());
            }
    // A directory is listed in no fixed order. Sorting makes a given index mean the same file on
    // each run.
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.path < b.path; });
    ASSERT_GT(files.size(), 10u);

    // The file choice has its own generator, so it does not depend on how many numbers the mutator
    // draws.
    std::mt19937 pick(7);
    int reported = 0;
    for (int i = 0; i < 300; ++i) {
        const File& f = files[pick() % files.size()];
        const Mutant m = mutator.Mutate(f.text, f.kind, f.name);
        WriteText(f.path, m.text);
        const std::vector<std::string> problems = app::ContentProblems(dir);
        // The original text goes back before the next round, so each check sees a single mutation.
        WriteText(f.path, f.text);
        if (!problems.empty()) ++reported;
        if (m.breaks) {
            EXPECT_FALSE(problems.empty()) << "mutation " << i << " (" << m.what << ") of " << f.kind << "/"
                                           << f.name << " passed the check";
        }
        for (const std::string& p : problems)
            EXPECT_EQ(p.find("json.exception"), std::string::npos) << p;
    }
    // More than half of the 300 mutations must be reported, which catches a check that has gone
    // blind even where single mutations promise nothing.
    EXPECT_GT(reported, 150) << "most mutations break the content";
}
