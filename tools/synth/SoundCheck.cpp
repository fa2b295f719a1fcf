// turf_soundcheck: measures rendered sounds as the player hears them, one line per file (Ogg Vorbis
// decoded as the game decodes it, or WAV).
//
//   turf_soundcheck [--loop [--bar SECONDS]] FILE...
//
//   rate, channels, seconds
//   LUFS     integrated loudness (K-weighted, gated over 400 ms blocks); a sound shorter than a block is
//            measured over its whole length
//   maxM     the loudest 400 ms (momentary loudness), LUFS
//   peak     dBFS
//   width    energy of the sides (L-R) against the middle (L+R), dB; -inf for mono; corr: the L/R
//            correlation (1 mono, 0 unrelated)
//   hi/band  energy above 11 kHz against 8-11 kHz, dB (content mirrored down from a low rate shows up
//            above 11 kHz as loud as the band below it)
//   low      energy below 150 Hz against the whole, dB
//   with --loop, for a looped piece: seam = the step from the last frame to the first against the
//            largest step between neighbouring frames inside the piece (below 1: no click), and
//            accent = the loudness of the 400 ms after the loop point against the 400 ms before, dB;
//            with --bar (the length of a bar), beside the same change across every bar line inside the
//            piece: a loop point that joins without an accent changes the level no more than the
//            other bar lines do.

#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Sound {
    int rate = 0;
    int channels = 0;
    std::vector<float> left, right;
};

bool Load(const std::string& path, Sound& sound, std::string& error) {
    const bool ogg = path.size() > 4 && path.substr(path.size() - 4) == ".ogg";
    auto clip = ogg ? turf::AudioClip::LoadOgg(path, error) : turf::AudioClip::LoadWav(path, error);
    if (!clip) {
        return false;
    }
    sound.rate = clip->SampleRate();
    sound.channels = clip->Channels();
    const auto frames = static_cast<std::size_t>(clip->Frames());
    sound.left.resize(frames);
    sound.right.resize(frames);
    if (clip->IsEncoded()) {
        turf::AudioStream stream(clip);
        stream.Read(0, false, sound.left.data(), sound.right.data(), static_cast<int>(frames));
    } else {
        const auto& samples = clip->Samples();
        const int channels = clip->Channels();
        for (std::size_t i = 0; i < frames; ++i) {
            sound.left[i] = samples[i * channels] / 32768.0F;
            sound.right[i] = samples[i * channels + (channels - 1)] / 32768.0F;
        }
    }
    return true;
}

struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The K-weighting of loudness meters: a high shelf for the head, a high pass for the low end.
std::vector<double> KWeightedSquares(const std::vector<float>& in, int rate) {
    double K = std::tan(kPi * 1681.974450955533 / rate);
    const double Vh = std::pow(10.0, 3.999843853973347 / 20.0);
    const double Vb = std::pow(Vh, 0.4996667741545416);
    double Q = 0.7071752369554196;
    double a0 = 1.0 + K / Q + K * K;
    Biquad shelf{(Vh + Vb * K / Q + K * K) / a0, 2.0 * (K * K - Vh) / a0, (Vh - Vb * K / Q + K * K) / a0,
                 2.0 * (K * K - 1.0) / a0, (1.0 - K / Q + K * K) / a0};
    K = std::tan(kPi * 38.13547087602444 / rate);
    Q = 0.5003270373238773;
    a0 = 1.0 + K / Q + K * K;
    Biquad pass{1.0, -2.0, 1.0, 2.0 * (K * K - 1.0) / a0, (1.0 - K / Q + K * K) / a0};
    std::vector<double> out(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        const double y = pass.Run(shelf.Run(in[i]));
        out[i] = y * y;
    }
    return out;
}

double Lufs(double meanSquare) {
    return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare) : -INFINITY;
}

