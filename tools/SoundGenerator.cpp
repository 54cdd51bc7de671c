// Synthesises the game's sounds and writes them as 16-bit mono WAV files (assets/Audio by default):
//
//     build/release/tools/sound_generator [output-folder]
//
// Effects are noise and oscillators under exponential envelopes; each scene's music is a loop of
// whole bars (bass, arpeggio, drums) whose notes all end inside the loop, so it repeats without a seam.
// The noise comes from a fixed-seed generator: running the tool again writes the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kEffectRate = 22050;
constexpr int kMusicRate = 16000;
constexpr double kTau = 6.283185307179586;

// Samples are plain amplitudes with no limit on their range: generators may add layers past ±1,
// because WriteWav scales the finished sound by its peak.
struct Sound {
    int rate;
    std::vector<double> samples;

    // The length is rounded to the nearest sample and starts silent, so notes can be mixed in with
    // +=. For example 0.12 s at 22050 Hz gives 2646 samples.
    Sound(int sampleRate, double seconds)
        : rate(sampleRate), samples(static_cast<std::size_t>(seconds * sampleRate + 0.5), 0.0) {}
    double Time(std::size_t i) const { return static_cast<double>(i) / rate; }
};

// xorshift: the same noise on every run and machine.
class Noise {
public:
    // Returns a value in [-1, 1). The top 53 bits are kept because that is exactly what a double's
    // mantissa holds.
    double Next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<double>(state >> 11) / static_cast<double>(1ull << 53) * 2 - 1;
    }

private:
    // Must not be zero, since xorshift would then return zero for ever. Each sound makes its own
    // Noise, so adding or reordering sounds leaves the others' noise unchanged.
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
};

// The oscillators take a phase in cycles, not radians, and expect it non-negative because fmod
// keeps the sign.
double Square(double phase) {
    return std::fmod(phase, 1.0) < 0.5 ? 1 : -1;
}
// Starts at its peak: phase 0 gives 1, 0.25 gives 0 and 0.5 gives -1. Notes therefore need Attack
// to begin from silence.
double Triangle(double phase) {
    return 4 * std::fabs(std::fmod(phase, 1.0) - 0.5) - 1;
}
double Saw(double phase) {
    return 2 * std::fmod(phase, 1.0) - 1;
}
// Falls to about 37% after `seconds` and never quite reaches zero, so `seconds` is a time
// constant, not a duration.
double Decay(double t, double seconds) {
    return std::exp(-t / seconds);
}
// 0 → 1 over `seconds`, so notes start without a click.
double Attack(double t, double seconds) {
    return std::min(1.0, t / seconds);
}
// Equal temperament: 0 is 440 Hz, 12 is 880 Hz and -12 is 220 Hz.
double NoteFrequency(int semitonesFromA4) {
    return 440 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// One-pole low-pass, `cutoff` in Hz.
class LowPass {
public:
    // k is the share of the gap to the input closed per sample: 2500 Hz at 22050 Hz gives about
    // 0.51, 180 Hz only about 0.05. Low cutoffs therefore come out much quieter and are given
    // larger gains.
    LowPass(double cutoff, int rate) : k(1 - std::exp(-kTau * cutoff / rate)) {}
    // Each call advances the filter, so feed it every sample once and in order.
    double operator()(double x) { return y += k * (x - y); }

private:
    double k;
    double y = 0;
};

Sound Shot() {
    Sound s(kEffectRate, 0.12);
    Noise noise;
    LowPass body(2500, s.rate);
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        const double t = s.Time(i);
        // The pitch is the derivative of the phase: 160 - 600t Hz, sliding from 160 Hz to 88 Hz
        // over the 0.12 s.
        const double thump = std::sin(kTau * (160 * t - 300 * t * t)) * Decay(t, 0.03);
        s.samples[i] = (body(noise.Next()) * 1.6 * Decay(t, 0.025) + 0.8 * thump) * Attack(t, 0.002);
    }
    return s;
}

Sound Rocket() {
    Sound s(kEffectRate, 0.8);
    Noise noise;
    LowPass hiss(1800, s.rate);
    double phase = 0;
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        const double t = s.Time(i);
        // Summing frequency / rate keeps the phase continuous while the pitch climbs from 90 Hz to
        // about 298 Hz.
        phase += (90 + 260 * t) / s.rate;
        const double envelope = Attack(t, 0.05) * Decay(t, 0.35);
        s.samples[i] = (hiss(noise.Next()) * 1.2 + 0.35 * Saw(phase)) * envelope;
    }
    return s;
}

Sound Hit() {
    Sound s(kEffectRate, 0.08);
    Noise noise;
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        const double t = s.Time(i);
        const double ping = std::sin(kTau * 1900 * t) + 0.5 * std::sin(kTau * 2870 * t);
        s.samples[i] = (0.6 * ping + 0.5 * noise.Next()) * Decay(t, 0.015) * Attack(t, 0.001);
    }
    return s;
}

