// Big-amount operations and the counter texts: time per call and heap allocations per call.
// A counting global operator new reports the allocations as the "allocs" counter.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "core/ApplicationManager.h"
#include "core/Helper.h"
#include "core/tables/Unit.h"
#include "support/allocation_counter.h"

namespace {

// Runs the timed loop and reports the heap allocations it made per iteration.
template <class Body>
void Measure(benchmark::State& state, Body body) {
  const long long before = AllocationCount();
  for (auto _ : state) body();
  const long long made = AllocationCount() - before;
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
}

Unit SuffixTable() {
  Unit table;
  const char* suffixes[] = {"K", "M", "B", "T", "aa", "bb", "cc", "dd"};
  int id = 0;
  for (const char* suffix : suffixes) table._UnitProperties.push_back({id++, suffix});
  return table;
}

void BM_AddValue(benchmark::State& state) {
  double value = 1.0;
  int unit = 0;
  Measure(state, [&] {
    Helper::AddValue(value, unit, 1234.5, unit > 2 ? unit - 2 : 0);
    if (unit > 40) unit = 0;
    benchmark::DoNotOptimize(value);
  });
}
BENCHMARK(BM_AddValue);

void BM_MinusValue(benchmark::State& state) {
  double out = 0;
  int outUnit = 0;
  Measure(state, [&] {
    Helper::MinusValue(5.5, 4, 1234.0, 2, out, outUnit);
    benchmark::DoNotOptimize(out);
    benchmark::DoNotOptimize(outUnit);
  });
}
BENCHMARK(BM_MinusValue);

void BM_IsEqualOrSmaller(benchmark::State& state) {
  double bigger = 5.0;
  Measure(state, [&] {
    benchmark::DoNotOptimize(Helper::IsEqualOrSmaller(bigger, 3, 9000.0, 2));
    benchmark::DoNotOptimize(Helper::IsSmaller(bigger, 3, 9000.0, 2));
  });
}
BENCHMARK(BM_IsEqualOrSmaller);

void BM_Round(benchmark::State& state) {
  Measure(state, [&] {
    double value = 123456.0;
    int unit = 3;
    benchmark::DoNotOptimize(Helper::Round(value, unit));
    benchmark::DoNotOptimize(value);
  });
}
BENCHMARK(BM_Round);

void BM_ExchangeAndQuotient(benchmark::State& state) {
  Measure(state, [&] {
    double coins = 0;
    int unit = 0;
    Helper::GetRealExchangeCoins(coins, unit, 12.5, 3, 4000.0, 2);
    double quotient = 0;
    int quotientUnit = 0;
    Helper::GetTimesValue(coins, unit, 3.0, 1, quotient, quotientUnit);
    benchmark::DoNotOptimize(quotient);
  });
}
BENCHMARK(BM_ExchangeAndQuotient);

void BM_NormaliseExpandAndRates(benchmark::State& state) {
  Measure(state, [&] {
    double value = 25000000.0;
    int unit = 1;
    Helper::FixUnit(value, unit);
    Helper::FixNumber(value, unit);
    Helper::AddPercents(value, unit, 15.0, 0);
    Helper::GetCashWithTime(value, unit, 42.5, 3, 600.0);
    benchmark::DoNotOptimize(Helper::Percentage(value, unit, 9000.0, 4));
  });
}
BENCHMARK(BM_NormaliseExpandAndRates);

// The HUD's per-frame coin counter while the coins only move below the whole part.
void BM_CoinsTextSameWholePart(benchmark::State& state) {
  const Unit table = SuffixTable();
  ApplicationManager manager;
  manager._Unit = &table;
  double value = 1234.0;
  manager.GetPlayerCoinsText(value, 5);
  Measure(state, [&] {
    value += 0.0001;
    if (value >= 1234.9) value = 1234.0;
    benchmark::DoNotOptimize(manager.GetPlayerCoinsText(value, 5).data());
  });
}
BENCHMARK(BM_CoinsTextSameWholePart);

// The coin counter when every frame changes the whole part: the text is rebuilt each time.
void BM_CoinsTextChangingWholePart(benchmark::State& state) {
  const Unit table = SuffixTable();
  ApplicationManager manager;
  manager._Unit = &table;
  double value = 1000.0;
  Measure(state, [&] {
    value += 1.0;
    if (value >= 9999.0) value = 1000.0;
    benchmark::DoNotOptimize(manager.GetPlayerCoinsText(value, 5).data());
  });
}
BENCHMARK(BM_CoinsTextChangingWholePart);

// A fresh text each call: only the finished string can allocate (when past the short-string
// buffer of std::string).
void BM_AppendFromCashUnit(benchmark::State& state) {
  const Unit table = SuffixTable();
  ApplicationManager manager;
  manager._Unit = &table;
  const double value = state.range(0) == 0 ? 1234.5 : 123456789012345678.0;
  Measure(state, [&] { benchmark::DoNotOptimize(manager.AppendFromCashUnit(value, 6)); });
}
BENCHMARK(BM_AppendFromCashUnit)->Arg(0)->Arg(1);

void BM_AppendFromUnitDecimals(benchmark::State& state) {
  const Unit table = SuffixTable();
  ApplicationManager manager;
  manager._Unit = &table;
  Measure(state, [&] { benchmark::DoNotOptimize(manager.AppendFromUnit(12.3456, 2, 2)); });
}
BENCHMARK(BM_AppendFromUnitDecimals);

}  // namespace