void Loudness(const Sound& sound, double& integrated, double& momentaryMax) {
    const auto left = KWeightedSquares(sound.left, sound.rate);
    const auto right = KWeightedSquares(sound.right, sound.rate);
    const bool stereo = sound.channels == 2;
    std::vector<double> z(left.size());
    for (std::size_t i = 0; i < z.size(); ++i) {
        z[i] = stereo ? left[i] + right[i] : left[i]; // a mono sound counts once
    }
    const auto block = static_cast<std::size_t>(0.4 * sound.rate);
    const auto hop = block / 4;
    if (z.size() < block) {
        double sum = 0;
        for (double v : z) {
            sum += v;
        }
        integrated = momentaryMax = z.empty() ? -INFINITY : Lufs(sum / static_cast<double>(z.size()));
        return;
    }
    std::vector<double> blocks;
    std::vector<double> prefix(z.size() + 1, 0.0);
    for (std::size_t i = 0; i < z.size(); ++i) {
        prefix[i + 1] = prefix[i] + z[i];
    }
    for (std::size_t at = 0; at + block <= z.size(); at += hop) {
        blocks.push_back((prefix[at + block] - prefix[at]) / static_cast<double>(block));
    }
    momentaryMax = Lufs(*std::max_element(blocks.begin(), blocks.end()));
    auto gatedMean = [&](double gate) {
        double sum = 0;
        int count = 0;
        for (double b : blocks) {
            if (Lufs(b) > gate) {
                sum += b;
                ++count;
            }
        }
        return count > 0 ? sum / count : 0.0;
    };
    const double relative = Lufs(gatedMean(-70.0)) - 10.0;
    integrated = Lufs(gatedMean(std::max(-70.0, relative)));
}

void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(a[i], a[j]);
        }
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2.0 * kPi / static_cast<double>(len);
        const std::complex<double> w(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> wn(1.0);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k];
                const auto v = a[i + k + len / 2] * wn;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                wn *= w;
            }
        }
    }
}

// Energy per band of the averaged spectrum (both channels): above 11 kHz, 8-11 kHz, below 150 Hz, all.
void Bands(const Sound& sound, double& high, double& band, double& low, double& all) {
    constexpr std::size_t kSize = 4096;
    high = band = low = all = 0.0;
    std::vector<double> window(kSize);
    for (std::size_t i = 0; i < kSize; ++i) {
        window[i] = 0.5 - 0.5 * std::cos(2.0 * kPi * static_cast<double>(i) / kSize);
    }
    std::vector<std::complex<double>> buffer(kSize);
    for (const auto* channel : {&sound.left, &sound.right}) {
        for (std::size_t at = 0; at + kSize <= channel->size(); at += kSize) {
            for (std::size_t i = 0; i < kSize; ++i) {
                buffer[i] = (*channel)[at + i] * window[i];
            }
            Fft(buffer);
            for (std::size_t k = 1; k < kSize / 2; ++k) {
                const double hz = static_cast<double>(k) * sound.rate / kSize;
                const double energy = std::norm(buffer[k]);
                all += energy;
                if (hz > 11000.0) {
                    high += energy;
                } else if (hz >= 8000.0) {
                    band += energy;
                }
                if (hz < 150.0) {
                    low += energy;
                }
            }
        }
    }
}

double Db(double ratio) {
    return ratio > 0 ? 10.0 * std::log10(ratio) : -INFINITY;
}

struct SeamFigures {
    double step = 0.0;    // across the loop point, against the largest step inside
    double accent = 0.0;  // change of loudness across the loop point, dB
    double median = 0.0;  // the same change across the bar lines inside the piece
    double largest = 0.0;
    int bars = 0;
};