Sound Explosion() {
    Sound s(kEffectRate, 1.4);
    Noise noise;
    LowPass rumble(700, s.rate);
    LowPass deep(180, s.rate);
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        const double t = s.Time(i);
        // One draw feeds both filters, so the two layers are bands of the same noise; the deep one
        // decays more slowly and is left as the tail.
        const double n = noise.Next();
        const double boom = std::sin(kTau * (55 * t - 12 * t * t)) * Decay(t, 0.25);
        s.samples[i] =
            (rumble(n) * 2.2 * Decay(t, 0.35) + deep(n) * 3 * Decay(t, 0.6) + 0.7 * boom) * Attack(t, 0.004);
    }
    return s;
}

Sound Coin() {
    Sound s(kEffectRate, 0.3);
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        const double t = s.Time(i);
        // B5 then E6: the classic rising pick-up.
        const double f = t < 0.07 ? NoteFrequency(14) : NoteFrequency(19);
        // Time since the current note began, which restarts the envelope at 0.07 s. The new attack
        // starts from zero and hides the jump in the square wave's phase.
        const double local = t < 0.07 ? t : t - 0.07;
        s.samples[i] = 0.5 * Square(f * t) * Decay(local, 0.09) * Attack(local, 0.002);
    }
    return s;
}

Sound Click() {
    Sound s(kEffectRate, 0.05);
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        const double t = s.Time(i);
        s.samples[i] = std::sin(kTau * (1400 * t - 6000 * t * t)) * Decay(t, 0.012) * Attack(t, 0.001);
    }
    return s;
}

// Notes of `length` seconds each, the last one held for `tail`.
Sound Jingle(const std::vector<int>& notes, double length, double tail) {
    // Needs at least one note, because size() - 1 is unsigned. Six notes of 0.11 s with a 0.9 s
    // tail last 5 × 0.11 + 0.9 = 1.45 s.
    Sound s(kEffectRate, length * static_cast<double>(notes.size() - 1) + tail);
    for (std::size_t n = 0; n < notes.size(); ++n) {
        const double start = length * static_cast<double>(n);
        // Every note but the last rings half a step into the next one, which is why samples are
        // added rather than assigned.
        const double held = n + 1 == notes.size() ? tail : length * 1.5;
        const double f = NoteFrequency(notes[n]);
        for (std::size_t i = static_cast<std::size_t>(start * s.rate); i < s.samples.size(); ++i) {
            const double t = s.Time(i) - start;
            if (t > held) break;
            // The square part fades within a few hundredths of a second, giving a bright onset
            // over the longer triangle.
            const double tone = 0.6 * Triangle(f * t) + 0.25 * Square(f * t) * Decay(t, 0.05);
            s.samples[i] += tone * Decay(t, held * 0.35) * Attack(t, 0.004);
        }
    }
    return s;
}

Sound Completed() {
    return Jingle({3, 7, 10, 15, 19, 22}, 0.11, 0.9);
} // C major, rising
Sound Failed() {
    return Jingle({10, 6, 3, -2}, 0.22, 1.0);
} // falling to a low G-flat

// A loop of `bars` bars of four beats: a bass note and an arpeggiated chord per bar (semitones from A4),
// a kick on every beat and a hat on every off-beat.
struct Groove {
    // Music indexes chords by bar, so there must be a chord for each bass note, and none may be
    // empty. The songs below fill these fields by position, so their order matters.
    double beatsPerMinute;
    std::vector<int> bassNotes;
    std::vector<std::vector<int>> chords;
    double hatLevel;
};

// Mixes one note into `s`. `wave` receives a phase in cycles that starts at 0 with the note;
// samples beyond the buffer are dropped.
void AddNote(Sound& s, double start, double seconds, double frequency, double level, double (*wave)(double)) {
    const std::size_t from = static_cast<std::size_t>(start * s.rate);
    const std::size_t to = std::min(s.samples.size(), static_cast<std::size_t>((start + seconds) * s.rate));
    for (std::size_t i = from; i < to; ++i) {
        const double t = s.Time(i) - start;
        // Ends at zero before the note's slot is over, so nothing rings past the loop's end.
        const double release = std::min(1.0, (seconds - t) / 0.01);
        // At the end of the slot Decay is still about 0.19, so without the 10 ms release each note
        // would stop with a click.
        s.samples[i] += level * wave(frequency * t) * Decay(t, seconds * 0.6) * Attack(t, 0.005) * release;
    }
}

