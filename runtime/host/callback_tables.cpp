/* The callback tables handed to the managed side. Every entry is at its fixed position: the managed
 * side calls them by position. */
#include "runtime/host/callback_tables.h"

#include "runtime/host/py_compat.h"
#include "runtime/marshal/bytes.h"
#include "runtime/marshal/datetime.h"
#include "runtime/marshal/decimal.h"
#include "runtime/marshal/guid_version_char.h"
#include "runtime/marshal/scalars.h"
#include "runtime/marshal/strings.h"
#include "runtime/interop/collection_callbacks.h"
#include "runtime/interop/interop_wrappers.h"
#include "runtime/interop/rawio_callbacks.h"
#include "runtime/marshal/result_wrapping.h"

void* m_py_read_callbacks[PyReadTable_Count] = {
    (void*)fn_read_py_string,        (void*)fn_read_py_bool,          (void*)fn_read_py_vers_long,
    (void*)fn_read_py_double,        (void*)fn_read_py_decimal,       (void*)fn_read_py_decimal_tuple,
    (void*)fn_read_py_vers_datetime, (void*)fn_read_py_vers_date,     (void*)fn_read_py_vers_time,
    (void*)fn_read_py_datetimedelta, (void*)fn_read_py_guid};
void* m_py_write_callbacks[PyWriteTable_Count] = {(void*)fn_write_py_tpo,
    (void*)fn_write_py_bool,          (void*)fn_write_py_long,             (void*)fn_write_py_ulong,
    (void*)fn_write_py_longlong,      (void*)fn_write_py_ulonglong,        (void*)fn_write_py_double,
    (void*)fn_write_py_decimal,       (void*)fn_write_py_date_time,        (void*)fn_write_py_date_time_offset,
    (void*)fn_write_py_datetimedelta, (void*)fn_write_py_timezone,         (void*)fn_write_py_guid,
    (void*)fn_write_py_char};
void* m_py_buffer_callbacks[PyBufferTable_Count] = {(void*)fn_get_sizeof_py_byffer, (void*)fn_create_py_byffer,
                                                    (void*)fn_read_py_buffer_view, (void*)fn_release_py_buffer};
void* m_py_tpo_api_callbacks[PyTpoTable_Count] = {(void*)fn_try_write_py_tpo};
void* m_py_iter_callbacks[PyIterTable_Count] = {(void*)fn_clbk_iter_next};
void* m_py_ucol_callbacks[PyUcolTable_Count] = {
    (void*)fn_clbk_ucol_list_length,
    (void*)fn_clbk_ucol_list_longlength,
    (void*)fn_clbk_ucol_remove_at,
    (void*)fn_clbk_ucol_clear,
    (void*)fn_clbk_ucol_sequence_length,
    (void*)fn_clbk_ucol_sequence_longlength,
    (void*)fn_clbk_ucol_get_enumerator,
    (void*)fn_clbk_ucol_object_length,
    (void*)fn_clbk_ucol_create_fast_list,
    (void*)fn_clbk_ucol_create_fast_longlist,
    (void*)fn_clbk_ucol_get_unicode_bytes};
void* m_py_olist_callbacks[PyOlistTable_Count] = {
    (void*)fn_clbk_olist_get_item,
    (void*)fn_clbk_olist_set_item,
    (void*)fn_clbk_olist_add,
    (void*)fn_clbk_olist_insert,
    (void*)fn_clbk_olist_remove,
    (void*)fn_clbk_olist_contains,
    (void*)fn_clbk_olist_index_of,
    (void*)fn_clbk_olist_set_fast_item,
    (void*)fn_clbk_olist_write_clr_ilist,
    (void*)fn_clbk_olist_write_clr_arrlist,
    (void*)fn_clbk_olist_write_clr_array};
void* m_py_oseq_callbacks[PyOseqTable_Count] = {(void*)fn_clbk_oseq_get_item, (void*)fn_clbk_oseq_contains,
                                                (void*)fn_clbk_oseq_index_of};
void* m_py_rawio_callbacks[PyRawIoTable_Count] = {
    (void*)fn_clbk_rawio_write,    (void*)fn_clbk_rawio_write_byte, (void*)fn_clbk_rawio_read,
    (void*)fn_clbk_rawio_readbyte, (void*)fn_clbk_rawio_seek,       (void*)fn_clbk_rawio_truncate,
    (void*)fn_clbk_rawio_flush,    (void*)fn_clbk_rawio_close,      (void*)fn_clbk_rawio_readable,
    (void*)fn_clbk_rawio_writable, (void*)fn_clbk_rawio_seekable,   (void*)fn_clbk_rawio_tell,
    (void*)fn_clbk_rawio_length};

namespace {

void** m_all_py_wrapper_callbacks[PyStaticTable_Count] = {
    m_py_read_callbacks,  m_py_write_callbacks, m_py_buffer_callbacks, m_py_tpo_api_callbacks, m_py_iter_callbacks,
    m_py_ucol_callbacks,  m_py_olist_callbacks, m_py_oseq_callbacks,   m_py_rawio_callbacks,
};

} // namespace

void*** get_all_py_wrapper_callbacks()
{
    return m_all_py_wrapper_callbacks;
}

void*** get_all_pygn_generic_callbacks()
{
    return m_all_py_generic_callbacks;
}
