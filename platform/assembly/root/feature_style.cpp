// Tarnex.Terrava.FeatureStyle beyond the generic entries: the static Null is a new style of the run-time
// class FeatureStyle, or, with the type behaviour "null_unregistered" on FeatureStyle, of a run-time class
// no wrapper type is recorded for.
#include "core/entry.h"
#include "core/held.h"

using standin::rt;

namespace {

constexpr const char* CLS = "WrpNs_Tarnex.WrpNs_Terrava.WrpCs_FeatureS_009031DA";
constexpr const char* STYLE = "Tarnex.Terrava.FeatureStyle";

void getsa_Null(PyObjectOutArg* out) {
    if (rt->call(CLS, "getsa_Null", "p", out))
        return;
    bool unregistered = rt->behaviour(standin::Held(rt->new_object(STYLE)).get(), "null_unregistered") != nullptr;
    if (unregistered)
        rt->define_type("Tarnex.Standin.UnregisteredStyle", 0, nullptr, "Tarnex.Terrava.IFeatureStyle", 0);
    standin::hand_out(out, standin::Held(rt->new_object(unregistered ? "Tarnex.Standin.UnregisteredStyle" : STYLE)));
}

}  // namespace

STANDIN_ENTRIES(feature_style, {CLS, "getsa_Null", STANDIN_FN(getsa_Null), "IFeatureStyle"});
