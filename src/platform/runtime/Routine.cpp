#include "platform/runtime/Routine.hpp"

#include <algorithm>

namespace platform {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.Continuation) {
        if (p.Scheduler) p.Scheduler->SetCurrent(p.Slot, p.Continuation);
        return p.Continuation;
    }
    if (p.Scheduler) p.Scheduler->MarkFinished(p.Slot);
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle.promise();
    promise_type& p = parent.promise();
    child.Scheduler = p.Scheduler;
    child.Slot = p.Slot;
    child.Continuation = parent;
    if (p.Scheduler) p.Scheduler->SetCurrent(p.Slot, handle);
    return handle;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.Scheduler->SetCurrent(p.Slot, h);
    p.Scheduler->WaitTimed(p.Slot, Seconds, false);
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.Scheduler->SetCurrent(p.Slot, h);
    p.Scheduler->WaitTimed(p.Slot, Seconds, true);
}

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.Scheduler->SetCurrent(p.Slot, h);
    p.Scheduler->WaitNextFrame(p.Slot);
}

void WaitUntil::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.Scheduler->SetCurrent(p.Slot, h);
    p.Scheduler->WaitFor(p.Slot, std::move(Predicate));
}

RoutineScheduler::~RoutineScheduler() {
    for (std::uint32_t i = 0; i < slots.size(); ++i)
        if (slots[i].InUse && slots[i].Root) slots[i].Root.destroy();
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
    }
    Slot& s = slots[index];
    s.Root = routine.Release();
    s.Current = s.Root;
    s.Owner = owner;
    s.Running = s.Finished = s.StopRequested = false;
    s.InUse = true;
    auto& promise = s.Root.promise();
    promise.Scheduler = this;
    promise.Slot = index;
    const RoutineHandle handle{index, s.Generation};
    Resume(TicketFor(index));
    return handle;
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    return h.Index < slots.size() && slots[h.Index].InUse && slots[h.Index].Generation == h.Generation &&
           !slots[h.Index].StopRequested;
}

void RoutineScheduler::Stop(RoutineHandle h) {
    if (!IsRunning(h)) return;
    Slot& s = slots[h.Index];
    if (s.Running) {
        s.StopRequested = true; // the frame is on the stack; free it when it yields
        return;
    }
    Free(h.Index);
}

void RoutineScheduler::Free(std::uint32_t index) {
    Slot& s = slots[index];
    Behaviour* owner = s.Owner;
    const RoutineHandle handle{index, s.Generation};
    Routine::Handle root = s.Root;
    s.Root = {};
    s.Current = {};
    s.Owner = nullptr;
    s.InUse = false;
    if (++s.Generation == 0) s.Generation = 1;
    freeSlots.push_back(index);
    if (owner) owner->ForgetRoutine(handle);
    // Destroying the root also destroys any inner routine it is awaiting.
    if (root) root.destroy();
}

void RoutineScheduler::Resume(Ticket t) {
    if (t.Slot >= slots.size()) return;
    Slot& s = slots[t.Slot];
    if (!s.InUse || s.Generation != t.Generation || s.StopRequested) return;
    s.Running = true;
    s.Current.resume();
    Slot& after = slots[t.Slot]; // slots may have grown during the resume
    after.Running = false;
    if (after.Finished || after.StopRequested) Free(t.Slot);
}

void RoutineScheduler::WaitTimed(std::uint32_t slot, double seconds, bool realTime) {
    if (seconds <= 0.0) {
        WaitNextFrame(slot);
        return;
    }
    auto& heap = realTime ? realHeap : scaledHeap;
    heap.push_back({(realTime ? realNow : scaledNow) + seconds, seq++, TicketFor(slot)});
    std::push_heap(heap.begin(), heap.end(), Later);
}

void RoutineScheduler::WaitNextFrame(std::uint32_t slot) { nextFrame.push_back(TicketFor(slot)); }

void RoutineScheduler::WaitFor(std::uint32_t slot, std::function<bool()> predicate) {
    untilNew.push_back({TicketFor(slot), std::move(predicate)});
}

void RoutineScheduler::BeginFrame(double scaledTime, double realTime, std::uint64_t) {
    scaledNow = scaledTime;
    realNow = realTime;
    // Whatever waited for "the next frame" during the last frame is due in this one.
    std::swap(dueFrame, nextFrame);
    nextFrame.clear();
    for (auto& u : untilNew) untilWaiting.push_back(std::move(u));
    untilNew.clear();
}

void RoutineScheduler::PopDue(std::vector<Timed>& heap, double now) {
    dueBatch.clear();
    // Frame times add up with rounding (30 x 1/60 falls short of 0.5): allow a microsecond.
    const double due = now + 1e-6;
    while (!heap.empty() && heap.front().Wake <= due) {
        std::pop_heap(heap.begin(), heap.end(), Later);
        dueBatch.push_back(heap.back().Who);
        heap.pop_back();
    }
    for (const Ticket& t : dueBatch) Resume(t);
}

void RoutineScheduler::ResumeDue() {
    PopDue(scaledHeap, scaledNow);
    PopDue(realHeap, realNow);
    for (std::size_t i = 0; i < dueFrame.size(); ++i) Resume(dueFrame[i]);
    dueFrame.clear();
    if (!untilWaiting.empty()) {
        // Entries added while resuming land in untilNew, so this walk is stable.
        std::size_t keep = 0;
        for (std::size_t i = 0; i < untilWaiting.size(); ++i) {
            Until& u = untilWaiting[i];
            const Slot& s = slots[u.Who.Slot];
            const bool alive = s.InUse && s.Generation == u.Who.Generation && !s.StopRequested;
            if (!alive) continue;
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
