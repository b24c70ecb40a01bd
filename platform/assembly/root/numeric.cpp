// Tarnex.Terrava.NumericFormat and PrecisionModel beyond the generic entries: the factories keep their
// digits; the static RoundTrip and Exact are one object each (so two reads compare equal). Two precision
// models are equal when both are exact, or both round to the same number of significant digits.
#include "core/entry.h"
#include "core/held.h"
#include "core/properties.h"
#include "core/statics.h"

using standin::rt;

namespace {

void* format(const char* kind, int32_t digits) {
    standin::Held made(rt->new_object(managed::NumericFormat));
    void* h = made.get();
    standin::set_int(h, kind, digits);
    return made.release();
}

void* General(int32_t precision) {
    return rt->call(cls::NumericFormat, "call_000_General", "i", precision) ? nullptr : format("Precision", precision);
}

void* Flat(int32_t digits) {
    return rt->call(cls::NumericFormat, "call_000_Flat", "i", digits) ? nullptr : format("SignificantDigits", digits);
}

void* Rounding(int32_t digits) {
    if (rt->call(cls::PrecisionModel, "call_000_Rounding", "i", digits))
        return nullptr;
    if (digits <= 0) {
        rt->raise("ArgumentOutOfRangeException", "significantDigits");
        return nullptr;
    }
    standin::Held made(rt->new_object(managed::PrecisionModel));
    void* h = made.get();
    standin::set_bool(h, "IsRounding", true);
    standin::set_int(h, "SignificantDigits", digits);
    return made.release();
}

void* getsa_Exact() {
    if (rt->call(cls::PrecisionModel, "getsa_Exact", ""))
        return nullptr;
    standin::Held h(standin::static_object(managed::PrecisionModel, "getsa_Exact"));
    if (h)
        standin::set_bool(h.get(), "IsExact", true);
    return h.release();
}

int Equals(void* h, void* other) {
    if (rt->call(cls::PrecisionModel, "call_000_Equals", "hh", h, other) || rt->check(h))
        return 0;
    if (!other)
        return 0;
    return standin::get_bool(h, "IsExact") == standin::get_bool(other, "IsExact") &&
           standin::get_int(h, "SignificantDigits") == standin::get_int(other, "SignificantDigits");
}

}  // namespace

STANDIN_ENTRIES(numeric, {cls::NumericFormat, "call_000_General", STANDIN_FN(General, precision), "NumericFormat(Int32)"},
                {cls::NumericFormat, "call_000_Flat", STANDIN_FN(Flat, significant_digits), "NumericFormat(Int32)"},
                {cls::PrecisionModel, "call_000_Rounding", STANDIN_FN(Rounding, significant_digits), "PrecisionModel(Int32)"},
                {cls::PrecisionModel, "getsa_Exact", STANDIN_FN(getsa_Exact), "PrecisionModel"},
                {cls::PrecisionModel, "call_000_Equals", STANDIN_FN(Equals, other), "Boolean(PrecisionModel)"});
