// Writes the sample MIDI jingle: a rising C major arpeggio on the
// glockenspiel, as a Standard MIDI File (format 0).
#include <cstdint>
#include <fstream>
#include <iostream>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void putBig(Bytes &out, std::uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i) out.push_back(std::uint8_t(value >> (8 * i)));
}

// A delta time as a variable-length quantity.
void putDelta(Bytes &out, std::uint32_t ticks)
{
    Bytes groups{std::uint8_t(ticks & 0x7F)};
    while (ticks >>= 7) groups.insert(groups.begin(), std::uint8_t(0x80 | (ticks & 0x7F)));
    out.insert(out.end(), groups.begin(), groups.end());
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_jingle OUT.mid\n";
        return 2;
    }
    constexpr int kTicksPerQuarter = 480;
    constexpr std::uint8_t kGlockenspiel = 9; // General MIDI program 10, counted from 0
    struct Note {
        std::uint8_t key;
        std::uint32_t ticks;
    };
    const Note melody[] = {{84, 240}, {88, 240}, {91, 240}, {96, 960}}; // C6 E6 G6 C7

    Bytes track;
    putDelta(track, 0);
    track.insert(track.end(), {0xFF, 0x51, 0x03}); // tempo: 120 beats a minute
    putBig(track, 500000, 3);
    putDelta(track, 0);
    track.insert(track.end(), {0xC0, kGlockenspiel});
    for (const Note &n : melody) {
        putDelta(track, 0);
        track.insert(track.end(), {0x90, n.key, 100});
        putDelta(track, n.ticks);
        track.insert(track.end(), {0x80, n.key, 0});
    }
    putDelta(track, 0);
    track.insert(track.end(), {0xFF, 0x2F, 0x00});

    Bytes file{'M', 'T', 'h', 'd'};
    putBig(file, 6, 4);
    putBig(file, 0, 2); // format 0
    putBig(file, 1, 2); // one track
    putBig(file, kTicksPerQuarter, 2);
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    putBig(file, std::uint32_t(track.size()), 4);
    file.insert(file.end(), track.begin(), track.end());

    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char *>(file.data()), std::streamsize(file.size()));
    return out ? 0 : 1;
}
