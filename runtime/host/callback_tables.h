/* The callback tables handed to the managed side: the list of the nine static tables, and the list of
 * the generic tables. Positions are an interface with the managed side. */
#ifndef TARNEX_HOST_CALLBACK_TABLES_H
#define TARNEX_HOST_CALLBACK_TABLES_H

#include "runtime/marshal/abi.h"

enum {
    PyReadTable_Count = 11,
    PyWriteTable_Count = 14,
    PyBufferTable_Count = 4,
    PyTpoTable_Count = 1,
    PyIterTable_Count = 1,
    PyUcolTable_Count = 11,
    PyOlistTable_Count = 11,
    PyOseqTable_Count = 3,
    PyRawIoTable_Count = 13,
};

extern void* m_py_read_callbacks[PyReadTable_Count];
extern void* m_py_write_callbacks[PyWriteTable_Count];
extern void* m_py_buffer_callbacks[PyBufferTable_Count];
extern void* m_py_tpo_api_callbacks[PyTpoTable_Count];
extern void* m_py_iter_callbacks[PyIterTable_Count];
extern void* m_py_ucol_callbacks[PyUcolTable_Count];
extern void* m_py_olist_callbacks[PyOlistTable_Count];
extern void* m_py_oseq_callbacks[PyOseqTable_Count];
extern void* m_py_rawio_callbacks[PyRawIoTable_Count];

/// The typed tables of the Python collections passed to generic collection parameters (generated).
extern void** m_all_py_generic_callbacks[PyGenericTable_Count];

void*** get_all_py_wrapper_callbacks();
void*** get_all_pygn_generic_callbacks();

#endif
