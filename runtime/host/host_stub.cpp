/* Binding of generated host stubs through the process-wide host environment. */
#include "runtime/host/host_stub.h"

#include "runtime/host/errors.h"
#include "runtime/host/exchange_host.h"
#include "runtime/host/host_environment.h"

// Fills a stub's entry array by asking the host for each named method in turn, using the assembly
// name held by ExchangeHost, which therefore has to be initialized first. With three names and a
// failure at index 1, slot 0 stays bound and slot 2 is never tried, so not_valid, not the array,
// tells whether the stub is usable.
void PyHostStub_bind(PyHostStubBase& stub, const char* wrapper_class, const char* const* names, void** slots,
                     int count)
{
    stub.entries = slots;
    stub.not_valid = false;
    stub.error_message.clear();
    stub.assembly_name = ExchangeHost::get_instance().get_assembly_name();
    // The error text is built with std::string, which must not be given null.
    const char* assembly = stub.assembly_name ? stub.assembly_name : "";
    try {
        const HostEnvironment& host = HostEnvironment::instance();
        for (int i = 0; i < count; ++i) {
            int status = host.try_create_delegate(assembly, wrapper_class, names[i], &slots[i]);
            if (status != 0) {
                slots[i] = nullptr;
                stub.error_message = missing_method_error_message(assembly, wrapper_class, names[i], status);
                stub.not_valid = true;
                return;
            }
        }
    } catch (const std::exception& e) {
        // The host was never started (only possible outside the import): the stub stays unusable.
        stub.not_valid = true;
        stub.error_message = e.what();
    }
    TARNEX_CATCH_ANY(stub.not_valid = true; stub.error_message = "host environment unavailable";)
}
