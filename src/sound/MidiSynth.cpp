#include "sound/MidiSynth.h"

#include "sound/PcmTrack.h" // the mixer's format

#include <QFile>

#include <fluidsynth.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace sound {

namespace {

constexpr int kBlockFrames = 512;
// Blocks rendered for one sound before the worker turns to the next.
constexpr int kBlocksPerTurn = 8;
// The player reports "playing" for about two seconds after the last event;
// the render ends once the notes have died away below this level, at most
// this long after the last event.
constexpr int kSilentPeak = 8;
constexpr std::int64_t kMaxTailFrames = 2 * kMixRate;
constexpr double kSynthGain = 0.8; // FluidSynth's 0.2 leaves a GM soundfont very quiet
// How long the worker sleeps when every sound it renders is far enough ahead.
constexpr auto kIdlePoll = std::chrono::milliseconds(3);

void silenceFluidLog()
{
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
}

struct Job {
    const QByteArray *smf;
    MidiTrack *track;
    bool done = false;
};

} // namespace

struct MidiSynth::Worker {
    QString soundfont;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job *> queued;
    bool quit = false;
    std::thread thread;

    // Worker thread only.
    fluid_settings_t *settings = nullptr;
    fluid_sfont_t *font = nullptr;
    // synths[0] loaded the soundfont and owns it; the others share it.
    std::vector<fluid_synth_t *> synths;
    std::vector<bool> busy;

    struct Render {
        Job *job;
        size_t synth;
        fluid_player_t *player = nullptr;
        std::int64_t tail = 0;
    };
    std::vector<Render> renders;

    explicit Worker(QString path) : soundfont(std::move(path)) { thread = std::thread([this] { run(); }); }

    ~Worker()
    {
        {
            std::lock_guard lock(mutex);
            quit = true;
        }
        wake.notify_all();
        thread.join();
    }

    void finish(Job *job, bool ok)
    {
        if (ok) job->track->finish();
        else job->track->fail();
        std::lock_guard lock(mutex);
        job->done = true;
        wake.notify_all();
    }

    bool load()
    {
        silenceFluidLog();
        settings = new_fluid_settings();
        if (!settings) return false;
        fluid_settings_setnum(settings, "synth.sample-rate", kMixRate);
        fluid_settings_setint(settings, "synth.lock-memory", 0);
        fluid_settings_setnum(settings, "synth.gain", kSynthGain);
        // Only the samples of the instruments a file uses are read.
        fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
        fluid_settings_setstr(settings, "player.timing-source", "sample");
        fluid_synth_t *first = new_fluid_synth(settings);
        if (!first) return false;
        synths.push_back(first);
        busy.push_back(false);
        const int id = fluid_synth_sfload(first, QFile::encodeName(soundfont).constData(), 1);
        font = id < 0 ? nullptr : fluid_synth_get_sfont_by_id(first, id);
        return font != nullptr;
    }

    void unload()
    {
        for (Render &r : renders) {
            delete_fluid_player(r.player);
            finish(r.job, false);
        }
        renders.clear();
        // The shared soundfont goes with the synthesizer that loaded it, last.
        for (size_t i = synths.size(); i-- > 1;) {
            fluid_synth_remove_sfont(synths[i], font);
            delete_fluid_synth(synths[i]);
        }
        if (!synths.empty()) delete_fluid_synth(synths[0]);
        if (settings) delete_fluid_settings(settings);
    }

    // A synthesizer no other sound uses, made when all are in use.
    std::optional<size_t> freeSynth()
    {
        for (size_t i = 0; i < synths.size(); ++i)
            if (!busy[i]) return i;
        fluid_synth_t *s = new_fluid_synth(settings);
        if (!s) return std::nullopt;
        if (fluid_synth_add_sfont(s, font) == FLUID_FAILED) {
            delete_fluid_synth(s);
            return std::nullopt;
        }
        synths.push_back(s);
        busy.push_back(false);
        return synths.size() - 1;
    }

    void start(Job *job)
    {
        const std::optional<size_t> synth = freeSynth();
        if (!synth) return finish(job, false);
        fluid_synth_t *s = synths[*synth];
        fluid_synth_system_reset(s);
        fluid_player_t *player = new_fluid_player(s);
        if (!player || fluid_player_add_mem(player, job->smf->constData(), size_t(job->smf->size())) != FLUID_OK ||
            fluid_player_play(player) != FLUID_OK) {
            if (player) delete_fluid_player(player);
            return finish(job, false);
        }
        busy[*synth] = true;
        renders.push_back(Render{job, *synth, player});
    }

