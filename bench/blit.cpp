// Blit speed against a peer measured in the same run: our kernels and the peer take turns
// inside one benchmark loop, and the ratio of their times is printed as a counter
// (ratio = our time / peer time; below 1 means we are faster).
// Each runs with the AVX2 kernels (baseline:0, where the processor has AVX2) and with the
// SSE2 ones every x86-64 has (baseline:1).
//   alpha: an 800 x 600 premultiplied region blit onto the back buffer against SDL2's own
//          blitter with SDL_BLENDMODE_BLEND on the same pixels (goal: ratio <= 0.5).
//   keyed opaque: a full-frame keyed region blit into the back buffer against memcpy of the
//          same bytes (goal: ratio <= 1.3); the whole-surface plain copy is shown beside it.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "platform/blit_kernels.h"
#include "platform/clip.h"
#include "platform/surface.h"

namespace {

constexpr int kW = 800;
constexpr int kH = 600;

using Clock = std::chrono::steady_clock;

// A picture as the screens have them: soft-edged shapes, some fully transparent and some
// fully opaque areas, in format 8 (B, G, R, A).
void MakeSprite(CSurface& s)
{
    s.Create(kW, kH, kFormatBGRA32);
    uint32_t seed = 12345;
    for (int y = 0; y < kH; ++y) {
        uint8_t* row = s.GetRow(y);
        for (int x = 0; x < kW; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int band = (x / 37 + y / 29) % 4;
            const int alpha = band == 0 ? 0 : band == 1 ? 255 : static_cast<int>(seed >> 24);
            row[4 * x] = static_cast<uint8_t>(seed >> 8);
            row[4 * x + 1] = static_cast<uint8_t>(seed >> 16);
            row[4 * x + 2] = static_cast<uint8_t>(x ^ y);
            row[4 * x + 3] = static_cast<uint8_t>(alpha);
        }
    }
}

void MakeBackground(CSurface& s)
{
    s.Create(kW, kH, kFormatBGRA32);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            uint8_t* p = s.GetRow(y) + 4 * x;
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            p[2] = static_cast<uint8_t>(x + y);
            p[3] = 255;
        }
}

// SDL surface over a copy of a format-8 picture: its bytes are SDL's ARGB8888 on little-endian.
SDL_Surface* ToSdl(const CSurface& s)
{
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, s.GetWidth(), s.GetHeight(), 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < s.GetHeight(); ++y)
        std::memcpy(static_cast<uint8_t*>(out->pixels) + y * out->pitch, s.GetRow(y), s.GetPitch());
    return out;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void Report(benchmark::State& state, double ours, double peer, const char* ratioName)
{
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_us"] = ours / n * 1e6;
    state.counters["peer_us"] = peer / n * 1e6;
    state.counters[ratioName] = ours / peer;
}

// Argument baseline=1 measures the build of the kernels for processors without AVX2.
void BM_AlphaRegionBlitVsSdl(benchmark::State& state)
{
    SetClipRect(0, 0, kW, kH);
    blit::UseBaselineKernels(state.range(0) == 1);
    CSurface sprite, back;
    MakeSprite(sprite);
    MakeBackground(back);
    SDL_Surface* sdlSprite = ToSdl(sprite);
    SDL_Surface* sdlBack = ToSdl(back);
    SDL_SetSurfaceBlendMode(sdlSprite, SDL_BLENDMODE_BLEND);
    sprite.ConvertFormat(kFormatPremul32); // the same pixels, as our loader stores them

    double ours = 0, peer = 0;
    bool oursFirst = true;
    for (auto _ : state) {
        for (int turn = 0; turn < 2; ++turn) {
            const auto start = Clock::now();
            if (oursFirst == (turn == 0)) {
                sprite.BlitRegion(0, 0, kW, kH, 0, 0, CColour(0u), back);
                benchmark::DoNotOptimize(back.GetPixels());
                benchmark::ClobberMemory();
                ours += Seconds(Clock::now() - start);
            } else {
                SDL_Rect dest{0, 0, kW, kH};
                SDL_BlitSurface(sdlSprite, nullptr, sdlBack, &dest);
                benchmark::DoNotOptimize(sdlBack->pixels);
                benchmark::ClobberMemory();
                peer += Seconds(Clock::now() - start);
            }
        }
        oursFirst = !oursFirst;
    }
    Report(state, ours, peer, "ratio_vs_sdl");
    blit::UseBaselineKernels(false);
    SDL_FreeSurface(sdlSprite);
    SDL_FreeSurface(sdlBack);
}
BENCHMARK(BM_AlphaRegionBlitVsSdl)->Arg(0)->Arg(1)->ArgName("baseline")->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The same with a tint, as text is drawn (no SDL peer: SDL has no tinted premultiplied blit).
void BM_TintedRegionBlit(benchmark::State& state)
{
    SetClipRect(0, 0, kW, kH);
    CSurface sprite, back;
    MakeSprite(sprite);
    MakeBackground(back);
    sprite.ConvertFormat(kFormatPremul32);
    for (auto _ : state) {
        sprite.BlitRegion(0, 0, kW, kH, 0, 0, CColour(0x00F0A000u), back);
        benchmark::DoNotOptimize(back.GetPixels());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TintedRegionBlit)->Unit(benchmark::kMicrosecond);

// An opaque full frame beside a memcpy of the same bytes. The whole-surface blit between equal
// formats is a plain row copy, so it only shows the floor; the keyed region blit is the one
// that is measured (goal: at most 1.3 x memcpy on both kernel builds).
template <bool Keyed>
void OpaqueFullFrameVsMemcpy(benchmark::State& state)
{
    SetClipRect(0, 0, kW, kH);
    blit::UseBaselineKernels(state.range(0) == 1);
    CSurface picture, back;
    MakeBackground(picture);
    MakeBackground(back);
    std::vector<uint8_t> from(picture.GetPixels(), picture.GetPixels() + picture.GetByteSize());
    std::vector<uint8_t> to(from.size());

    double ours = 0, peer = 0;
    bool oursFirst = true;
    for (auto _ : state) {
        for (int turn = 0; turn < 2; ++turn) {
            const auto start = Clock::now();
            if (oursFirst == (turn == 0)) {
                if constexpr (Keyed)
                    picture.BlitRegion(0, 0, kW, kH, 0, 0, CColour(0u), back);
                else
                    picture.Blit(0, 0, back);
                benchmark::DoNotOptimize(back.GetPixels());
                benchmark::ClobberMemory();
                ours += Seconds(Clock::now() - start);
            } else {
                std::memcpy(to.data(), from.data(), from.size());
                benchmark::DoNotOptimize(to.data());
                benchmark::ClobberMemory();
                peer += Seconds(Clock::now() - start);
            }
        }
        oursFirst = !oursFirst;
    }
    Report(state, ours, peer, "ratio_vs_memcpy");
    blit::UseBaselineKernels(false);
}

void BM_KeyedOpaqueRegionBlitVsMemcpy(benchmark::State& state)
{
    OpaqueFullFrameVsMemcpy<true>(state);
}
BENCHMARK(BM_KeyedOpaqueRegionBlitVsMemcpy)->Arg(0)->Arg(1)->ArgName("baseline")->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_OpaqueWholeSurfacePlainCopyVsMemcpy(benchmark::State& state)
{
    OpaqueFullFrameVsMemcpy<false>(state);
}
BENCHMARK(BM_OpaqueWholeSurfacePlainCopyVsMemcpy)->Arg(0)->ArgName("baseline")->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace
