// Entries that do the least work, for bench/: with TARNEX_STANDIN_BENCH=1 they replace the generated
// entries the benchmark calls, so that it measures the binding rather than the stand-in's log.
#include <cstdlib>

#include "entry.h"
#include "gen/entry_sigs.h"

namespace {

constexpr const char* FILE_DRIVER = "WrpNs_Tarnex.WrpNs_Terrava.WrpCs_FileDriv_5BD10E08";

int32_t get_CanCreateLayers(void*) { return 1; }
int32_t call_000_SupportsSpatialReferenceSystem(void*, void*) { return 1; }
void* call_003_OpenLayer(void*, void*, void*) { return nullptr; }

static_assert(std::is_same_v<decltype(&get_CanCreateLayers), TxEntry_i_h>);
static_assert(std::is_same_v<decltype(&call_000_SupportsSpatialReferenceSystem), TxEntry_i_hh>);
static_assert(std::is_same_v<decltype(&call_003_OpenLayer), TxEntry_h_hhh>);

const standin::EntryDef bench_defs[] = {
    {FILE_DRIVER, "get_CanCreateLayers", STANDIN_FN(get_CanCreateLayers)},
    {FILE_DRIVER, "call_000_SupportsSpatialReferenceSystem", STANDIN_FN(call_000_SupportsSpatialReferenceSystem)},
    {FILE_DRIVER, "call_003_OpenLayer", STANDIN_FN(call_003_OpenLayer)},
};

const bool bench_registered = std::getenv("TARNEX_STANDIN_BENCH") &&
                              (new standin::EntryList(bench_defs, sizeof bench_defs / sizeof bench_defs[0]), true);

}  // namespace
