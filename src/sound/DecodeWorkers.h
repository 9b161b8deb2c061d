#pragma once
// The threads that decode sounds into their tracks: a fixed few, started as
// the first sounds come and joined when the workers end, taking jobs from
// one queue in the order they came. A streamed track keeps its decoder until
// the sound has nearly played out, so the count must cover every sound that
// plays at once; a cancelled track (its voice stopped or given another
// sound) lets its worker go at the decoder's next look at it, and a job
// cancelled before a worker took it is settled without being decoded.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace sound {

class PcmTrack;
class SoundSource;

class DecodeWorkers {
public:
    explicit DecodeWorkers(int count);
    // Cancels the tracks of every job, queued or under way, and joins the
    // workers; the decoders return at their next look at the track.
    ~DecodeWorkers();
    DecodeWorkers(const DecodeWorkers &) = delete;
    DecodeWorkers &operator=(const DecodeWorkers &) = delete;

    // Decodes source into track on the next free worker. Never waits for
    // one: with all busy the job waits in the queue.
    void decode(std::shared_ptr<SoundSource> source, std::shared_ptr<PcmTrack> track);

    int count() const { return count_; }
    // Each worker's thread name, where the system names threads.
    static constexpr const char *kThreadName = "lumika-decode";

private:
    struct Job {
        std::shared_ptr<SoundSource> source;
        std::shared_ptr<PcmTrack> track;
    };
    void work();

    const int count_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    int idle_ = 0;
    bool quit_ = false;
    // The tracks being decoded, to cancel them at the end.
    std::vector<std::shared_ptr<PcmTrack>> decoding_;
    std::vector<std::thread> threads_;
};

} // namespace sound
