/*
 * Runs coroutines step by step for the components that own them and decides when each goes on.
 * Start makes a record and runs the first step; a wait then puts the record in the timed heap or a
 * frame queue, or links it to the routine it waits for. ResumeDue and ResumeEndOfFrame take
 * batches out of the queues and resume them. The end or stop of a routine unlinks it from its
 * owner and wakes its waiters. A stop does not search the queues, so a record still queued is kept
 * until its queue reaches it, then reset for reuse.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SizePool.h"
#include "engine/core/Time.h"

namespace tv {

namespace {

// Game time is a sum of frame deltas; a wait of 0.75 s at 1/60 s frames must end after
// exactly 45 frames despite rounding.
constexpr double kTimeTolerance = 1e-6;

// The standard heap keeps its greatest element in front, so ordering by "later" puts the earliest
// due there. Equal times go by serial: the routine started first resumes first.
bool Later(const auto& a, const auto& b) {
    if (a.due != b.due) return a.due > b.due;
    return a.serial > b.serial;
}

}  // namespace

#if defined(__clang__)
void RoutineWait::await_suspend(Routine::Handle h) const {
    RoutineRecord* r = h.promise().record;
    if (r && r->scheduler) r->scheduler->Enqueue(r, kind, seconds);
}
#endif

// Serials handed out start at 1, so 0 marks a ref that reads as ended from the beginning.
RoutineRef::RoutineRef(RoutineRecord* record)
    : record_(record), serial_(record && !record->killed ? record->serial : 0) {}

bool RoutineRef::Running() const {
    return serial_ != 0 && record_->serial == serial_ && !record_->killed;
}

size_t RoutineJoin::NextRunning(size_t from) const {
    while (from < count() && !at(from).Running())
        ++from;
    return from;
}

bool RoutineJoin::await_suspend(Routine::Handle h) {
    RoutineRecord* r = h.promise().record;
    // False makes the coroutine carry on at once instead of suspending.
    return r && r->scheduler && r->scheduler->BeginJoin(r, *this);
}

void* Routine::promise_type::operator new(std::size_t size) {
    return SizePool::Allocate(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    SizePool::Free(frame, size);
}

// Returning normally takes the coroutine to its final suspend point, so a routine that threw is
// finished like one that ran to its end, and its waiters are not told it was stopped.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("[Routine] {} ended by an exception: {}", record ? record->name : "", e.what());
    } catch (...) {
        Log::Error("[Routine] {} ended by an exception", record ? record->name : "");
    }
}

RoutineScheduler::~RoutineScheduler() {
    // A routine waiting for another is in no queue and is reached only through that one's list of
    // waiters, so the waiters go before the record that leads to them.
    for (const Timed& t : timed_) {
        DeleteJoiners(t.record);
        if (t.record->handle) t.record->handle.destroy();
        delete t.record;
    }
    for (auto* list : {&nextFrame_, &endOfFrame_}) {
        for (RoutineRecord* r : *list) {
            DeleteJoiners(r);
            if (r->handle) r->handle.destroy();
            delete r;
        }
    }
    for (RoutineRecord* r : spareRecords_)
        delete r;
}

RoutineRecord* RoutineScheduler::NewRecord() {
    if (spareRecords_.empty()) return new RoutineRecord;
    RoutineRecord* r = spareRecords_.back();
    spareRecords_.pop_back();
    return r;
}

RoutineRecord* RoutineScheduler::Start(Component& owner, std::string_view name, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return nullptr;
    RoutineRecord* r = NewRecord();
    r->handle = h;
    r->scheduler = this;
    r->owner = &owner;
    r->name.assign(name);  // a spare record's name keeps its room
    r->serial = nextSerial_++;
    // Must be set before the first step: a co_await finds its scheduler through the promise's
    // record.
    h.promise().record = r;
    r->nextOfOwner = owner.routines_;
    if (owner.routines_) owner.routines_->prevOfOwner = r;
    owner.routines_ = r;
    ++owner.routineCount_;
    ++active_;
    // Without the pin, a routine ending in its first step would have its record reset, and the
    // check of killed below would read false.
    r->pinned = true;
    Resume(r);
    r->pinned = false;
    if (!r->killed) return r;
    ReleaseIfUnqueued(r);  // it finished or was stopped within its first step
    return nullptr;
}

void RoutineScheduler::EnqueueTimed(RoutineRecord* r, WaitKind kind, double seconds) {
    if (kind != WaitKind::Seconds) {
        r->queued = false;
        return;
    }
    // A wait of 0.5 s begun at time 2.0 is due at 1e-6 before 2.5, so a sum of deltas that lands a
    // hair short of 2.5 still ends it in that frame.
    r->due = time_.time() + seconds - kTimeTolerance;
    timed_.push_back({r->due, r->serial, r});
    std::push_heap(timed_.begin(), timed_.end(), [](auto& a, auto& b) { return Later(a, b); });
}

void RoutineScheduler::AfterLastStep(RoutineRecord* r) {
    if (r->killed) {
        if (r->handle) r->handle.destroy();
        r->handle = {};
        // If the last step queued another wait, the record stays until that queue comes to it.
        ReleaseIfUnqueued(r);
    } else if (r->handle.done()) {
        Finish(r);
    }
}

void RoutineScheduler::Finish(RoutineRecord* r) {
    Detach(r);
    r->handle.destroy();
    r->handle = {};
    // Set before the waiters wake, so that their search for a routine still running passes over
    // this one.
    r->killed = true;
    if (r->firstJoiner) {
        // Kept (and its serial with it) while those waiting for it go on, in this same step.
        const bool pinned = r->pinned;
        // Start may have pinned the record already, so the earlier value is put back afterwards
        // rather than cleared.
        r->pinned = true;
        WakeJoiners(r, false);
        r->pinned = pinned;
    }
    ReleaseIfUnqueued(r);
}

bool RoutineScheduler::BeginJoin(RoutineRecord* r, RoutineJoin& join) {
    // Points into the waiting coroutine's own frame, which holds the join while the routine is
    // suspended on it.
    r->join = &join;
    if (JoinNextRunning(r)) {
        r->wait = WaitKind::Finished;
        r->startFrame = time_.frameCount();
        return true;
    }
    r->join = nullptr;
    return false;
}

bool RoutineScheduler::JoinNextRunning(RoutineRecord* r) {
    RoutineJoin& join = *r->join;
    for (size_t i = join.NextRunning(join.next); i < join.count(); i = join.NextRunning(i + 1)) {
        RoutineRecord* target = join.at(i).record();
        bool loops = false;
        // Follows the chain of waits from the target. If A waits for B and B now asks for A, the
        // walk goes from A to B, which is the asker, so the entry is skipped; waiting would leave
        // both suspended for good.
        for (RoutineRecord* x = target; x && !loops; x = x->joined)
            loops = x == r;
        if (loops) {
            Log::Error("[Routine] {} would wait for itself: not waited for", r->name);
            continue;
        }
        // The next search starts here, so entries already passed are not looked at again.
        join.next = i;
        r->joined = target;
        // Walks to the tail, so waiters wake in the order they began to wait.
        RoutineRecord** link = &target->firstJoiner;
        while (*link)
            link = &(*link)->nextJoiner;
        *link = r;
        return true;
    }
    join.next = join.count();
    return false;
}

void RoutineScheduler::LeaveJoin(RoutineRecord* r) {
    if (RoutineRecord* target = r->joined) {
        RoutineRecord** link = &target->firstJoiner;
        while (*link != r)
            link = &(*link)->nextJoiner;
        *link = r->nextJoiner;
    }
    r->joined = r->nextJoiner = nullptr;
    r->join = nullptr;
}

void RoutineScheduler::WakeJoiners(RoutineRecord* r, bool stopped) {
    // One at a time from the head: a waiter resumed here may stop one still listed.
    while (RoutineRecord* j = r->firstJoiner) {
        r->firstJoiner = j->nextJoiner;
        j->nextJoiner = nullptr;
        j->joined = nullptr;
        // Marked even if the join goes on to another routine, so the co_await gives false in the
        // end.
        if (stopped) j->join->MarkStopped();
        // Another routine of the set still runs: the waiter is now linked to that one and stays
        // suspended.
        if (JoinNextRunning(j)) continue;
        j->join = nullptr;
        if (stopped)
            Enqueue(j, WaitKind::NextFrame, 0);
        else
            Resume(j);
    }
}

void RoutineScheduler::DeleteJoiners(RoutineRecord* r) {
    while (RoutineRecord* j = r->firstJoiner) {
        r->firstJoiner = j->nextJoiner;
        // Waiters can have waiters of their own.
        DeleteJoiners(j);
        if (j->handle) j->handle.destroy();
        delete j;
    }
}

void RoutineScheduler::Detach(RoutineRecord* r) {
    Component* owner = r->owner;
    // A null owner means already detached, which keeps the counts from dropping twice.
    if (!owner) return;
    if (r->prevOfOwner)
        r->prevOfOwner->nextOfOwner = r->nextOfOwner;
    else
        owner->routines_ = r->nextOfOwner;
    if (r->nextOfOwner) r->nextOfOwner->prevOfOwner = r->prevOfOwner;
    r->prevOfOwner = r->nextOfOwner = nullptr;
    --owner->routineCount_;
    r->owner = nullptr;
    --active_;
}

void RoutineScheduler::ReleaseIfUnqueued(RoutineRecord* r) {
    // A queue, the step now running, or Start or Finish may still read the record.
    if (r->queued || r->running || r->pinned) return;
    // The name is carried over the reset for its storage. The reset also puts the serial back to
    // 0, so refs to the ended routine no longer match.
    std::string name = std::move(r->name);
    name.clear();
    *r = RoutineRecord{};
    r->name = std::move(name);
    spareRecords_.push_back(r);
}

void RoutineScheduler::Kill(RoutineRecord* r) {
    if (r->killed) return;
    // Set first, so a repeated stop returns at once and the waiters woken below see this routine
    // as ended.
    r->killed = true;
    Detach(r);
    LeaveJoin(r);
    WakeJoiners(r, true);
    // A routine that stops itself (or destroys its own object) finishes its current step;
    // its frame is destroyed once it suspends.
    if (r->running) return;
    if (r->handle) r->handle.destroy();
    r->handle = {};
    ReleaseIfUnqueued(r);
}

void RoutineScheduler::Stop(RoutineRecord* r) {
    if (r) Kill(r);
}

void RoutineScheduler::StopNamed(Component& owner, std::string_view name) {
    // Killing only unlinks the record, so walking on from the next one is safe.
    for (RoutineRecord* r = owner.routines_; r;) {
        // Read before Kill, which clears the record's links.
        RoutineRecord* next = r->nextOfOwner;
        if (r->name == name) Kill(r);
        r = next;
    }
}

void RoutineScheduler::StopAll(Component& owner) {
    // Kill unlinks the head each time, so the loop moves on by itself.
    while (owner.routines_)
        Kill(owner.routines_);
}

void RoutineScheduler::ResumeDue() {
    const double now = time_.time();
    const uint64_t frame = time_.frameCount();
    auto cmp = [](auto& a, auto& b) { return Later(a, b); };

    // Collect first, then resume: routines that wait again land in the queues for later.
    // The timed ones go first, then those that wait for this frame, in the order they waited.
    std::vector<RoutineRecord*> due;
    // Borrows the storage kept from the last call; it is handed back at the end.
    due.swap(batch_);
    due.clear();
    notYet_.clear();
    while (!timed_.empty() && timed_.front().due <= now) {
        std::pop_heap(timed_.begin(), timed_.end(), cmp);
        Timed t = timed_.back();
        timed_.pop_back();
        if (t.record->killed) {
            t.record->queued = false;
            ReleaseIfUnqueued(t.record);
        } else if (t.record->startFrame >= frame) {
            // Wait(0) begun in frame 10 is already due in frame 10, but resumes in frame 11 at the
            // earliest. It is set aside because pushing it back inside the loop would pop it again
            // without end.
            notYet_.push_back(t);
        } else {
            due.push_back(t.record);
        }
    }
    for (const Timed& t : notYet_) {
        timed_.push_back(t);
        std::push_heap(timed_.begin(), timed_.end(), cmp);
    }
    std::vector<RoutineRecord*> waiting;
    waiting.swap(nextFrameBatch_);
    waiting.swap(nextFrame_);
    for (RoutineRecord* r : due) {
        // An earlier routine of the batch may have stopped this one. Its queued flag is still set,
        // which kept the record from being reused while the batch lists it.
        if (r->killed) {
            r->queued = false;
            ReleaseIfUnqueued(r);
            continue;
        }
        Resume(r);
    }
    for (RoutineRecord* r : waiting) {
        if (r->killed) {
            r->queued = false;
            ReleaseIfUnqueued(r);
        } else if (r->startFrame >= frame) {
            nextFrame_.push_back(r);  // began its wait in this very frame
        } else {
            Resume(r);
        }
    }
    due.clear();
    batch_.swap(due);
    waiting.clear();
    nextFrameBatch_.swap(waiting);
}

void RoutineScheduler::ResumeEndOfFrame() {
    if (endOfFrame_.empty()) return;
    // The batch's storage is kept from frame to frame: routines that wait for the end of every
    // frame queue up again in the room the last batch left, so neither list grows anew.
    std::vector<RoutineRecord*> due;
    due.swap(endOfFrameBatch_);
    due.swap(endOfFrame_);
    for (RoutineRecord* r : due) {
        // Stopped while it waited, or by a routine resumed earlier in this batch; its frame is
        // already destroyed and only the record is left to release.
        if (r->killed) {
            r->queued = false;
            ReleaseIfUnqueued(r);
        } else {
            Resume(r);
        }
    }
    due.clear();
    endOfFrameBatch_.swap(due);
}

}  // namespace tv
