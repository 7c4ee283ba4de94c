#include <benchmark/benchmark.h>

#include "BenchImages.hpp"
#include "FieldLineSet.hpp"
#include "FieldMorphSequence.hpp"
#include "FieldWarpFast.hpp"
#include "FrameSink.hpp"
#include "MorphSchedule.hpp"

namespace {

// Takes the frames and drops them.
class DiscardingSink : public FrameSink {
public:
    // Drops the frame.
    void EmitFrame(const WorkImage&, int64_t) override {}
    // Ignores the step.
    void StepProgress() override {}
};

// A whole 12-frame field morph (ten frames of two warps and a dissolve); arguments: width,
// height, line count, path (reference or fast), one thread, spinner.
void BM_FieldMorphSequence12(benchmark::State& state) {
    const auto width = static_cast<int32_t>(state.range(0));
    const auto height = static_cast<int32_t>(state.range(1));
    const bool fast = state.range(3) == kFast;
    const BenchFieldPoints points(width, height, static_cast<int32_t>(state.range(2)));
    BenchMorphImages images(width, height);
    DiscardingSink sink;
    const SequencePath path(fast);
    const BenchConditions conditions(state, 3);
    for (auto _ : state) {
        FieldMorphSequence(points.src.data(), points.dst.data(), points.Count(), height - 1,
                           images.Images(), 12, false, 1.0, sink);
        benchmark::DoNotOptimize(images.frame.pixels.data());
        benchmark::ClobberMemory();
    }
    ReportPath(state, fast, int64_t{width} * height * state.range(2), kFieldWarpParallelWork);
}

BENCHMARK(BM_FieldMorphSequence12)
    ->ArgNames({"width", "height", "lines", "fast", "one_thread", "spinner"})
    ->Apply([](benchmark::internal::Benchmark* bench) {
        AddPathCases(bench, {200, 150, 10});
    })
    ->ArgsProduct({{1920}, {1080}, {50}, {kFast}, {0, 1}, {0, 1}})
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The full-size reference takes about a minute a run: one run.
BENCHMARK(BM_FieldMorphSequence12)
    ->ArgNames({"width", "height", "lines", "fast", "one_thread", "spinner"})
    ->Args({1920, 1080, 50, kReference, 1, 0})
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);

// The 12-frame field morph beside its kernels alone, called directly one after the other:
// the two run by turns, so that both meet the same load, and the case reports the time of the
// sequence, that of its kernels (kernels_ms) and what the sequence adds to them
// (overhead_pct, which should stay below 3); arguments as BM_FieldMorphSequence12. The
// preview's size and a full-size frame with 10 lines, where the kernels' share is smallest,
// also on one thread, where no thread count settled per call blurs the comparison.
void BM_FieldMorphOverhead12(benchmark::State& state) {
    const auto width = static_cast<int32_t>(state.range(0));
    const auto height = static_cast<int32_t>(state.range(1));
    const bool fast = state.range(3) == kFast;
    const BenchFieldPoints points(width, height, static_cast<int32_t>(state.range(2)));
    BenchMorphImages images(width, height);
    const MorphImages set = images.Images();
    DiscardingSink sink;
    FieldLineSet srcLines;
    FieldLineSet dstLines;
    BuildFieldLineSets(points.src.data(), points.dst.data(), points.Count(), height - 1, 1.0,
                       srcLines, dstLines);
    const FieldMorphKernels kernels = fast ? FastFieldKernels() : ReferenceFieldKernels();
    FieldWarpScratch scratch;
    const MorphSchedule schedule(12, false);
    const BenchConditions conditions(state, 3);
    const auto runSequence = [&] {
        FieldMorphSequence(points.src.data(), points.dst.data(), points.Count(), height - 1, set,
                           12, false, 1.0, kernels, sink);
    };
    const auto runKernels = [&] {
        for (int64_t i = 1; i <= schedule.Count(); ++i) {
            const FrameTime time = schedule.At(i);
            kernels.warp(set.src, set.frame, srcLines, dstLines, time.t, scratch);
            kernels.warp(set.dst, set.warpedDst, dstLines, srcLines, time.s, scratch);
            kernels.dissolve(set.frameIpl, set.warpedDstIpl, time.alpha);
        }
    };
    TimeAgainstKernels(state, runSequence, runKernels, images.frame.pixels.data());
    ReportPath(state, fast, int64_t{width} * height * state.range(2), kFieldWarpParallelWork);
}

BENCHMARK(BM_FieldMorphOverhead12)
    ->ArgNames({"width", "height", "lines", "fast", "one_thread", "spinner"})
    ->Args({200, 150, 10, kFast, 0, 0})
    ->Args({200, 150, 10, kFast, 0, 1})
    ->Args({1920, 1080, 10, kFast, 0, 0})
    ->Args({1920, 1080, 10, kFast, 1, 0})
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace
