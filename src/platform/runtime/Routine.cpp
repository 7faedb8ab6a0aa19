#include "platform/runtime/Routine.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

std::coroutine_handle<>
Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    // An inner routine hands control back to the routine awaiting it; the root stays
    // suspended here (done) until the scheduler frees it.
    promise_type& p = h.promise();
    promise_type& root = *p.Root;
    if (!p.Continuation) {
        root.Flags |= Finished;
        return std::noop_coroutine();
    }
    const bool backAtRoot = p.Continuation.address() == Handle::from_promise(root).address();
    root.Innermost = backAtRoot ? std::coroutine_handle<>() : p.Continuation;
    if (backAtRoot) root.Flags &= static_cast<std::uint8_t>(~Nested);
    return p.Continuation;
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle.promise();
    promise_type& p = parent.promise();
    child.Scheduler = p.Scheduler;
    child.Root = p.Root;
    child.Slot = p.Slot;
    child.Generation = p.Generation;
    child.Continuation = parent;
    p.Root->Innermost = handle;
    p.Root->Flags |= promise_type::Nested;
    return handle;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    h.promise().Scheduler->WaitTimed(h, Seconds, false);
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    h.promise().Scheduler->WaitTimed(h, Seconds, true);
}

void WaitUntil::await_suspend(Routine::Handle h) {
    h.promise().Scheduler->WaitFor(h, std::move(Predicate));
}

namespace {
Routine Idle() {
    for (;;)
        co_await std::suspend_always{};
}
} // namespace

RoutineScheduler::RoutineScheduler() : vacant(Idle().Release()) {
    vacant.promise().Flags = Routine::promise_type::Stopping;
}

RoutineScheduler::~RoutineScheduler() {
    for (Slot& s : slots)
        if (s.InUse && s.Root) s.Root.destroy();
    vacant.destroy();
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
    if (frameLoopRoot && slots[slot].Root.address() == frameLoopRoot) return true;
    return std::find(runningStack.begin(), runningStack.end(), slot) != runningStack.end();
}

bool RoutineScheduler::StopPending(std::uint32_t slot) const {
    const Slot& s = slots[slot];
    return s.Root && (s.Root.promise().Flags & Routine::promise_type::Stopping) != 0;
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    return h.Index < slots.size() && slots[h.Index].InUse && generations[h.Index] == h.Generation &&
           !StopPending(h.Index);
}

void RoutineScheduler::Stop(RoutineHandle h) {
    if (!IsRunning(h)) return;
    if (IsOnStack(h.Index)) {
        // Its frame is executing: free it when it yields. The owner forgets it now, as the
        // owner may be on its way out (destroyed from inside this routine).
        Slot& s = slots[h.Index];
        s.Root.promise().Flags |= Routine::promise_type::Stopping;
        if (Behaviour* owner = std::exchange(s.Owner, nullptr)) owner->ForgetRoutine(h);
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
    if (promise.Listed == 2) dueFrame[promise.ListIndex] = vacant;
    if (promise.Listed == 1) nextFrame[promise.ListIndex] = vacant;
    // Destroying the root also destroys any inner routine it is awaiting.
    root.destroy();
}

void RoutineScheduler::Resume(Ticket t) {
    // A stopped routine's slot has moved on to a new generation: stale tickets fall out here.
    if (!Alive(t)) return;
    const std::uint32_t slot = t.Slot;
    // Every ticket names a routine's frame; its promise leads to the root without the slots.
    Routine::promise_type& root = *Routine::Handle::from_address(t.Handle.address()).promise().Root;
    root.Flags &= static_cast<std::uint8_t>(~Routine::promise_type::Parked);
    // Routines may start routines: keep the outer one on the stack while the inner one runs.
    const std::uint32_t outer = currentSlot;
    if (outer != NoSlot) runningStack.push_back(outer);
    currentSlot = slot;
    t.Handle.resume();
    currentSlot = outer;
    if (outer != NoSlot) runningStack.pop_back();
    AfterResume(root);
}

void RoutineScheduler::AfterResume(Routine::promise_type& promise) {
    const std::uint32_t slot = promise.Slot;
    if (promise.Flags & (Routine::promise_type::Stopping | Routine::promise_type::Finished)) {
        Free(slot);
        return;
    }
    if (promise.Flags & Routine::promise_type::Parked) return; // a timed or conditional wait
    // Suspended without naming a wait: it waits for the next frame.
    if (promise.Innermost) {
        nextNested.push_back({promise.Innermost, slot, generations[slot]});
        return;
    }
    promise.Listed = 1;
    promise.ListIndex = static_cast<std::uint32_t>(nextFrame.size());
    nextFrame.push_back(Routine::Handle::from_promise(promise));
}

void RoutineScheduler::WaitTimed(Routine::Handle h, double seconds, bool realTime) {
    // Below the due tolerance a wait could fall due in the frame it was entered: leaving the
    // routine unparked makes it a next-frame wait.
    if (seconds <= 2e-6) return;
    h.promise().Root->Flags |= Routine::promise_type::Parked;
    (realTime ? realWaits : scaledWaits)
        .Push({(realTime ? realNow : scaledNow) + seconds, seq++, TicketOf(h)});
}

std::int64_t RoutineScheduler::TimedWaits::BucketOf(double seconds) {
    return static_cast<std::int64_t>(std::floor(seconds / BucketSeconds));
}

void RoutineScheduler::TimedWaits::Push(const Timed& t) {
    // A clock set back leaves waits behind the cursor: they go in the first live bucket,
    // which is always checked against the exact wake time.
    const std::int64_t bucket = std::max(BucketOf(t.Wake), cursor);
    if (bucket - cursor >= Buckets) {
        far.push_back(t);
        std::push_heap(far.begin(), far.end(), Later{});
        return;
    }
    wheel[static_cast<std::size_t>(bucket & (Buckets - 1))].push_back(t);
    ++count;
}

void RoutineScheduler::TimedWaits::TakeDue(double due, std::vector<Timed>& out) {
    const std::size_t first = out.size();
    const std::int64_t last = BucketOf(due);
    if (count != 0 && last >= cursor) {
        // Buckets wholly before `due` end at once; the one it falls in is split by wake time.
        // A long jump of the clock visits each bucket once.
        const std::int64_t end = std::min(last, cursor + Buckets - 1);
        for (std::int64_t b = cursor; b <= end && count != 0; ++b) {
            std::vector<Timed>& bucket = wheel[static_cast<std::size_t>(b & (Buckets - 1))];
            if (bucket.empty()) continue;
            if (b < last) {
                count -= bucket.size();
                out.insert(out.end(), bucket.begin(), bucket.end());
                bucket.clear();
                continue;
            }
            std::size_t keep = 0;
            for (const Timed& t : bucket) {
                if (t.Wake <= due)
                    out.push_back(t);
                else
                    bucket[keep++] = t;
            }
            count -= bucket.size() - keep;
            bucket.resize(keep);
        }
    }
    cursor = std::max(cursor, last);
    if (count == 0 && far.empty()) cursor = last;
    // Far waits that have come due, and those now within the wheel's span.
    while (!far.empty() && far.front().Wake <= due) {
        std::pop_heap(far.begin(), far.end(), Later{});
        out.push_back(far.back());
        far.pop_back();
    }
    while (!far.empty() && BucketOf(far.front().Wake) - cursor < Buckets) {
        std::pop_heap(far.begin(), far.end(), Later{});
        const Timed t = far.back();
        far.pop_back();
        Push(t);
    }
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
              [](const Timed& a, const Timed& b) { return Later{}(b, a); });
}

