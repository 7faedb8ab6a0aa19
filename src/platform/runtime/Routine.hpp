#pragma once
// Routines: timed sequences written as C++20 coroutines.
//
//   Routine Door::OpenSlowly() {
//       co_await WaitSeconds(0.5f);   // scaled game time
//       Open();
//   }
//
// A routine is started by a behaviour (Behaviour::StartRoutine), runs at once up to its
// first wait, and belongs to that behaviour: it stops when the behaviour is destroyed or its
// object is deactivated, not when the behaviour is merely disabled. A routine may
// co_await another routine; stopping the outer one stops the inner one too.
//
// Waits resume at the routine point of the frame (after Update), never in the frame in
// which they were entered:
//  - WaitSeconds(t): first frame whose scaled time has reached start + t (t <= 0: next frame).
//  - WaitRealSeconds(t): the same on unscaled time.
//  - NextFrame(): the next frame.
//  - WaitUntil(pred): the first frame, from the next one on, in which pred() is true.

#include "platform/object/Component.hpp"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

class RoutineScheduler;

class Routine {
  public:
    struct promise_type {
        // What the scheduler reads on a root routine after resuming it. No flag set means
        // that the routine now waits for the next frame, so that wait costs nothing to enter.
        enum : std::uint8_t { Parked = 1, Nested = 2, Stopping = 4, Finished = 8 };
        std::uint8_t Flags = 0;
        // Which next-frame list holds the root: 0 none, 1 the next frame's, 2 the frame
        // loop's; ListIndex is its place there.
        std::uint8_t Listed = 0;
        std::uint32_t ListIndex = 0;
        RoutineScheduler* Scheduler = nullptr;
        promise_type* Root = this;         // the outermost routine of this one's chain
        std::coroutine_handle<> Innermost; // on a root awaiting others: the frame to resume
        std::uint32_t Slot = 0;
        std::uint32_t Generation = 0;
        std::coroutine_handle<> Continuation;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        // Game code does not throw; an escaping exception is a programming error.
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(handle); }
    Handle Release() { return std::exchange(handle, {}); }

    // Awaiting a routine runs it inside the awaiting one.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() noexcept {}

  private:
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

struct WaitSeconds {
    explicit WaitSeconds(float s) : Seconds(s) {}
    float Seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitRealSeconds {
    explicit WaitRealSeconds(float s) : Seconds(s) {}
    float Seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// The most frequent wait, so it does nothing: a routine that suspends without naming a wait
// is resumed in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : Predicate(std::move(p)) {}
    std::function<bool()> Predicate;
    bool await_ready() const { return Predicate && Predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Owns the running routines of one world and resumes them at the routine point of a frame.
class RoutineScheduler {
  public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Routine routine, Behaviour* owner);
    void Stop(RoutineHandle handle);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const { return slots.size() - freeSlots.size(); }

    // Frame hooks, called by the engine.
    void BeginFrame(double scaledTime, double realTime, std::uint64_t frame);
    void ResumeDue();

    // Used by the awaiters: `h` is the innermost routine, the one to resume.
    void WaitTimed(Routine::Handle h, double seconds, bool realTime);
    void WaitFor(Routine::Handle h, std::function<bool()> predicate);

  private:
    struct Slot {
        bool InUse = false;
        Routine::Handle Root;
        Behaviour* Owner = nullptr;
    };
    struct Ticket {
        std::coroutine_handle<> Handle;
        std::uint32_t Slot;
        std::uint32_t Generation;
    };
    static Ticket TicketOf(Routine::Handle h) {
        auto& p = h.promise();
        return {h, p.Slot, p.Generation};
    }
    struct Timed {
        double Wake;
        std::uint32_t Seq;
        Ticket Who;
    };
    struct Until {
        Ticket Who;
        std::function<bool()> Predicate;
    };
    // A function object rather than a function, so that the heap algorithms inline it.
    struct Later {
        bool operator()(const Timed& a, const Timed& b) const {
            return a.Wake > b.Wake || (a.Wake == b.Wake && a.Seq > b.Seq);
        }
    };
    // Timed waits on a wheel of short time buckets: entering and leaving a wait cost the same
    // however many routines wait, where a heap walks its depth for each. Waits beyond the
    // wheel's span sit in a heap until their time comes within it.
    class TimedWaits {
      public:
        static constexpr double BucketSeconds = 1.0 / 256.0;
        static constexpr std::int64_t Buckets = 4096; // a power of two: 16 s ahead

        TimedWaits() : wheel(static_cast<std::size_t>(Buckets)) {}
        void Push(const Timed& t);
        // Moves the waits that end at `due` or before into `out`, in (wake, sequence) order.
        void TakeDue(double due, std::vector<Timed>& out);
        bool Empty() const { return count == 0 && far.empty(); }

      private:
        static std::int64_t BucketOf(double seconds);
        std::vector<std::vector<Timed>> wheel; // bucket i holds the waits of index i mod Buckets
        std::vector<Timed> far;                // a heap (Later) of waits past the wheel
        std::int64_t cursor = 0;               // every bucket before it is empty
        std::size_t count = 0;                 // waits on the wheel
    };
    // Generations sit apart from the slots: the resume path reads only them.
    bool Alive(const Ticket& t) const { return generations[t.Slot] == t.Generation; }
    bool IsOnStack(std::uint32_t slot) const;
    bool StopPending(std::uint32_t slot) const;
    void Resume(Ticket t);
    void AfterResume(Routine::promise_type& root);
    void LeaveFrameList(Routine::Handle h);
    void ResumeFrameList();
    static constexpr std::uint32_t NoSlot = 0xffffffffu;
    void Free(std::uint32_t slot);
    void PopDue(TimedWaits& waits, double now);

    std::vector<Slot> slots;
    std::vector<std::uint32_t> generations;
    std::vector<std::uint32_t> freeSlots;
    std::uint32_t currentSlot = NoSlot;      // the routine being resumed now
    std::vector<std::uint32_t> runningStack; // routines below it, resumed and not yet suspended
    void* frameLoopRoot = nullptr;           // the routine the frame loop is resuming
    TimedWaits scaledWaits;
    TimedWaits realWaits;
    std::vector<Timed> dueTimed; // this frame's ended waits, being resumed
    // Roots waiting for the next frame, as bare handles. A stop puts `vacant` in the routine's
    // place: an idle frame with a flag set, so the frame loop tests nothing but the flags.
    Routine::Handle vacant;
    std::vector<Routine::Handle> nextFrame;
    std::vector<Routine::Handle> dueFrame;
    std::vector<Ticket> nextNested; // inner routines, which take the general path
    std::vector<Ticket> dueNested;
    std::vector<Until> untilWaiting;
    std::vector<Until> untilNew;
    std::uint32_t seq = 0;
    double scaledNow = 0.0;
    double realNow = 0.0;
};

namespace detail {
Routine InvokeAfter(std::function<void()> call, float delay);
}

template <class F> void Behaviour::Invoke(F call, float delay) {
    AddInvoke(detail::InvokeAfter(std::function<void()>(std::move(call)), delay));
}

} // namespace platform
