/* The callback tables handed to the managed side.
 *
 * An entry whose callback is not built in yet holds a stand-by that fails the way its table reports
 * failure (0, -1 or NULL) with NotImplementedError pending, so a managed caller gets a clean error. */
#include "runtime/host/callback_tables.h"

#include "runtime/host/py_compat.h"

namespace {

void not_available()
{
    PyErr_SetString(PyExc_NotImplementedError, "this callback is not available in this build");
}

int unavailable_zero()
{
    not_available();
    return 0;
}

int unavailable_minus_one()
{
    not_available();
    return -1;
}

void* unavailable_null()
{
    not_available();
    return nullptr;
}

#define TX_ZERO (void*)unavailable_zero
#define TX_FAIL (void*)unavailable_minus_one
#define TX_NULL (void*)unavailable_null

} // namespace

void* m_py_read_callbacks[PyReadTable_Count] = {TX_ZERO, TX_ZERO, TX_ZERO, TX_ZERO, TX_ZERO, TX_ZERO,
                                                TX_ZERO, TX_ZERO, TX_ZERO, TX_ZERO, TX_ZERO};
void* m_py_write_callbacks[PyWriteTable_Count] = {TX_NULL, TX_NULL, TX_NULL, TX_NULL, TX_NULL, TX_NULL, TX_NULL,
                                                  TX_NULL, TX_NULL, TX_NULL, TX_NULL, TX_NULL, TX_NULL, TX_NULL};
void* m_py_buffer_callbacks[PyBufferTable_Count] = {TX_ZERO, TX_ZERO, TX_ZERO, TX_ZERO};
void* m_py_tpo_api_callbacks[PyTpoTable_Count] = {TX_FAIL};
void* m_py_iter_callbacks[PyIterTable_Count] = {TX_FAIL};
void* m_py_ucol_callbacks[PyUcolTable_Count] = {TX_FAIL, TX_FAIL, TX_FAIL, TX_FAIL, TX_FAIL, TX_FAIL,
                                                TX_FAIL, TX_FAIL, TX_FAIL, TX_FAIL, TX_FAIL};
void* m_py_olist_callbacks[PyOlistTable_Count] = {TX_FAIL, TX_FAIL, TX_FAIL, TX_FAIL, TX_FAIL, TX_FAIL,
                                                  TX_FAIL, TX_FAIL, TX_FAIL, TX_FAIL, TX_FAIL};
void* m_py_oseq_callbacks[PyOseqTable_Count] = {TX_FAIL, TX_FAIL, TX_FAIL};
void* m_py_rawio_callbacks[PyRawIoTable_Count] = {TX_FAIL, TX_FAIL, TX_FAIL, TX_FAIL, TX_FAIL, TX_FAIL, TX_FAIL,
                                                  TX_FAIL, TX_FAIL, TX_FAIL, TX_FAIL, TX_FAIL, TX_FAIL};

namespace {

void** m_all_py_wrapper_callbacks[PyStaticTable_Count] = {
    m_py_read_callbacks,  m_py_write_callbacks, m_py_buffer_callbacks, m_py_tpo_api_callbacks, m_py_iter_callbacks,
    m_py_ucol_callbacks,  m_py_olist_callbacks, m_py_oseq_callbacks,   m_py_rawio_callbacks,
};

// Filled by the generic collection bindings; until then every table is absent.
void** m_all_py_generic_callbacks[PyGenericTable_Count] = {};

} // namespace

void*** get_all_py_wrapper_callbacks()
{
    return m_all_py_wrapper_callbacks;
}

void*** get_all_pygn_generic_callbacks()
{
    return m_all_py_generic_callbacks;
}
