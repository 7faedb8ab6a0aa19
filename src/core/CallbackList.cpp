/*
 * Edits happen in place while the list is unshared and on a fresh copy otherwise, so a running
 * dispatch keeps its snapshot intact.
 */
#include "core/CallbackList.hpp"

#include <algorithm>

namespace Nook {

void CallbackList::MakeWritable() {
    if (!entries)
        entries = std::make_shared<Entries>();
    else if (entries.use_count() > 1)
        entries = std::make_shared<Entries>(*entries);
}

void CallbackList::Join(const Entry& e) {
    MakeWritable();
    entries->push_back(e);
}

void CallbackList::Leave(const Entry& e) {
    if (!entries) return;
    auto it = std::find(entries->rbegin(), entries->rend(), e);
    if (it == entries->rend()) return;
    // base() points one past the match: leaving A from A, B, A gives index 2, so the first A
    // stays.
    const auto index = (it.base() - 1) - entries->begin();
    MakeWritable(); // may copy: find the entry by index, not by iterator
    entries->erase(entries->begin() + index);
}

void CallbackList::Invoke() const {
    if (!entries || entries->empty()) return;
    const std::shared_ptr<Entries> snapshot = entries;
    for (const Entry& e : *snapshot)
        if (platform::Object* target = e.Target.Get()) e.Call(target);
}

} // namespace Nook