Sound Music(const Groove& groove) {
    const double beat = 60 / groove.beatsPerMinute;
    const std::size_t bars = groove.bassNotes.size();
    // Exactly whole bars: at 128 beats per minute a beat is 0.46875 s, so four bars are 7.5 s or
    // 120000 samples.
    Sound s(kMusicRate, beat * 4 * static_cast<double>(bars));
    Noise noise;
    for (std::size_t bar = 0; bar < bars; ++bar) {
        const double barStart = beat * 4 * static_cast<double>(bar);
        const std::vector<int>& chord = groove.chords[bar];
        for (int b = 0; b < 4; ++b) {
            const double at = barStart + beat * b;
            // Bass notes are written two octaves above where they sound: 0 plays at 110 Hz.
            AddNote(s, at, beat * 0.9, NoteFrequency(groove.bassNotes[bar] - 24), 0.45, Triangle);
            for (int step = 0; step < 4; ++step) {
                // Wraps round the chord, so three notes over four steps play as first, second,
                // third, first.
                const int note = chord[static_cast<std::size_t>(step) % chord.size()];
                AddNote(s, at + beat * 0.25 * step, beat * 0.22, NoteFrequency(note), 0.12, Square);
            }
            // Kick: a falling sine; hat: a burst of noise on the off-beat.
            const std::size_t kick = static_cast<std::size_t>(at * s.rate);
            // Lasts 1/8 s while the pitch drops from 110 Hz to about 48 Hz. It needs no attack, as
            // the sine starts at zero.
            for (std::size_t i = kick; i < std::min(s.samples.size(), kick + s.rate / 8); ++i) {
                const double t = s.Time(i) - at;
                s.samples[i] += 0.6 * std::sin(kTau * (110 * t - 250 * t * t)) * Decay(t, 0.04);
            }
            const std::size_t hat = static_cast<std::size_t>((at + beat / 2) * s.rate);
            for (std::size_t i = hat; i < std::min(s.samples.size(), hat + s.rate / 20); ++i)
                s.samples[i] += groove.hatLevel * noise.Next() * Decay(s.Time(i - hat), 0.01);
        }
    }
    return s;
}

// Airplanes: A minor, bright and quick. Ships: D minor, rolling. Helicopters: E minor, driving.
Sound AirplanesMusic() {
    return Music({128, {0, -4, 3, -2}, {{12, 15, 19}, {8, 12, 15}, {15, 19, 22}, {10, 14, 17}}, 0.12});
}
Sound ShipsMusic() {
    return Music({100, {5, 1, 8, 3}, {{17, 20, 24}, {13, 17, 20}, {20, 24, 27}, {15, 19, 22}}, 0.08});
}
Sound HelicoptersMusic() {
    return Music({140, {7, 7, 3, 5}, {{19, 22, 26}, {19, 22, 26}, {15, 19, 22}, {17, 21, 24}}, 0.15});
}

// Peak at −1 dBFS, then 16-bit PCM.
bool WriteWav(const Sound& s, const std::filesystem::path& file) {
    // Starts above zero so that a silent sound does not divide by zero.
    double peak = 1e-9;
    for (double v : s.samples)
        peak = std::max(peak, std::fabs(v));
    const double scale = 0.89 / peak;
    std::vector<std::uint8_t> bytes;
    // WAV fields are little-endian; shifting out the low byte first gives that order on any host.
    const auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    const auto put16 = [&](std::uint16_t v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    // Copies exactly four characters without the terminator, hence the space in "fmt ".
    const auto tag = [&](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
    const std::uint32_t dataSize = static_cast<std::uint32_t>(s.samples.size() * 2);
    tag("RIFF");
    // Bytes that follow this field besides the samples: 4 for "WAVE", 24 for the format chunk and
    // 8 for the data chunk's header.
    put32(36 + dataSize);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(static_cast<std::uint32_t>(s.rate));
    // Bytes per second, then bytes per sample frame and bits per sample; all three, and dataSize,
    // must change together with the sample format.
    put32(static_cast<std::uint32_t>(s.rate * 2));
    put16(2);
    put16(16);
    tag("data");
    put32(dataSize);
    // The loudest sample lands near ±29163. Going through int16_t first keeps the two's complement
    // bits of negative values, so -1 is stored as FF FF.
    for (double v : s.samples)
        put16(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(std::lround(std::clamp(v * scale, -1.0, 1.0) * 32767))));
    // Binary mode matters on Windows, where text mode would expand every 0A byte.
    std::FILE* out = std::fopen(file.string().c_str(), "wb");
    if (!out) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // The file is closed even after a short write, and a failed close counts as failure because
    // buffered data may only reach the disk then.
    return std::fclose(out) == 0 && written;
}

} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : KESTRION_AUDIO_DIR;
    // Does nothing if the folder exists; this overload throws when it cannot be created.
    std::filesystem::create_directories(folder);
    // Holds functions rather than finished sounds, so each one is synthesised only when its turn
    // comes. The names become the file names.
    const struct {
        const char* name;
        Sound (*make)();
    } sounds[] = {{"Shot", Shot},
                  {"Rocket", Rocket},
                  {"Hit", Hit},
                  {"Explosion", Explosion},
                  {"Coin", Coin},
                  {"Click", Click},
                  {"LevelCompleted", Completed},
                  {"LevelFailed", Failed},
                  {"MusicAirplanes", AirplanesMusic},
                  {"MusicShips", ShipsMusic},
                  {"MusicHelicopters", HelicoptersMusic}};
    // Stops at the first failure with exit code 1; files already written stay in place.
    for (const auto& sound : sounds) {
        const std::filesystem::path file = folder / (std::string(sound.name) + ".wav");
        if (!WriteWav(sound.make(), file)) {
            std::fprintf(stderr, "sound_generator: cannot write %s\n", file.string().c_str());
            return 1;
        }
        std::printf("%s\n", file.string().c_str());
    }
    return 0;
}
