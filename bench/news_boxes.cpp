// A news page with 100 story boxes of mixed lengths, arranged in its two columns and scrolled
// to the bottom, as the page does after every story that arrives. Goal: under 1 ms.
#include "bench_display.h"
#include "screens/competition/news_box.h"

#include "platform/files.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

// The built game directory's pictures and fonts, as the client has them. Without them the boxes have no size and the columns no height.
CNewsListBox& Page()
{
    static CNewsListBox* page = [] {
        EnterBenchGameDir();
        auto* list = new CNewsListBox("DivisionLB0", "Division", 2, CColour(0u)); // lives until the process ends
        list->SetX(24);
        list->SetY(228);
        list->SetWidth(712);
        list->SetHeight(320);
        std::mt19937 random(7);
        const std::string sentence = "Tarnwick Rovers came from behind to beat Brackley Heath at home. ";
        for (int i = 0; i < 100; ++i) {
            std::string text;
            for (unsigned n = 1 + random() % 6; n > 0; --n) text += sentence;
            list->AddChild(new CNewsBox("NewsB", "Story " + std::to_string(i), text, CColour(0xFFFA0000u)));
        }
        if (list->GetChild(0)->GetHeight() == 0) std::fprintf(stderr, "no box pictures: set TARNWICK_GAME_DIR\n");
        return list;
    }();
    return *page;
}

void BM_ArrangeHundredBoxes(benchmark::State& state)
{
    CNewsListBox& page = Page();
    for (auto _ : state) {
        page.Arrange(0, 0);
        page.Arrange(100, 0);
        benchmark::DoNotOptimize(page.GetContentHeight());
    }
    state.SetItemsProcessed(state.iterations() * 100);
}

BENCHMARK(BM_ArrangeHundredBoxes)->Unit(benchmark::kMicrosecond);

} // namespace
