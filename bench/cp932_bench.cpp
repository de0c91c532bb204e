// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/cp932.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kestro;

constexpr qsizetype kBytes = 50 * 1024 * 1024;

// 50 MB of a pattern repeated, the size of the largest legacy file seen.
QByteArray Repeated(QByteArrayView pattern)
{
    QByteArray bytes;
    bytes.reserve(kBytes);
    while (bytes.size() + pattern.size() <= kBytes)
        bytes += pattern;
    return bytes;
}

// Argument: 0 for Japanese text, 1 for bytes that form no character (lead bytes without a trail, unassigned
// pairs), which must decode as fast as good text.
void BM_Decode(benchmark::State& state)
{
    const QByteArray bytes = state.range(0) == 0 ? *cp932::Encode(u"ラベル印刷 ＦＤ 3.5inch ①②③ ｶﾅ,")
                                                 : QByteArray("\x81,\x85\x40\xfc\xfc\x9f");
    const QByteArray input = Repeated(bytes);
    for (auto _ : state)
        benchmark::DoNotOptimize(cp932::Decode(input));
    state.SetBytesProcessed(state.iterations() * input.size());
    state.SetLabel(state.range(0) == 0 ? "50 MB of text" : "50 MB of bad bytes");
}
BENCHMARK(BM_Decode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Encode(benchmark::State& state)
{
    const QString text = cp932::Decode(Repeated(*cp932::Encode(u"ラベル印刷 ＦＤ 3.5inch ①②③ ｶﾅ,")));
    for (auto _ : state)
        benchmark::DoNotOptimize(cp932::Encode(text));
    state.SetItemsProcessed(state.iterations() * text.size());
    state.SetLabel("50 MB as text");
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMillisecond);

} // namespace