void RoutineScheduler::WaitFor(Routine::Handle h, std::function<bool()> predicate) {
    h.promise().Root->Flags |= Routine::promise_type::Parked;
    untilNew.push_back({TicketOf(h), std::move(predicate)});
}

void RoutineScheduler::BeginFrame(double scaledTime, double realTime, std::uint64_t) {
    scaledNow = scaledTime;
    realNow = realTime;
    // Whatever waited for "the next frame" during the last frame is due in this one, after
    // the routines that kept their place.
    for (Routine::Handle h : nextFrame) {
        if (h == vacant) continue;
        auto& promise = h.promise();
        promise.Listed = 2;
        promise.ListIndex = static_cast<std::uint32_t>(dueFrame.size());
        dueFrame.push_back(h);
    }
    nextFrame.clear();
    dueNested.swap(nextNested);
    nextNested.clear();
    for (auto& u : untilNew)
        untilWaiting.push_back(std::move(u));
    untilNew.clear();
}

void RoutineScheduler::PopDue(TimedWaits& waits, double now) {
    // Frame times add up with rounding (30 x 1/60 falls short of 0.5): allow a microsecond.
    // Waits entered while resuming end later than this, so none of them is due here.
    if (waits.Empty()) return;
    dueTimed.clear();
    waits.TakeDue(now + 1e-6, dueTimed);
    for (std::size_t i = 0; i < dueTimed.size(); ++i)
        Resume(dueTimed[i].Who);
}

void RoutineScheduler::LeaveFrameList(Routine::Handle h) {
    if (h == vacant) return;
    // Its place is dropped by the frame loop, so Free must not fill it.
    h.promise().Listed = 0;
    AfterResume(h.promise());
}

void RoutineScheduler::ResumeFrameList() {
    // Resuming never adds to dueFrame (new waits go to the next-frame lists), so its storage
    // stays put. A routine stopped by another one is replaced by `vacant`; one that stops
    // itself while running is only flagged, and leaves below.
    Routine::Handle* const first = dueFrame.data();
    Routine::Handle* const last = first + dueFrame.size();
    Routine::Handle* at = first;
    // The steady state: every routine waits for the next frame again and keeps its place.
    for (; at != last; ++at) {
        const Routine::Handle h = *at;
        frameLoopRoot = h.address();
        h.resume();
        if (h.promise().Flags != 0) [[unlikely]]
            break;
    }
    frameLoopRoot = nullptr;
    if (at == last) return;
    // From the first one that left on, the places close up behind it.
    Routine::Handle* out = at;
    LeaveFrameList(*at);
    for (++at; at != last; ++at) {
        const Routine::Handle h = *at;
        frameLoopRoot = h.address();
        h.resume();
        frameLoopRoot = nullptr;
        auto& promise = h.promise();
        if (promise.Flags != 0) {
            LeaveFrameList(h);
            continue;
        }
        *out = h;
        promise.ListIndex = static_cast<std::uint32_t>(out - first);
        ++out;
    }
    dueFrame.resize(static_cast<std::size_t>(out - first));
}

void RoutineScheduler::ResumeDue() {
    PopDue(scaledWaits, scaledNow);
    PopDue(realWaits, realNow);
    ResumeFrameList();
    for (std::size_t i = 0; i < dueNested.size(); ++i)
        Resume(dueNested[i]);
    dueNested.clear();
    if (!untilWaiting.empty()) {
        // Entries added while resuming land in untilNew, so this walk is stable.
        std::size_t keep = 0;
        for (std::size_t i = 0; i < untilWaiting.size(); ++i) {
            Until& u = untilWaiting[i];
            if (!Alive(u.Who) || StopPending(u.Who.Slot)) continue;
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
