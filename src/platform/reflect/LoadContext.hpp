#pragma once
// LoadContext: what a field loader needs while content loads. It carries the file and the
// object path for messages, collects every problem (loading goes on to report them all),
// and defers reference resolution until every object of the file exists.

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

using Json = nlohmann::json;

class GameObject;
class AssetDatabase;

class LoadContext {
  public:
    explicit LoadContext(std::string file = {}) : file(std::move(file)) {}
    virtual ~LoadContext() = default;

    const std::string& File() const { return file; }
    void SetFile(std::string f) { file = std::move(f); }

    // Where in the file we are: "Root/Child", then "component 'X'", then "field 'Y'".
    // Object names join with "/", other parts with ": ".
    void Push(std::string part, bool isObject = false) { where.push_back({std::move(part), isObject}); }
    void Pop() { where.pop_back(); }
    std::string Where() const;

    // One message per problem: "<file>: <object path>: <problem>".
    void Error(const std::string& problem);
    const std::vector<std::string>& Errors() const { return errors; }
    bool Failed() const { return !errors.empty(); }

    // Runs `resolve` once every object exists, with the same position for messages.
    void Defer(std::function<void(LoadContext&)> resolve);
    void RunDeferred();

    // Finds an object by path ("Root/Child") in the scope being loaded (the scene, or the
    // template instance). Null when there is none.
    virtual GameObject* ResolvePath(const std::string& path) const;
    AssetDatabase* Assets() const { return assets; }
    void SetAssets(AssetDatabase* db) { assets = db; }

    // Scope for ResolvePath, captured by Defer.
    // Scope for ResolvePath, shared by the resolvers deferred inside it; its roots may be
    // filled in after the deferring (a template's root exists only once it is built).
    struct ScopeData {
        std::vector<GameObject*> Roots;
        // Inside a template instance: the name the template's own paths use for its root.
        std::string RootAlias;
    };
    using Scope = std::shared_ptr<ScopeData>;
    void SetScope(Scope s) { scope = std::move(s); }
    const Scope& CurrentScope() const { return scope; }

    // Objects one load may build, shared with the contexts of the templates it places, so
    // that templates placing each other many times cannot grow without bound.
    static constexpr std::size_t MaxObjects = 100000;
    // False (with a message the first time) once the load has built MaxObjects objects.
    bool CountObject();
    void ShareBudget(const LoadContext& other) { budget = other.budget; }

  private:
    struct Part {
        std::string Text;
        bool Object;
    };
    struct Pending {
        std::vector<Part> Where;
        Scope At;
        std::function<void(LoadContext&)> Resolve;
    };
    std::string file;
    std::vector<Part> where;
    std::vector<std::string> errors;
    std::vector<Pending> pending;
    Scope scope = std::make_shared<ScopeData>();
    AssetDatabase* assets = nullptr;
    struct Budget {
        std::size_t Objects = 0;
        bool Reported = false;
    };
    std::shared_ptr<Budget> budget = std::make_shared<Budget>();
};

// RAII for Push/Pop.
class LoadScope {
  public:
    LoadScope(LoadContext& c, std::string part, bool isObject = false) : ctx(c) {
        ctx.Push(std::move(part), isObject);
    }
    ~LoadScope() { ctx.Pop(); }
    LoadScope(const LoadScope&) = delete;
    LoadScope& operator=(const LoadScope&) = delete;

  private:
    LoadContext& ctx;
};

const char* JsonTypeName(const Json& j);

} // namespace platform
