// Tarnex.Terrava.NumericFormat and PrecisionModel beyond the generic entries: the factories keep their
// digits; the static RoundTrip and Exact are one object each (so two reads compare equal). Two precision
// models are equal when both are exact, or both round to the same number of significant digits.
#include "core/entry.h"
#include "core/held.h"
#include "core/properties.h"
#include "core/refusals.h"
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
    return format("Precision", precision);
}

void* Flat(int32_t digits) {
    return format("SignificantDigits", digits);
}

void* Rounding(int32_t digits) {
    if (digits <= 0) {
        standin::refuse(standin::refusal::SIGNIFICANT_DIGITS);
        return nullptr;
    }
    standin::Held made(rt->new_object(managed::PrecisionModel));
    void* h = made.get();
    standin::set_bool(h, "IsRounding", true);
    standin::set_int(h, "SignificantDigits", digits);
    return made.release();
}

void* getsa_Exact() {
    standin::Held h(standin::static_object(statics::PrecisionModel::Exact));
    if (h)
        standin::set_bool(h.get(), "IsExact", true);
    return h.release();
}

int Equals(void* h, void* other) {
    if (!other)
        return 0;
    return standin::get_bool(h, "IsExact") == standin::get_bool(other, "IsExact") &&
           standin::get_int(h, "SignificantDigits") == standin::get_int(other, "SignificantDigits");
}

}  // namespace

STANDIN_ENTRIES(numeric, {cls::NumericFormat, "call_000_General", STANDIN_CALL(General, precision), "NumericFormat(Int32)"},
                {cls::NumericFormat, "call_000_Flat", STANDIN_CALL(Flat, significant_digits), "NumericFormat(Int32)"},
                {cls::PrecisionModel, "call_000_Rounding", STANDIN_CALL(Rounding, significant_digits), "PrecisionModel(Int32)"},
                {cls::PrecisionModel, "getsa_Exact", STANDIN_CALL(getsa_Exact), "PrecisionModel"},
                {cls::PrecisionModel, "call_000_Equals", STANDIN_METHOD(Equals, other), "Boolean(PrecisionModel)"});
