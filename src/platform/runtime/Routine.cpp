#include "platform/runtime/Routine.hpp"

#include <algorithm>

namespace platform {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    // An inner routine hands control back to the routine awaiting it; the root stays
    // suspended here (done) until the scheduler frees it.
    promise_type& p = h.promise();
    if (p.Continuation) return p.Continuation;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle.promise();
    promise_type& p = parent.promise();
    child.Scheduler = p.Scheduler;
    child.Slot = p.Slot;
    child.Generation = p.Generation;
    child.Continuation = parent;
    return handle;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    h.promise().Scheduler->WaitTimed(RoutineScheduler::TicketOf(h), Seconds, false);
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    h.promise().Scheduler->WaitTimed(RoutineScheduler::TicketOf(h), Seconds, true);
}

void WaitUntil::await_suspend(Routine::Handle h) {
    h.promise().Scheduler->WaitFor(RoutineScheduler::TicketOf(h), std::move(Predicate));
}

RoutineScheduler::~RoutineScheduler() {
    for (Slot& s : slots)
        if (s.InUse && s.Root) s.Root.destroy();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Behaviour* owner) {
    if (!routine) return {};
    std::uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.push_back({});
        generations.push_back(1);
    }
    Slot& s = slots[index];
    s.Root = routine.Release();
    s.Owner = owner;
    s.InUse = true;
    auto& promise = s.Root.promise();
    promise.Scheduler = this;
    promise.Slot = index;
    promise.Generation = generations[index];
    const RoutineHandle handle{index, generations[index]};
    Resume(TicketOf(s.Root));
    return handle;
}

bool RoutineScheduler::IsOnStack(std::uint32_t slot) const {
    if (slot == currentSlot) return true;
    // The frame loop names no slot: its routine is the one whose frame says it is hot.
    const Slot& s = slots[slot];
    if (s.InUse && s.Root && s.Root.promise().HotState == 1) return true;
    return std::find(runningStack.begin(), runningStack.end(), slot) != runningStack.end();
}

bool RoutineScheduler::StopPending(std::uint32_t slot) const {
    return !stopLater.empty() && std::find(stopLater.begin(), stopLater.end(), slot) != stopLater.end();
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    return h.Index < slots.size() && slots[h.Index].InUse && generations[h.Index] == h.Generation &&
           !StopPending(h.Index);
}

void RoutineScheduler::Stop(RoutineHandle h) {
    if (!IsRunning(h)) return;
    if (IsOnStack(h.Index)) {
        stopLater.push_back(h.Index); // its frame is executing; free it when it yields
        return;
    }
    Free(h.Index);
}

void RoutineScheduler::Free(std::uint32_t index) {
    Slot& s = slots[index];
    Behaviour* owner = s.Owner;
    const RoutineHandle handle{index, generations[index]};
    Routine::Handle root = s.Root;
    s.Root = {};
    s.Owner = nullptr;
    s.InUse = false;
    if (++generations[index] == 0) generations[index] = 1;
    freeSlots.push_back(index);
    if (owner) owner->ForgetRoutine(handle);
    if (!root) return;
    // A listed routine leaves an empty place behind, which the lists skip.
    auto& promise = root.promise();
    if (promise.HotState == 2) dueFrame[promise.ListIndex] = {};
    if (promise.HotState == 4) nextFrame[promise.ListIndex] = {};
    // Destroying the root also destroys any inner routine it is awaiting.
    root.destroy();
}

void RoutineScheduler::Resume(Ticket t) {
    // A stopped routine's slot has moved on to a new generation: stale tickets fall out here.
    if (!Alive(t)) return;
    const std::uint32_t slot = t.Slot();
    // Routines may start routines: keep the outer one on the stack while the inner one runs.
    const std::uint32_t outer = currentSlot;
    if (outer != NoSlot) runningStack.push_back(outer);
    currentSlot = slot;
    t.Handle.resume();
    currentSlot = outer;
    if (outer != NoSlot) runningStack.pop_back();
    AfterResume(t);
}

void RoutineScheduler::AfterResume(const Ticket& t) {
    const std::uint32_t slot = t.Slot();
    if (!stopLater.empty()) {
        if (auto it = std::find(stopLater.begin(), stopLater.end(), slot); it != stopLater.end()) {
            stopLater.erase(it);
            Free(slot);
            return;
        }
    }
    // A root frame lives until it is freed here; an inner one may be gone already, so for
    // those the slot's root is asked.
    const bool finished = t.IsRoot() ? t.Handle.done() : slots[slot].Root.done();
    if (finished) Free(slot);
}

