// Tarnex.Terrava.FeatureStyle beyond the generic entries: the static Null is a new style of the run-time
// class FeatureStyle, or, with the type behaviour "null_unregistered" on FeatureStyle, of a run-time class
// no wrapper type is recorded for.
#include "core/entry.h"
#include "core/held.h"

using standin::rt;

namespace {

void getsa_Null(PyObjectOutArg* out) {
    bool unregistered = rt->behaviour(standin::Held(rt->new_object(managed::FeatureStyle)).get(), "null_unregistered") != nullptr;
    if (unregistered)
        rt->define_type("Tarnex.Standin.UnregisteredStyle", 0, nullptr, managed::IFeatureStyle, 0);
    standin::hand_out(out, standin::Held(rt->new_object(unregistered ? "Tarnex.Standin.UnregisteredStyle" : managed::FeatureStyle)));
}

}  // namespace

STANDIN_ENTRIES(feature_style, {cls::FeatureStyle, "getsa_Null", STANDIN_CALL(getsa_Null), "IFeatureStyle"});