SeamFigures Seam(const Sound& sound, double barSeconds) {
    SeamFigures figures;
    const std::size_t n = sound.left.size();
    double largest = 1e-12;
    for (const auto* channel : {&sound.left, &sound.right}) {
        for (std::size_t i = 1; i < n; ++i) {
            largest = std::max(largest, static_cast<double>(std::abs((*channel)[i] - (*channel)[i - 1])));
        }
    }
    const double seam = std::max(std::abs(sound.left[0] - sound.left[n - 1]),
                                 std::abs(sound.right[0] - sound.right[n - 1]));
    figures.step = seam / largest;
    // Loudness over 400 ms, the span the ear judges a change of level by, round the loop.
    const auto span = static_cast<std::size_t>(0.4 * sound.rate);
    std::vector<double> prefix(n + 1, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        prefix[i + 1] = prefix[i] + sound.left[i] * sound.left[i] + sound.right[i] * sound.right[i];
    }
    auto energy = [&](std::size_t from) { // of the span from a frame on, round the loop
        from %= n;
        const std::size_t to = from + span;
        const double sum = to <= n ? prefix[to] - prefix[from] : prefix[n] - prefix[from] + prefix[to - n];
        return sum + 1e-12;
    };
    auto change = [&](std::size_t at) { return Db(energy(at) / energy(at + n - span)); };
    figures.accent = change(0);
    // The loop point is a bar line: it joins without an accent when the level changes across it no more
    // than across the piece's other bar lines.
    std::vector<double> changes;
    if (barSeconds > 0) {
        for (double at = barSeconds; at < static_cast<double>(n) / sound.rate - barSeconds / 2; at += barSeconds) {
            changes.push_back(change(static_cast<std::size_t>(at * sound.rate)));
        }
    }
    std::sort(changes.begin(), changes.end());
    figures.bars = static_cast<int>(changes.size());
    if (!changes.empty()) {
        figures.median = changes[changes.size() / 2];
        figures.largest = changes.back();
    }
    return figures;
}

} // namespace

int main(int argc, char** argv) {
    bool loop = false;
    double bar = 0.0;
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string path = argv[i];
        if (path == "--loop") {
            loop = true;
            continue;
        }
        if (path == "--bar" && i + 1 < argc) {
            bar = std::atof(argv[++i]);
            continue;
        }
        Sound sound;
        std::string error;
        if (!Load(path, sound, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            status = 1;
            continue;
        }
        double integrated = 0, momentary = 0;
        Loudness(sound, integrated, momentary);
        double peak = 0, mid = 1e-30, side = 0, lr = 0, ll = 1e-30, rr = 1e-30;
        for (std::size_t k = 0; k < sound.left.size(); ++k) {
            const double l = sound.left[k], r = sound.right[k];
            peak = std::max({peak, std::abs(l), std::abs(r)});
            mid += (l + r) * (l + r);
            side += (l - r) * (l - r);
            lr += l * r;
            ll += l * l;
            rr += r * r;
        }
        double high = 0, band = 0, low = 0, all = 0;
        Bands(sound, high, band, low, all);
        const std::string name = path.substr(path.find_last_of('/') + 1);
        std::printf("%-24s %5d Hz %d ch %7.1f s  %6.1f LUFS  maxM %6.1f  peak %6.1f dBFS  width %6.1f dB corr %4.2f"
                    "  hi/band %6.1f dB  low %6.1f dB",
                    name.c_str(), sound.rate, sound.channels, static_cast<double>(sound.left.size()) / sound.rate,
                    integrated, momentary, 20.0 * std::log10(std::max(peak, 1e-12)), Db(side / mid),
                    lr / std::sqrt(ll * rr), Db(high / std::max(band, 1e-30)), Db(low / std::max(all, 1e-30)));
        if (loop && sound.left.size() > static_cast<std::size_t>(sound.rate)) {
            const SeamFigures seam = Seam(sound, bar);
            std::printf("  seam %4.2f  accent %+5.1f dB", seam.step, seam.accent);
            if (seam.bars > 0) {
                std::printf(" (bar lines inside: median %+5.1f, largest %+5.1f)", seam.median, seam.largest);
            }
        }
        std::printf("\n");
    }
    return status;
}