    // Renders a few blocks of r, as far as its track has room; true once
    // the sound is over.
    bool advance(Render &r, bool &progressed)
    {
        MidiTrack &track = *r.job->track;
        fluid_synth_t *s = synths[r.synth];
        std::int16_t block[kBlockFrames * kMixChannels];
        for (int n = 0; n < kBlocksPerTurn; ++n) {
            if (track.isCancelled() || track.isFull() || fluid_player_get_status(r.player) != FLUID_PLAYER_PLAYING) return true;
            if (track.room() < kBlockFrames) return false;
            const bool pastLastEvent = fluid_player_get_current_tick(r.player) >= fluid_player_get_total_ticks(r.player);
            if (fluid_synth_write_s16(s, kBlockFrames, block, 0, 2, block, 1, 2) != FLUID_OK) return true;
            progressed = true;
            if (pastLastEvent) {
                const int peak = std::abs(*std::max_element(block, block + kBlockFrames * kMixChannels,
                                                            [](int a, int b) { return std::abs(a) < std::abs(b); }));
                r.tail += kBlockFrames;
                if (peak < kSilentPeak || r.tail > kMaxTailFrames) return true;
            }
            track.append(block, kBlockFrames);
        }
        return false;
    }

    void end(Render &r)
    {
        fluid_player_stop(r.player);
        delete_fluid_player(r.player);
        fluid_synth_system_reset(synths[r.synth]);
        busy[r.synth] = false;
        finish(r.job, true);
    }

    void run()
    {
        const bool ok = load();
        for (;;) {
            std::vector<Job *> fresh;
            {
                std::unique_lock lock(mutex);
                if (renders.empty()) wake.wait(lock, [this] { return quit || !queued.empty(); });
                if (quit) break;
                fresh.assign(queued.begin(), queued.end());
                queued.clear();
            }
            for (Job *job : fresh) {
                if (ok) start(job);
                else finish(job, false);
            }
            bool progressed = false;
            for (size_t i = 0; i < renders.size();) {
                if (advance(renders[i], progressed)) {
                    end(renders[i]);
                    renders.erase(renders.begin() + std::ptrdiff_t(i));
                } else {
                    ++i;
                }
            }
            if (!progressed && !renders.empty()) {
                std::unique_lock lock(mutex);
                wake.wait_for(lock, kIdlePoll, [this] { return quit || !queued.empty(); });
            }
        }
        {
            std::lock_guard lock(mutex);
            for (Job *job : queued) {
                job->track->fail();
                job->done = true;
            }
            queued.clear();
        }
        wake.notify_all();
        unload();
    }
};

MidiSynth &MidiSynth::forSoundfont(const QString &soundfont)
{
    static std::mutex mutex;
    static std::map<QString, std::unique_ptr<MidiSynth>> synths;
    std::lock_guard lock(mutex);
    std::unique_ptr<MidiSynth> &s = synths[soundfont];
    if (!s) s.reset(new MidiSynth(soundfont));
    return *s;
}

MidiSynth::MidiSynth(const QString &soundfont) : worker_(std::make_unique<Worker>(soundfont)) {}

MidiSynth::~MidiSynth() = default;

void MidiSynth::render(const QByteArray &smf, MidiTrack &track)
{
    Job job{&smf, &track};
    std::unique_lock lock(worker_->mutex);
    if (worker_->quit) {
        track.fail();
        return;
    }
    std::deque<Job *> &queued = worker_->queued;
    queued.push_back(&job);
    worker_->wake.notify_all();
    // A sound cancelled while it waits for the worker (which may still be
    // loading the soundfont) gives its decoder back at once.
    while (!job.done) {
        const auto waiting = std::find(queued.begin(), queued.end(), &job);
        if (waiting == queued.end()) {
            worker_->wake.wait(lock, [&job] { return job.done; });
        } else if (track.isCancelled()) {
            queued.erase(waiting);
            track.finish();
            return;
        } else {
            worker_->wake.wait_for(lock, kIdlePoll);
        }
    }
}

} // namespace sound

// The module's export (MidiRenderer.h).
extern "C" Q_DECL_EXPORT sound::MidiRenderer *lumika_midi_renderer_v1(const QString &soundfont)
{
    return &sound::MidiSynth::forSoundfont(soundfont);
}