void RoutineScheduler::WaitTimed(Ticket who, double seconds, bool realTime) {
    // Below the due tolerance a wait could fall due in the frame it was entered.
    if (seconds <= 2e-6) {
        WaitNextFrame(who);
        return;
    }
    auto& heap = realTime ? realHeap : scaledHeap;
    heap.push_back({(realTime ? realNow : scaledNow) + seconds, seq++, who});
    std::push_heap(heap.begin(), heap.end(), Later);
}

void RoutineScheduler::QueueNextFrame(Routine::Handle h) { WaitNextFrame(TicketOf(h)); }

void RoutineScheduler::WaitNextFrame(Ticket who) {
    if (!who.IsRoot()) {
        nextNested.push_back(who);
        return;
    }
    const Routine::Handle root = Routine::Handle::from_address(who.Handle.address());
    auto& promise = root.promise();
    // A routine the frame loop is running keeps its place there instead.
    if (promise.HotState == 1) {
        promise.HotState = 2;
        return;
    }
    promise.HotState = 4;
    promise.ListIndex = static_cast<std::uint32_t>(nextFrame.size());
    nextFrame.push_back(root);
}

void RoutineScheduler::WaitFor(Ticket who, std::function<bool()> predicate) {
    untilNew.push_back({who, std::move(predicate)});
}

void RoutineScheduler::BeginFrame(double scaledTime, double realTime, std::uint64_t) {
    scaledNow = scaledTime;
    realNow = realTime;
    // Whatever waited for "the next frame" during the last frame is due in this one, after
    // the routines that kept their place.
    for (Routine::Handle h : nextFrame) {
        if (!h) continue;
        auto& promise = h.promise();
        promise.HotState = 2;
        promise.ListIndex = static_cast<std::uint32_t>(dueFrame.size());
        dueFrame.push_back(h);
    }
    nextFrame.clear();
    dueNested.swap(nextNested);
    nextNested.clear();
    for (auto& u : untilNew) untilWaiting.push_back(std::move(u));
    untilNew.clear();
}

void RoutineScheduler::PopDue(std::vector<Timed>& heap, double now) {
    // Frame times add up with rounding (30 x 1/60 falls short of 0.5): allow a microsecond.
    // Waits entered while resuming end later than this, so the loop ends.
    const double due = now + 1e-6;
    while (!heap.empty() && heap.front().Wake <= due) {
        std::pop_heap(heap.begin(), heap.end(), Later);
        const Ticket who = heap.back().Who;
        heap.pop_back();
        Resume(who);
    }
}

void RoutineScheduler::ResumeDue() {
    PopDue(scaledHeap, scaledNow);
    PopDue(realHeap, realNow);
    // The hot loop: routines that wait one frame after another stay in dueFrame. Resuming
    // never adds to dueFrame (new waits go to the next-frame lists), so its storage stays put.
    std::size_t out = 0;
    const std::size_t live = dueFrame.size();
    Routine::Handle* handles = dueFrame.data();
    for (std::size_t i = 0; i < live; ++i) {
        const Routine::Handle h = handles[i];
        if (!h) continue; // stopped while it waited
        auto& promise = h.promise();
        promise.HotState = 1;
        h.resume();
        if (promise.HotState == 2 && (stopLater.empty() || !StopPending(promise.Slot))) {
            if (out != i) {
                handles[out] = h;
                promise.ListIndex = static_cast<std::uint32_t>(out);
            }
            ++out;
            continue;
        }
        promise.HotState = 0;
        AfterResume(TicketOf(h));
    }
    dueFrame.resize(out);
    for (std::size_t i = 0; i < dueNested.size(); ++i) Resume(dueNested[i]);
    dueNested.clear();
    if (!untilWaiting.empty()) {
        // Entries added while resuming land in untilNew, so this walk is stable.
        std::size_t keep = 0;
        for (std::size_t i = 0; i < untilWaiting.size(); ++i) {
            Until& u = untilWaiting[i];
            if (!Alive(u.Who) || StopPending(u.Who.Slot())) continue;
            if (u.Predicate && !u.Predicate()) {
                if (keep != i) untilWaiting[keep] = std::move(u);
                ++keep;
                continue;
            }
            const Ticket who = u.Who;
            u.Predicate = nullptr;
            Resume(who);
        }
        untilWaiting.resize(keep);
    }
}

namespace detail {
Routine InvokeAfter(std::function<void()> call, float delay) {
    co_await WaitSeconds(delay);
    call();
}
} // namespace detail

} // namespace platform
