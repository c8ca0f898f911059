// The input given while the construction runs, as both shells hold it: kept in order and handled
// after the run. Stopping the run (Escape, a finger's tap, the user closing the window) drops
// what was held, and nothing more is held until the next run. A box that comes up while the
// held input is handled stops the handling until it is confirmed.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <utility>

namespace lumira {

template <class Event>
class HeldInput {
public:
    // A run begins: input is held from now on. What a run left to handle stays, before it.
    void begin()
    {
        running_ = true;
        stopped_ = false;
    }
    // Input given now: held while a run that was not stopped holds the input. False where it is
    // not held (no run, or a stopped one): the shell lets it through, or drops it.
    bool hold(Event e)
    {
        if (!running_ || stopped_) return false;
        events_.push_back(std::move(e));
        return true;
    }
    // The user stops the run: all that was held is dropped, and what follows is not held.
    void stop()
    {
        if (!running_) return;
        stopped_ = true;
        events_.clear();
    }
    // The run has ended: the held input waits to be handled.
    void end()
    {
        running_ = false;
        stopped_ = false;
    }

    bool running() const { return running_; }
    bool stopped() const { return stopped_; }
    std::size_t waiting() const { return events_.size(); }

    // The next held event to handle now: none while a run holds the input or a box is up.
    std::optional<Event> next(bool box_up)
    {
        if (running_ || box_up || events_.empty()) return std::nullopt;
        Event e = std::move(events_.front());
        events_.pop_front();
        return e;
    }
    // All held events at once, in order, for a shell whose own event queue hands them on.
    std::deque<Event> take()
    {
        if (running_) return {};
        return std::exchange(events_, {});
    }

private:
    std::deque<Event> events_;
    bool running_ = false;
    bool stopped_ = false;
};

}  // namespace lumira
