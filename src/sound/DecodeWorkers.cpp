#include "sound/DecodeWorkers.h"

#include "sound/PcmTrack.h"
#include "sound/SoundSource.h"

#include <algorithm>
#include <iterator>

#if defined(__linux__)
#include <pthread.h>
#endif

namespace sound {

DecodeWorkers::DecodeWorkers(int count) : count_(std::max(1, count)) {}

DecodeWorkers::~DecodeWorkers()
{
    std::deque<Job> dropped;
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        for (const std::shared_ptr<PcmTrack> &track : decoding_) track->cancel();
        dropped.swap(queue_);
    }
    wake_.notify_all();
    for (Job &job : dropped) {
        job.track->cancel();
        job.track->finish();
    }
    for (std::thread &thread : threads_) thread.join();
}

void DecodeWorkers::decode(std::shared_ptr<SoundSource> source, std::shared_ptr<PcmTrack> track)
{
    bool moreWorkers = false;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(Job{std::move(source), std::move(track)});
        // Each idle worker takes one of the queued jobs; a job beyond them
        // needs a worker of its own while there are fewer than count_.
        moreWorkers = std::ssize(queue_) > idle_ && std::ssize(threads_) < count_;
    }
    if (moreWorkers) threads_.emplace_back([this] { work(); });
    wake_.notify_one();
}

void DecodeWorkers::work()
{
#if defined(__linux__)
    // Named, so that a profiler's or top's thread list tells the decoders apart.
    pthread_setname_np(pthread_self(), kThreadName);
#endif
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        wake_.wait(lock, [this] { return quit_ || !queue_.empty(); });
        --idle_;
        if (quit_) return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        const bool cancelled = job.track->isCancelled();
        if (!cancelled) decoding_.push_back(job.track);
        lock.unlock();

        // A cancelled track is settled as a decoder settles it: with what it
        // holds, here nothing.
        if (cancelled) job.track->finish();
        else job.source->decodeInto(*job.track);
        job.source.reset(); // the file closes as soon as its decoding is over

        lock.lock();
        if (!cancelled) std::erase(decoding_, job.track);
    }
}

} // namespace sound
