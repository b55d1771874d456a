/*
 * Renders a sound description into mono float samples. ParseSound turns the text into a SoundSpec
 * of settings and layers, and SynthesizeSound hands each layer to RenderLayer. RenderLayer
 * dispatches to one Mixer method, which adds that layer's events into a fresh buffer, then
 * low-passes, scales and gates the track. The tracks are summed, the loop overhang is folded onto
 * the start, and the whole is scaled to the requested RMS level and soft-limited. One Rng seeded
 * from the spec passes through every layer in file order, so adding, removing or reordering a
 * layer changes the draws of every layer after it.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <map>
#include <sstream>
#include <stdexcept>

#include "util/Rng.h"

namespace qr::assetgen {

namespace {

// Root mean square of a stretch of samples (0 for none).
double Rms(const std::vector<double>& samples) {
    // Dividing by at least one keeps an empty vector at 0 instead of 0/0.
    double sum = 0;
    for (const double v : samples) sum += v * v;
    return std::sqrt(sum / static_cast<double>(std::max<size_t>(1, samples.size())));
}


using Values = std::map<std::string, std::vector<double>>;

// One "layer" line: its type, each key with the numbers that followed it, and its source line for
// error messages.
struct Layer {
    std::string type;
    Values values;
    int line = 0;

    // Falls back when the key is absent or has fewer than i + 1 numbers, so "pitch 150" alone
    // gives a low of 150 while Get("pitch", 240, 1) still returns 240.
    double Get(const std::string& key, double fallback, size_t i = 0) const {
        const auto it = values.find(key);
        return it == values.end() || i >= it->second.size() ? fallback : it->second[i];
    }
    // Returns every number given for the key, or none; Clang with no partials key then renders
    // only its crack.
    std::vector<double> List(const std::string& key) const {
        const auto it = values.find(key);
        return it == values.end() ? std::vector<double>{} : it->second;
    }
};

// A second-order filter of the usual audio cookbook kind.
class Biquad {
public:
    // The constant-peak-gain band-pass form (b0 = alpha), so the centre frequency passes at unit
    // gain and q sets the width.
    static Biquad BandPass(double freq, double q, double rate) {
        const double w = 2 * std::numbers::pi * freq / rate, alpha = std::sin(w) / (2 * q);
        return Biquad(alpha, 0, -alpha, 1 + alpha, -2 * std::cos(w), 1 - alpha);
    }
    static Biquad LowPass(double freq, double rate, double q = 0.7071) {
        const double w = 2 * std::numbers::pi * freq / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
        return Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
    }
    static Biquad HighPass(double freq, double rate, double q = 0.7071) {
        const double w = 2 * std::numbers::pi * freq / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
        return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
    }
    // Direct form I: the last two inputs and outputs are kept, and the coefficients were already
    // divided by a0.
    double operator()(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
        return y;
    }
    // New coefficients, keeping the state, for filters that move.
    void Retune(const Biquad& other) {
        // Only the coefficients change and x1_..y2_ stay, so a voice moving to another vowel
        // carries its ringing over instead of restarting from silence.
        b0_ = other.b0_, b1_ = other.b1_, b2_ = other.b2_, a1_ = other.a1_, a2_ = other.a2_;
    }

private:
    // Normalising by a0 here lets operator() drop the a0 term.
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
        : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}
    double b0_, b1_, b2_, a1_, a2_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Formants of five vowels, so voices sound like people rather than hiss.
constexpr double kVowels[5][2] = {{800, 1200}, {350, 2300}, {380, 850}, {520, 1850}, {520, 920}};

double Uniform(Rng& rng, double low, double high) { return low + (high - low) * rng.Next(); }

// sin(phase + k step) for k = 0, 1, 2 ... by the two-term recurrence, which
// spares a sine call per sample in the layers with thousands of voices.
class SineRun {
public:
    // Starting previous_ at sin(phase - step) makes the first Next return sin(phase), after which
    // sin(a + s) = 2 cos(s) sin(a) - sin(a - s) yields each following value. With phase 0 and step
    // pi / N, N calls trace half a sine from 0 up to 1 and back toward 0.
    SineRun(double phase, double step)
        : twoCos_(2 * std::cos(step)), previous_(std::sin(phase - step)), current_(std::sin(phase)) {}
    double Next() {
        const double value = current_;
        const double next = twoCos_ * current_ - previous_;
        previous_ = current_;
        current_ = next;
        return value;
    }

private:
    double twoCos_, previous_, current_;
};

// One voice with its own pitch, speaking or calling vowels through two formants.
struct Voice {
    double rate;
    Biquad f1, f2;
    double phase = 0;

    // The formants sit at 500 and 1500 Hz until the first Vowel call.
    explicit Voice(double r) : rate(r), f1(Biquad::BandPass(500, 6, r)), f2(Biquad::BandPass(1500, 8, r)) {}

    void Vowel(int v, double shift) {
        f1.Retune(Biquad::BandPass(kVowels[v][0] * shift, 6, rate));
        f2.Retune(Biquad::BandPass(kVowels[v][1] * shift, 8, rate));
    }
    // phase is wrapped below 1 each sample, so 2 phase - 1 is a sawtooth at pitch Hz; breath mixes
    // in that much white noise, and the second formant is added at 0.6 of the first.
    double Sample(double pitch, double breath, Rng& rng) {
        phase += pitch / rate;
        phase -= std::floor(phase);
        const double source = (2 * phase - 1) + breath * (2 * rng.Next() - 1);
        return f1(source) + 0.6 * f2(source);
    }
};

class Mixer {
public:
    // out_ holds seconds * rate samples, truncated; every layer method only adds into it, through
    // ForSpan or through loops bounded by Size().
    Mixer(int rate, double seconds) : rate_(rate), out_(static_cast<size_t>(seconds * rate)) {}

    int Rate() const { return rate_; }
    size_t Size() const { return out_.size(); }
    std::vector<double>& Out() { return out_; }

    // Each voice starts between -0.5 and 0.8 s, so some begin mid-syllable, since ForSpan skips
    // negative samples. Voices above 170 Hz get formants raised by 15%. Each syllable has a
    // squared half-sine envelope, and its pitch slides linearly by up to 12% either way across it.
    void Babble(const Layer& l, Rng& rng) {
        const int voices = static_cast<int>(l.Get("voices", 20));
        for (int v = 0; v < voices; ++v) {
            Voice voice(rate_);
            const double pitch = Uniform(rng, l.Get("pitch", 100, 0), l.Get("pitch", 240, 1));
            const double shift = pitch > 170 ? 1.15 : 1.0;
            const double gain = Uniform(rng, 0.35, 1.0);
            double t = Uniform(rng, -0.5, 0.8);
            while (t < Seconds()) {
                const double length = Uniform(rng, l.Get("syllable", 0.08, 0), l.Get("syllable", 0.25, 1));
                voice.Vowel(static_cast<int>(rng.Below(5)), shift);
                const double glide = Uniform(rng, -0.12, 0.12);
                // A 0.1 s syllable at 22050 Hz gives step pi / 2205, one half sine over its 2205
                // samples; max(1, ...) keeps a syllable shorter than one sample from dividing by
                // zero.
                SineRun envelope(0, std::numbers::pi / std::max(1.0, std::floor(length * rate_)));
                ForSpan(t, length, [&](size_t i, double u) {
                    const double env = envelope.Next();
                    Add(i, gain * env * env * voice.Sample(pitch * (1 + glide * u), 0.25, rng));
                });
                t += length + Uniform(rng, 0.02, 0.14);
                // After each syllable, with the "pause" chance, the voice stays silent for another
                // 0.3 to 1.3 s.
                if (rng.Next() < l.Get("pause", 0.12)) t += Uniform(rng, 0.3, 1.3);
            }
        }
    }

    // Each call uses vowel 0 or 4, ramps up over 0.08 s and down over its last 0.35 s, bends from
    // base up to base * glide over the first 30% of its hold, and wobbles 2.5% at 4.5 to 6.5 Hz.
    void Cheer(const Layer& l, Rng& rng) {
        const int voices = static_cast<int>(l.Get("voices", 8));
        for (int v = 0; v < voices; ++v) {
            Voice voice(rate_);
            const double base = Uniform(rng, l.Get("pitch", 160, 0), l.Get("pitch", 420, 1));
            const double gain = Uniform(rng, 0.4, 1.0);
            double t = Uniform(rng, -0.8, 1.5);
            while (t < Seconds()) {
                const double hold = Uniform(rng, l.Get("hold", 0.6, 0), l.Get("hold", 1.8, 1));
                voice.Vowel(rng.Next() < 0.5 ? 0 : 4, base > 250 ? 1.15 : 1.0);
                const double glide = l.Get("glide", 1.3), vibrato = Uniform(rng, 4.5, 6.5);
                SineRun wobble(0, 2 * std::numbers::pi * vibrato / rate_);
                ForSpan(t, hold, [&](size_t i, double u) {
                    // For hold 1.0 s, u = 0.04 gives 0.04 / 0.08 = 0.5 and u = 0.9 gives 0.1 /
                    // 0.35, about 0.29; a hold under 0.43 s never reaches full level.
                    const double env = std::min({1.0, u * hold / 0.08, (1 - u) * hold / 0.35});
                    // With glide 1.3, u = 0.15 gives a bend of 1.15, and from u = 0.3 on it stays
                    // at 1.3.
                    const double bend = 1 + (glide - 1) * std::min(1.0, u / 0.3);
                    const double pitch = base * bend * (1 + 0.025 * wobble.Next());
                    Add(i, gain * env * voice.Sample(pitch, 0.35, rng));
                });
                t += hold + Uniform(rng, 0.2, 1.6);
            }
        }
    }

    void Claps(const Layer& l, Rng& rng) {
        const double perSecond = l.Get("rate", 100);
        const double low = l.Get("band", 900, 0), high = l.Get("band", 2600, 1);
        // -log(1 - x) / rate turns a uniform draw into an exponential gap, so claps arrive at
        // random, rate per second on average, 10 ms apart for rate 100. Each is 30 ms of noise
        // through a random band, decaying with a 6 ms time constant.
        for (double t = 0; t < Seconds(); t += -std::log(1 - rng.Next()) / perSecond) {
            Biquad band = Biquad::BandPass(Uniform(rng, low, high), 1.8, rate_);
            const double gain = Uniform(rng, 0.3, 1.0);
            ForSpan(t, 0.03, [&](size_t i, double u) {
                const double s = u * 0.03;
                Add(i, gain * 3 * std::exp(-s / 0.006) * band(2 * rng.Next() - 1));
            });
        }
    }

    void Noise(const Layer& l, Rng& rng) {
        // White noise is high-passed at the low band edge and then low-passed at the high one.
        Biquad lo = Biquad::HighPass(l.Get("band", 200, 0), rate_), hi = Biquad::LowPass(l.Get("band", 3000, 1), rate_);
        const double depth = l.Get("swell", 0, 0), speed = l.Get("swell", 0.3, 1);
        const double phases[3] = {Uniform(rng, 0, 2 * std::numbers::pi), Uniform(rng, 0, 2 * std::numbers::pi), Uniform(rng, 0, 2 * std::numbers::pi)};
        for (size_t i = 0; i < Size(); ++i) {
            const double s = static_cast<double>(i) / rate_;
            // The three sine weights add to 1, so swell stays within 1 plus or minus depth; with
            // depth 0, the default, the noise is steady.
            const double swell = 1 + depth * (0.5 * std::sin(2 * std::numbers::pi * speed * s + phases[0]) +
                                              0.3 * std::sin(2 * std::numbers::pi * speed * 1.7 * s + phases[1]) +
                                              0.2 * std::sin(2 * std::numbers::pi * speed * 2.9 * s + phases[2]));
            Add(i, swell * hi(lo(2 * rng.Next() - 1)));
        }
    }

    void Hooves(const Layer& l, Rng& rng) {
        // For rate 1.6 a cycle lasts 0.625 s and its four footfalls fall about 156 ms apart, each
        // jittered by 2% of the cycle, while each cycle varies by 5%.
        const double cycle = 1 / l.Get("rate", 1.6);
        for (double t = Uniform(rng, 0, cycle); t < Seconds(); t += cycle * Uniform(rng, 0.95, 1.05))
            for (int beat = 0; beat < 4; ++beat) {
                const double at = t + cycle * (beat / 4.0 + Uniform(rng, -0.02, 0.02));
                const double freq = Uniform(rng, 520, 780), gain = Uniform(rng, 0.5, 1.0);
                Biquad knock = Biquad::BandPass(freq * 1.8, 3, rate_);
                ForSpan(at, 0.06, [&](size_t i, double u) {
                    const double s = u * 0.06;
                    // Each footfall is a 60 ms tone decaying over 12 ms plus a shorter noise knock
                    // centred at 1.8 times that tone.
                    const double body = std::sin(2 * std::numbers::pi * freq * s) * std::exp(-s / 0.012);
                    Add(i, gain * (body + 0.6 * knock(2 * rng.Next() - 1) * std::exp(-s / 0.004)));
                });
            }
    }

    void Birds(const Layer& l, Rng& rng) {
        const int count = static_cast<int>(l.Get("count", 5));
        for (int b = 0; b < count; ++b) {
            // Each bird starts at a random time and chirps several times, 0.12 to 0.22 s apart;
            // ForSpan cuts off chirps that run past the end.
            double t = Uniform(rng, 0, Seconds());
            const double base = Uniform(rng, 2600, 4200);
            const int chirps = 2 + static_cast<int>(rng.Below(4));
            for (int c = 0; c < chirps; ++c, t += Uniform(rng, 0.12, 0.22)) {
                const double length = Uniform(rng, 0.05, 0.11), sweep = Uniform(rng, 0.3, 0.7);
                double phase = 0;
                ForSpan(t, length, [&](size_t i, double u) {
                    // The frequency rises from base to base * (1 + sweep) at the middle of the
                    // chirp and falls back; accumulating phase rather than multiplying time keeps
                    // the wave continuous while it sweeps.
                    phase += base * (1 + sweep * std::sin(std::numbers::pi * u)) / rate_;
                    Add(i, std::sin(std::numbers::pi * u) * std::sin(2 * std::numbers::pi * phase));
                });
            }
        }
    }

    void Clang(const Layer& l, Rng& rng) {
        const auto partials = l.List("partials");
        const double decay = l.Get("decay", 0.4);
        const int gates = static_cast<int>(l.Get("gates", 1));
        for (int g = 0; g < gates; ++g) {
            // Every gate starts at "at" plus a random delay up to "spread", with its own detune
            // and gain.
            const double at = l.Get("at", 0) + Uniform(rng, 0, l.Get("spread", 0));
            const double detune = Uniform(rng, 0.97, 1.03), gain = Uniform(rng, 0.5, 1.0);
            for (size_t p = 0; p < partials.size(); ++p) {
                const double freq = partials[p] * detune * Uniform(rng, 0.995, 1.005);
                // Higher partials die faster and are quieter: with decay 0.4, partial 0 gets tau
                // 0.52 s and amp gain, partial 2 gets tau 0.424 s and amp gain / 1.9. Each runs 5
                // tau, by which its envelope is down to e^-5, under 1%.
                const double tau = decay * (1.3 - 0.12 * static_cast<double>(p)), amp = gain / (1 + 0.45 * static_cast<double>(p));
                const double phase = Uniform(rng, 0, 2 * std::numbers::pi);
                ForSpan(at, 5 * tau, [&](size_t i, double u) {
                    const double s = u * 5 * tau;
                    Add(i, amp * std::sin(2 * std::numbers::pi * freq * s + phase) * std::exp(-s / tau));
                });
            }
            Biquad crack = Biquad::HighPass(1500, rate_);
            // A 40 ms burst of high-passed noise, fading quadratically, marks the impact.
            ForSpan(at, 0.04, [&](size_t i, double u) { Add(i, 1.5 * gain * (1 - u) * (1 - u) * crack(2 * rng.Next() - 1)); });
        }
    }

    void Bell(const Layer& l, Rng& rng) {
        // A hammer striking a small bell many times a second: partials that
        // each strike tops up and that ring on after the last one.
        const double at = l.Get("at", 0), duration = l.Get("duration", 1.5), strikes = l.Get("rate", 18);
        const double freq = l.Get("freq", 1450);
        constexpr double kRatios[4] = {1.0, 2.08, 2.96, 4.13}, kAmps[4] = {1.0, 0.55, 0.35, 0.2};
        double envelope = 0, nextStrike = at;
        // fall is the per-sample factor for a 0.25 s time constant, so after the last strike the
        // ring loses about 63% every quarter second.
        const double fall = std::exp(-1.0 / (0.25 * rate_));
        Biquad click = Biquad::HighPass(3000, rate_);
        // Starts at the sample for "at", clamped to 0, and runs to the end so the ring continues
        // past duration.
        for (size_t i = static_cast<size_t>(std::max(0.0, at) * rate_); i < Size(); ++i) {
            const double s = static_cast<double>(i) / rate_;
            double tap = 0;
            if (s >= nextStrike && s < at + duration) {
                // Each strike adds 0.45, capped at 1.6; at the default 18 strikes a second the
                // level settles at the cap.
                envelope = std::min(1.6, envelope + 0.45);
                nextStrike += 1 / strikes * Uniform(rng, 0.96, 1.04);
                tap = 1;
            }
            envelope *= fall;
            double v = 0;
            for (int p = 0; p < 4; ++p) v += kAmps[p] * std::sin(2 * std::numbers::pi * freq * kRatios[p] * s);
            // The click filter runs on every sample, but only strike samples, where tap is 1,
            // reach the output.
            Add(i, envelope * v * 0.5 + 0.3 * tap * click(2 * rng.Next() - 1));
        }
    }

    void Thump(const Layer& l) {
        const double freq = l.Get("freq", 60), decay = l.Get("decay", 0.2);
        double phase = 0;
        ForSpan(l.Get("at", 0), 6 * decay, [&](size_t i, double u) {
            const double s = u * 6 * decay;
            // The pitch starts at 1.8 times freq and drops toward freq with a 30 ms time constant,
            // while the level decays over "decay"; the span of 6 decay ends with the level near
            // e^-6.
            phase += freq * (1 + 0.8 * std::exp(-s / 0.03)) / rate_;
            Add(i, std::sin(2 * std::numbers::pi * phase) * std::exp(-s / decay));
        });
    }

    // Calls f(sample, u) over [start, start + length), u running 0..1.
    template <typename F>
    void ForSpan(double start, double length, F f) {
        // first is floored and count truncated, so start -0.1 s at 22050 Hz gives first -2205;
        // those 2205 steps are skipped but still count in k, so u keeps its place in the whole
        // span and never reaches 1.
        const auto first = static_cast<long>(std::floor(start * rate_));
        const auto count = static_cast<long>(length * rate_);
        for (long k = 0; k < count; ++k) {
            const long i = first + k;
            if (i < 0) continue;
            if (i >= static_cast<long>(Size())) break;
            f(static_cast<size_t>(i), static_cast<double>(k) / static_cast<double>(count));
        }
    }

private:
    double Seconds() const { return static_cast<double>(Size()) / rate_; }
    void Add(size_t i, double v) { out_[i] += v; }

    int rate_;
    std::vector<double> out_;
};

// Renders one layer on its own track, then shapes it as the layer asks.
std::vector<double> RenderLayer(const Layer& layer, int rate, double seconds, Rng& rng) {
    // A fresh buffer per layer lets the layer be scaled on its own before mixing; an unknown type
    // throws, and SynthesizeSound tags the error with the layer's line.
    Mixer mixer(rate, seconds);
    const std::string& t = layer.type;
    if (t == "babble") mixer.Babble(layer, rng);
    else if (t == "cheer") mixer.Cheer(layer, rng);
    else if (t == "claps") mixer.Claps(layer, rng);
    else if (t == "noise") mixer.Noise(layer, rng);
    else if (t == "hooves") mixer.Hooves(layer, rng);
    else if (t == "birds") mixer.Birds(layer, rng);
    else if (t == "clang") mixer.Clang(layer, rng);
    else if (t == "bell") mixer.Bell(layer, rng);
    else if (t == "thump") mixer.Thump(layer);
    else throw std::runtime_error("unknown layer " + t);
    auto& out = mixer.Out();
    if (const double cut = layer.Get("lowpass", 0); cut > 0) {
        // Two identical second-order low-passes in series give a steeper cut than one.
        Biquad a = Biquad::LowPass(cut, rate), b = Biquad::LowPass(cut, rate);
        for (double& v : out) v = b(a(v));
    }
    // Loudness: the layer's own RMS is set to its gain, so gains balance layers.
    const double rms = Rms(out);
    // The RMS is measured over the whole track before start, stop and fadein act, so gating a
    // layer lowers its share; gain 0.5 on a track of RMS 0.1 gives scale 5, and a silent track
    // stays at 0.
    const double scale = rms > 0 ? layer.Get("gain", 1) / rms : 0;
    const double start = layer.Get("start", 0), stop = layer.Get("stop", seconds), fadeIn = layer.Get("fadein", 0);
    for (size_t i = 0; i < out.size(); ++i) {
        const double s = static_cast<double>(i) / rate;
        double shape = s < start || s >= stop ? 0 : 1;
        // The fade rises linearly from start and reaches full level fadein seconds later.
        if (fadeIn > 0 && s >= start) shape *= std::min(1.0, (s - start) / fadeIn);
        out[i] *= scale * shape;
    }
    return out;
}

// Defaults used when a setting line is missing.
struct SoundSpec {
    int rate = 22050;
    double length = 1;
    double loop = 0;
    double level = -20;
    uint64_t seed = 1;
    std::vector<Layer> layers;
};

SoundSpec ParseSound(std::string_view text, const std::string& source) {
    SoundSpec spec;
    std::istringstream lines{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        // Everything after # is dropped; lines with no word left are skipped.
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::string word;
        if (!(in >> word)) continue;
        const auto fail = [&](const std::string& what) {
            throw std::runtime_error(source + ":" + std::to_string(number) + ": " + what);
        };
        double value = 0;
        if (word == "layer") {
            Layer layer;
            layer.line = number;
            if (!(in >> layer.type)) fail("layer without a type");
            std::string key;
            for (std::string token; in >> token;) {
                char* end = nullptr;
                // A token is a number only if strtod consumes all of it, so "1e3" is a number and
                // "3x" is a key.
                const double v = std::strtod(token.c_str(), &end);
                if (end && *end == '\0') {
                    if (key.empty()) fail("a number before any key");
                    layer.values[key].push_back(v);
                } else {
                    key = token;
                    // Touching the key creates an empty entry, so a key with no numbers exists but
                    // Get still returns the fallback for it; repeating a key appends to its
                    // numbers.
                    layer.values[key];
                }
            }
            spec.layers.push_back(layer);
        } else if (!(in >> value)) {
            fail(word + " needs a number");
        } else if (word == "rate") spec.rate = static_cast<int>(value);
        else if (word == "length") spec.length = value;
        else if (word == "loop") spec.loop = value;
        else if (word == "level") spec.level = value;
        else if (word == "seed") spec.seed = static_cast<uint64_t>(value);
        else fail("unknown setting " + word);
    }
    // The rate is checked only after the whole text is read, so this error names no line.
    if (spec.rate != 22050 && spec.rate != 44100) throw std::runtime_error(source + ": rate must be 22050 or 44100");
    return spec;
}

}  // namespace

SoundResult SynthesizeSound(std::string_view text, const std::string& source) {
    const SoundSpec spec = ParseSound(text, source);
    // A loop is rendered longer by its blend, and the overhang is laid over
    // the start: the last sample then runs straight on into the first.
    const double rendered = spec.length + spec.loop;
    std::vector<double> mix(static_cast<size_t>(rendered * spec.rate));
    Rng rng(spec.seed);
    for (const Layer& layer : spec.layers) {
        try {
            const auto track = RenderLayer(layer, spec.rate, rendered, rng);
            // Every track holds as many samples as mix, since both come from the same conversion
            // of rendered * rate.
            for (size_t i = 0; i < mix.size(); ++i) mix[i] += track[i];
        } catch (const std::exception& e) {
            // Any failure inside a layer is rethrown prefixed with the source and that layer's
            // line.
            throw std::runtime_error(source + ":" + std::to_string(layer.line) + ": " + e.what());
        }
    }
    // For length 8 and loop 1.5 at 22050 Hz, mix has 209475 samples, out keeps 176400, and the
    // first 33075 are blended with samples 176400 onward.
    const auto length = static_cast<size_t>(spec.length * spec.rate);
    const auto blend = static_cast<size_t>(spec.loop * spec.rate);
    std::vector<double> out(mix.begin(), mix.begin() + static_cast<long>(length));
    for (size_t i = 0; i < blend && i < length; ++i) {
        // u runs from about 0 to about 1, so out[0] is almost all mix[length], which follows
        // mix[length - 1], the last kept sample; by the end of the blend out is back to the plain
        // start.
        const double u = (static_cast<double>(i) + 0.5) / static_cast<double>(blend);
        // Equal-power blend of two unrelated stretches of sound.
        out[i] = mix[length + i] * std::cos(std::numbers::pi / 2 * u) + mix[i] * std::sin(std::numbers::pi / 2 * u);
    }
    const double rms = Rms(out);
    // The level in dBFS becomes linear, so -20 gives an RMS of 0.1. The RMS is taken before the
    // limiter, so limited peaks leave the final RMS slightly lower.
    const double gain = rms > 0 ? std::pow(10.0, spec.level / 20) / rms : 0;
    SoundResult result;
    result.rate = spec.rate;
    result.samples.reserve(out.size());
    for (const double v : out) {
        // Peaks are rounded off above 0.7 and never reach full scale.
        double s = v * gain;
        const double a = std::abs(s);
        // Above 0.7 the curve approaches 0.95: a = 0.95 becomes 0.7 + 0.25 tanh(1), about 0.89.
        if (a > 0.7) s = std::copysign(0.7 + 0.25 * std::tanh((a - 0.7) / 0.25), s);
        result.samples.push_back(static_cast<float>(s));
    }
    return result;
}

}  // namespace qr::assetgen
